#include "results_chart.h"

#include <QBuffer>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/common/texts.h"

namespace zub::shell {
namespace {

double perBlock(std::int64_t sum, std::int64_t blocks) {
  return blocks > 0 ? static_cast<double>(sum) / static_cast<double>(blocks) : 0.0;
}

QLineSeries* lineOf(const char* name, const std::vector<double>& values, QPen pen) {
  auto* series = new QLineSeries;
  series->setName(QString::fromUtf8(name));
  series->setPen(pen);
  for (std::size_t p = 0; p < values.size(); ++p) series->append(static_cast<double>(p), values[p]);
  return series;
}

QPen pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen p(colour, width, style);
  p.setCosmetic(true);
  return p;
}

// A little room above and below, so that a flat line does not sit on the frame.
void fitRange(QValueAxis& axis, const std::vector<std::vector<double>>& lines) {
  double low = INFINITY, high = -INFINITY;
  for (const auto& line : lines)
    for (double v : line) low = std::min(low, v), high = std::max(high, v);
  if (!(low <= high)) low = 0, high = 1;
  const double margin = high > low ? 0.05 * (high - low) : std::max(1.0, 0.05 * std::fabs(high));
  axis.setRange(low - margin, high + margin);
  axis.applyNiceNumbers();
  // Decimals only where the range is narrow enough to need them.
  const double span = axis.max() - axis.min();
  axis.setLabelFormat(span >= 20 ? "%.0f" : span >= 2 ? "%.1f" : "%.3f");
}

QValueAxis* generationAxis(std::size_t points) {
  auto* axis = new QValueAxis;
  axis->setTitleText(QString::fromUtf8(texts::axisGeneration));
  const double last = points > 1 ? static_cast<double>(points - 1) : 1.0;
  axis->setRange(0, last);
  // Whole generations only, at most about ten labels.
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(std::max(1.0, std::ceil(last / 10.0)));
  axis->setLabelFormat("%.0f");
  return axis;
}

}  // namespace

QChart* convergenceChart(const ConvergenceRecord& record, const QLocale& locale) {
  const std::size_t points = record.best.size();
  std::vector<double> best, mean;
  for (std::size_t p = 0; p < points; ++p) {
    best.push_back(perBlock(record.best[p], record.blocks));
    mean.push_back(record.mean(p));
  }
  const auto flat = [&](std::int64_t seed) {
    return std::vector<double>(points, perBlock(seed, record.blocks));
  };
  const std::vector<double> seedBlock = flat(record.seeds[0]), seedAveraged = flat(record.seeds[1]),
                            seedBilinear = flat(record.seeds[2]);

  auto* chart = new QChart;
  chart->setTitle(QString::fromUtf8(texts::chartTitle));
  chart->setLocalizeNumbers(true);
  chart->setLocale(locale);
  chart->legend()->setAlignment(Qt::AlignBottom);

  QLineSeries* bestLine = lineOf(texts::seriesBest, best, pen(QColor(0x1f, 0x5f, 0xbf), 2.5));
  QLineSeries* meanLine = lineOf(texts::seriesMean, mean, pen(QColor(0xd0, 0x6a, 0x00), 2.0));
  QLineSeries* seeds[] = {
      lineOf(texts::seriesSeedBlock, seedBlock, pen(QColor(0x55, 0x55, 0x55), 1.5, Qt::DashLine)),
      lineOf(texts::seriesSeedAveraged, seedAveraged, pen(QColor(0x2e, 0x8b, 0x57), 1.5, Qt::DashLine)),
      lineOf(texts::seriesSeedBilinear, seedBilinear, pen(QColor(0x8b, 0x3a, 0x8b), 1.5, Qt::DashDotLine))};
  chart->addSeries(bestLine);
  for (QLineSeries* seed : seeds) chart->addSeries(seed);
  chart->addSeries(meanLine);

  QValueAxis* x = generationAxis(points);
  auto* left = new QValueAxis;
  left->setTitleText(QString::fromUtf8(texts::axisBestPerBlock));
  fitRange(*left, {best, seedBlock, seedAveraged, seedBilinear});
  auto* right = new QValueAxis;
  right->setTitleText(QString::fromUtf8(texts::axisMeanPerBlock));
  right->setTitleBrush(meanLine->pen().color());
  fitRange(*right, {mean});
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(left, Qt::AlignLeft);
  chart->addAxis(right, Qt::AlignRight);
  for (QLineSeries* series : {bestLine, seeds[0], seeds[1], seeds[2]}) {
    series->attachAxis(x);
    series->attachAxis(left);
  }
  meanLine->attachAxis(x);
  meanLine->attachAxis(right);
  return chart;
}

ChartFormat chartFormatFor(const QString& file) {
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
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    widget.render(&painter);
  } else {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      widget.render(&painter);
    }
    image.save(&buffer, "PNG");
  }
  return bytes;
}

}  // namespace zub::shell
