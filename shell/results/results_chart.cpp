/*
 * Builds the convergence and quality charts from a run's records and renders a widget to PNG or
 * SVG bytes. For the convergence, linesOf turns sums into values per block, shownLines picks those
 * the options ask for, and fitRange fits the y axis to these alone. In both charts the axes are
 * added to the chart before attach ties the series to them. The charts are returned without a
 * parent, so the caller must take them over.
 */
#include "results_chart.h"

#include <QBuffer>
#include <QChart>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "results_format.h"
#include "shell/common/texts.h"

namespace zub::shell {
namespace {

double perBlock(std::int64_t sum, std::int64_t blocks) {
  // The casts keep the fraction: 7 over 2 blocks is 3.5, not 3. With no blocks the result is 0
  // instead of a division by zero.
  return blocks > 0 ? static_cast<double>(sum) / static_cast<double>(blocks) : 0.0;
}

// The convergence's lines, per block, in the order they are drawn.
struct ConvergenceLines {
  std::vector<double> best, mean;
  std::array<std::vector<double>, 3> seeds;  // the block itself, the averaging zoom, the bilinear zoom
};

ConvergenceLines linesOf(const ConvergenceRecord& record) {
  ConvergenceLines lines;
  const std::size_t points = record.best.size();
  for (std::size_t p = 0; p < points; ++p) {
    lines.best.push_back(perBlock(record.best[p], record.blocks));
    lines.mean.push_back(record.mean(p));
  }
  // A seed has one value for the whole run; repeating it at each point makes a flat line as long
  // as the others.
  for (std::size_t k = 0; k < 3; ++k) lines.seeds[k].assign(points, perBlock(record.seeds[k], record.blocks));
  return lines;
}

// The pointers lead into `lines`, which must outlive the result and stay unchanged in size. The
// best line is shown whatever the options.
std::vector<const std::vector<double>*> shownLines(const ConvergenceLines& lines, ConvergencePlotOptions options) {
  std::vector<const std::vector<double>*> shown{&lines.best};
  if (options.meanShown) shown.push_back(&lines.mean);
  if (options.seedsShown)
    for (const auto& seed : lines.seeds) shown.push_back(&seed);
  return shown;
}

QLineSeries* lineOf(const char* name, const std::vector<double>& values, QPen pen) {
  auto* series = new QLineSeries;
  series->setName(QString::fromUtf8(name));
  series->setPen(pen);
  for (std::size_t p = 0; p < values.size(); ++p) series->append(static_cast<double>(p), values[p]);
  return series;
}

QLineSeries* flatLine(const char* name, double value, std::size_t points, QPen pen) {
  // At least one point, so that reading the value back from the series works even for a run
  // without points.
  return lineOf(name, std::vector<double>(std::max<std::size_t>(points, 1), value), pen);
}

QPen pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen p(colour, width, style);
  // A cosmetic pen keeps its width when the painter is scaled.
  p.setCosmetic(true);
  return p;
}

// A little room above and below, so that a flat line does not sit on the
// frame; never below 0 when no value is.
void fitRange(QValueAxis& axis, const std::vector<const std::vector<double>*>& lines) {
  double low = INFINITY, high = -INFINITY;
  for (const auto* line : lines)
    for (double v : *line) low = std::min(low, v), high = std::max(high, v);
  // Without values, low stays above high and the axis falls back to 0 to 1.
  if (!(low <= high)) low = 0, high = 1;
  // Values from 10 to 30 get a margin of 1, so 9 to 31. A flat line at 100 gets 5, and one at 4
  // gets the minimum of 1.
  const double margin = high > low ? 0.05 * (high - low) : std::max(1.0, 0.05 * std::fabs(high));
  const double floor = low >= 0 ? 0.0 : -INFINITY;
  axis.setRange(std::max(floor, low - margin), high + margin);
  axis.applyNiceNumbers();
  // applyNiceNumbers may round the minimum outwards to below 0, so the floor is applied a second
  // time.
  if (axis.min() < floor) axis.setMin(floor);
  // Decimals only where the range is narrow enough to need them.
  const double span = axis.max() - axis.min();
  axis.setLabelFormat(span >= 20 ? "%.0f" : span >= 2 ? "%.1f" : "%.3f");
}

// A little room above and below, as on a linear axis, measured in ratios. A
// range of a decade or more is widened to whole decades, labelled at each
// power of 10; a narrower one (the best alone moves by a few per cent) would
// hold no power of 10 to label, so its own base puts about four labels in it.
void fitRange(QLogValueAxis& axis, const std::vector<const std::vector<double>*>& lines) {
  double low = INFINITY, high = -INFINITY;
  for (const auto* line : lines)
    for (double v : *line) low = std::min(low, v), high = std::max(high, v);
  // A logarithmic axis has no place for 0 or less; such values, or none, give the range 1 to 10.
  if (!(low <= high) || low <= 0) low = 1, high = 10;
  // For 100 to 400 the margin is 4 to the power 0.05, about 1.07, giving about 93 to 429. Counting
  // the ratio as at least 1.1 keeps a flat line from getting a range of no height.
  const double margin = std::pow(std::max(high / low, 1.1), 0.05);
  low /= margin, high *= margin;
  axis.setMinorTickCount(-1);
  if (high / low >= 10) {
    // Values from 30 to 2000 are about 24 to 2467 with the margin, and so become 10 to 10000.
    const double bottom = std::pow(10.0, std::floor(std::log10(low)));
    const double top = std::pow(10.0, std::ceil(std::log10(high)));
    axis.setBase(10);
    axis.setRange(bottom, top);
    axis.setLabelFormat(bottom >= 1 ? "%.0f" : "%g");
    return;
  }
  // The fourth root of the ratio: four steps of this base lead from low to high.
  axis.setBase(std::pow(high / low, 0.25));
  axis.setRange(low, high);
  // Enough decimals to tell neighbouring labels apart.
  const double spacing = (high - low) / 4;
  // A spacing of 0.25 gives 2 decimals; one of 84 gives 0.
  const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(spacing))) + 1, 0, 4);
  axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

