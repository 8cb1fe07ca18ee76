/*
 * Draws the PSNR found for each value of a studied parameter, as two lines of means with their
 * deviations and flat reference lines. Each call empties the chart and builds it again. The series
 * come first and widen the shared bounds as they are made; the axes are then fitted to those
 * bounds and attached to every series collected on the way.
 */
#include "study_chart.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "study_texts.h"

namespace zub::shell {
namespace {

QPen penOf(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, width, style);
  // A cosmetic pen keeps its width in pixels however the drawing is scaled.
  pen.setCosmetic(true);
  return pen;
}

// Starts inverted, so the first value taken becomes both ends. While low is still above high,
// nothing has been taken.
struct Bounds {
  double low = INFINITY, high = -INFINITY;
  void take(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
};

// The means joined by a line, with one unnamed segment per value for its
// deviation; the segments leave the legend.
void addMeasured(QChart& chart, const std::vector<const ValuePoint*>& points,
                 std::vector<double> ValuePoint::*values, const char* name, const QColor& colour,
                 std::vector<QAbstractSeries*>& added, Bounds& x, Bounds& y) {
  auto* means = new QLineSeries;
  means->setName(QString::fromUtf8(name));
  means->setPen(penOf(colour, 2));
  means->setPointsVisible(true);
  std::vector<QLineSeries*> bars;
  for (const ValuePoint* point : points) {
    const auto spread = study::spreadOf(point->*values);
    if (!spread) continue;
    means->append(point->x, spread->mean);
    x.take(point->x);
    y.take(spread->mean);
    // Without a deviation the mean stands alone. A mean of 30.0 with a deviation of 0.4 gets a bar
    // from 29.6 to 30.4, and both ends widen y so that the bar fits.
    if (!spread->deviation) continue;
    auto* bar = new QLineSeries;
    bar->setPen(penOf(colour, 1));
    bar->append(point->x, spread->mean - *spread->deviation);
    bar->append(point->x, spread->mean + *spread->deviation);
    y.take(spread->mean - *spread->deviation);
    y.take(spread->mean + *spread->deviation);
    bars.push_back(bar);
  }
  chart.addSeries(means);
  added.push_back(means);
  for (QLineSeries* bar : bars) {
    chart.addSeries(bar);
    added.push_back(bar);
    // The legend has a marker for a series only once the chart holds it, so this follows
    // addSeries.
    for (QLegendMarker* marker : chart.legend()->markers(bar)) marker->setVisible(false);
  }
}

}  // namespace

void fillStudyChart(QChart& chart, const StudyPoints& points, const QString& xTitle, const QLocale& shown) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    // removeAxis hands the axis back to the caller, who must delete it.
    chart.removeAxis(axis);
    delete axis;
  }
  chart.setTitle(QString::fromUtf8(texts::studyChartTitle));
  chart.setLocalizeNumbers(true);
  chart.setLocale(shown);
  chart.legend()->setAlignment(Qt::AlignBottom);

  const std::vector<const ValuePoint*> values = points.points();
  std::vector<QAbstractSeries*> added;
  Bounds x, y;
  addMeasured(chart, values, &ValuePoint::psnr, texts::studyRestoredSeries, QColor(0, 90, 200), added, x, y);
  addMeasured(chart, values, &ValuePoint::psnrUnsmoothed, texts::studyUnsmoothedSeries, QColor(230, 120, 0), added,
              x, y);
  if (!(x.low <= x.high)) x = {0, 1};
  // A single value, say 5, becomes the range 4 to 6, which also gives the reference lines a
  // length.
  if (x.low == x.high) x = {x.low - 1, x.high + 1};
  const QColor referenceColours[5] = {QColor(120, 120, 120), QColor(0, 150, 70), QColor(160, 0, 160),
                                      QColor(200, 30, 30), QColor(90, 60, 20)};
  // Runs after x is settled, as each line spans it. The index k picks both name and colour, so the
  // lists must keep one order.
  for (std::size_t k = 0; k < points.references().size(); ++k) {
    const auto& psnr = points.references()[k];
    if (!psnr) continue;
    auto* line = new QLineSeries;
    line->setName(QString::fromUtf8(texts::studyReferenceNames[k]));
    line->setPen(penOf(referenceColours[k], 1.5, Qt::DashLine));
    line->append(x.low, *psnr);
    line->append(x.high, *psnr);
    y.take(*psnr);
    chart.addSeries(line);
    added.push_back(line);
  }
  if (!(y.low <= y.high)) y = {0, 1};
  // A twentieth of the height, but at least 0.1: 28 to 32 leaves 0.2 on each side.
  const double room = std::max((y.high - y.low) * 0.05, 0.1);

  // Whole values (the iterations, the population) get whole labels.
  const bool whole = std::all_of(values.begin(), values.end(), [](const ValuePoint* p) { return p->x == std::floor(p->x); });
  auto* xAxis = new QValueAxis;
  xAxis->setTitleText(xTitle);
  xAxis->setRange(x.low, x.high);
  xAxis->applyNiceNumbers();
  // Read after applyNiceNumbers, which may change range and ticks. Steps of 2.5 need decimals even
  // when the values are whole.
  const double tickSpacing = (xAxis->max() - xAxis->min()) / std::max(xAxis->tickCount() - 1, 1);
  xAxis->setLabelFormat(whole && tickSpacing == std::floor(tickSpacing) ? "%.0f" : "%.2f");
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(QString::fromUtf8(texts::studyAxisPsnr));
  yAxis->setRange(y.low - room, y.high + room);
  yAxis->applyNiceNumbers();
  yAxis->setLabelFormat("%.1f");
  chart.addAxis(xAxis, Qt::AlignBottom);
  chart.addAxis(yAxis, Qt::AlignLeft);
  for (QAbstractSeries* series : added) {
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  }
}

}  // namespace zub::shell