QValueAxis* generationAxis(std::size_t points) {
  auto* axis = new QValueAxis;
  axis->setTitleText(QString::fromUtf8(texts::axisGeneration));
  // A single point would leave an axis of no length, so it runs to 1.
  const double last = points > 1 ? static_cast<double>(points - 1) : 1.0;
  axis->setRange(0, last);
  // Whole generations only, at most about ten labels.
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  // A last generation of 95 is labelled every 10, one of 50 every 5, and one below 10 every 1.
  axis->setTickInterval(std::max(1.0, std::ceil(last / 10.0)));
  axis->setLabelFormat("%.0f");
  return axis;
}

QChart* newChart(const char* title, const QLocale& locale) {
  auto* chart = new QChart;
  chart->setTitle(QString::fromUtf8(title));
  chart->setLocalizeNumbers(true);
  chart->setLocale(locale);
  chart->legend()->setAlignment(Qt::AlignBottom);
  return chart;
}

void attach(QChart& chart, QLineSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  // The chart takes over the series here. This must come before attachAxis, which needs series and
  // axis in the same chart.
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

}  // namespace

bool logarithmicByDefault(const ConvergenceRecord& record) {
  if (record.best.empty() || record.blocks <= 0) return false;
  // The first point decides, where the mean stands furthest from a settled run: a best of 50 per
  // block with a mean of 600 is logarithmic, with a mean of 500 it is still linear.
  return record.mean(0) > 10 * perBlock(record.best[0], record.blocks);
}

// The height at which a zero is drawn on a logarithmic axis: a decade below the smallest positive
// value shown, so 0, 4 and 20 give 0.4. It is 1 when the shown values are all zero, and nullopt
// when none is, as nothing needs raising then.
std::optional<double> logarithmicFloor(const ConvergenceRecord& record, ConvergencePlotOptions shown) {
  const ConvergenceLines lines = linesOf(record);
  bool zero = false;
  double smallest = INFINITY;
  for (const auto* line : shownLines(lines, shown))
    for (double v : *line) {
      if (v <= 0) zero = true;
      else smallest = std::min(smallest, v);
    }
  if (!zero) return std::nullopt;
  return std::isfinite(smallest) ? smallest / 10 : 1.0;
}

QChart* convergenceChart(const ConvergenceRecord& record, const QLocale& locale, ConvergencePlotOptions options) {
  ConvergenceLines lines = linesOf(record);
  // The floor comes from the shown lines but is applied to the hidden ones too, since they are
  // attached to the same axis. This has to happen before lineOf copies the values into the series.
  if (options.logarithmic)
    if (const auto floor = logarithmicFloor(record, options))
      for (auto* line : {&lines.best, &lines.mean, &lines.seeds[0], &lines.seeds[1], &lines.seeds[2]})
        for (double& v : *line) v = std::max(v, *floor);

  QChart* chart = newChart(texts::chartTitle, locale);
  QLineSeries* series[] = {
      lineOf(texts::seriesBest, lines.best, pen(QColor(0x1f, 0x5f, 0xbf), 2.5)),
      lineOf(texts::seriesSeedBlock, lines.seeds[0], pen(QColor(0x55, 0x55, 0x55), 1.5, Qt::DashLine)),
      lineOf(texts::seriesSeedAveraged, lines.seeds[1], pen(QColor(0x2e, 0x8b, 0x57), 1.5, Qt::DashLine)),
      lineOf(texts::seriesSeedBilinear, lines.seeds[2], pen(QColor(0x8b, 0x3a, 0x8b), 1.5, Qt::DashDotLine)),
      lineOf(texts::seriesMean, lines.mean, pen(QColor(0xd0, 0x6a, 0x00), 2.0))};

  QValueAxis* x = generationAxis(record.best.size());
  QAbstractAxis* y = nullptr;
  const auto shown = shownLines(lines, options);
  if (options.logarithmic) {
    auto* axis = new QLogValueAxis;
    fitRange(*axis, shown);
    y = axis;
  } else {
    auto* axis = new QValueAxis;
    fitRange(*axis, shown);
    y = axis;
  }
  y->setTitleText(QString::fromUtf8(texts::axisFitnessPerBlock));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QLineSeries* line : series) attach(*chart, line, x, y);
  // In the same order as `series` above: the best, the three seeds, the mean. A change to one list
  // needs the same change in the other.
  const bool visible[] = {true, options.seedsShown, options.seedsShown, options.seedsShown, options.meanShown};
  for (std::size_t k = 0; k < std::size(series); ++k) {
    series[k]->setVisible(visible[k]);
    for (QLegendMarker* marker : chart->legend()->markers(series[k])) marker->setVisible(visible[k]);
  }
  return chart;
}

QChart* qualityChart(const RunSummary& run, const QLocale& locale) {
  const std::size_t points = run.convergence.best.size();
  QChart* chart = newChart(texts::qualityChartTitle, locale);
  // The numbers the y axis is fitted to, gathered beside the series that draw them.
  std::vector<std::vector<double>> values;
  std::vector<QLineSeries*> series;

  auto* best = new QLineSeries;
  best->setName(QString::fromUtf8(texts::seriesBestPsnr));
  best->setPen(pen(QColor(0x1f, 0x5f, 0xbf), 2.5));
  std::vector<double> bestValues;
  // A point where the best equals the original has no PSNR and is left out.
  for (std::size_t p = 0; p < points && !run.quality.empty(); ++p)
    if (const auto psnr = run.quality.psnrDb(p)) {
      // p remains the x value, so a point left out does not shift the ones after it.
      best->append(static_cast<double>(p), *psnr);
      bestValues.push_back(*psnr);
    }
  values.push_back(bestValues);
  series.push_back(best);

  struct Reference {
    Candidate candidate;
    QPen pen;
  };
  const Reference references[] = {
      {Candidate::ExpandedGray, pen(QColor(0x55, 0x55, 0x55), 1.5, Qt::DashLine)},
      {Candidate::ZoomAveraged, pen(QColor(0x2e, 0x8b, 0x57), 1.5, Qt::DashLine)},
      {Candidate::ZoomBilinear, pen(QColor(0x8b, 0x3a, 0x8b), 1.5, Qt::DashDotLine)},
      {Candidate::Bicubic, pen(QColor(0x00, 0x80, 0x80), 1.5, Qt::DotLine)},
      {Candidate::Lanczos, pen(QColor(0x8b, 0x45, 0x13), 1.5, Qt::DashDotDotLine)},
      {Candidate::Restored, pen(QColor(0xc0, 0x20, 0x20), 1.5)}};
  if (run.measures)
    for (const Reference& reference : references)
      if (const auto psnr = measuresOf(*run.measures, reference.candidate).psnrDb) {
        series.push_back(flatLine(candidateName(reference.candidate), *psnr, points, reference.pen));
        // One value is enough to fit a flat line, however many points it is drawn with.
        values.push_back({*psnr});
      }

  QValueAxis* x = generationAxis(points);
  auto* y = new QValueAxis;
  y->setTitleText(QString::fromUtf8(texts::axisPsnr));
  std::vector<const std::vector<double>*> fitted;
  // The pointers are taken once `values` has stopped growing; a later push_back could move its
  // elements and leave them dangling.
  for (const auto& line : values) fitted.push_back(&line);
  fitRange(*y, fitted);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QLineSeries* line : series) attach(*chart, line, x, y);
  return chart;
}

ChartFormat chartFormatFor(const QString& file) {
  // plot.SVG gives Svg; any other ending, or none, gives Png.
  return file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? ChartFormat::Svg : ChartFormat::Png;
}

QByteArray renderWidget(QWidget& widget, ChartFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QSize size = widget.size();
  if (format == ChartFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromUtf8(texts::chartTitle));
    // Declared after the generator, the painter is destroyed first and so finishes the drawing
    // while its device still exists.
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    widget.render(&painter);
  } else {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner block ends the painter before the image is saved.
      QPainter painter(&image);
      widget.render(&painter);
    }
    image.save(&buffer, "PNG");
  }
  return bytes;
}

}  // namespace zub::shell
