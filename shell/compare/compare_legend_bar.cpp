/*
 * Draws a difference map's legend on one line from the stops and labels last handed to setLegend.
 * Painting and the size hint both ask isRamp, so the room asked for matches the form drawn: a
 * continuous bar for many stops, separate swatches for few. Both painters work from left to right
 * with a running x, and take their font metrics afresh on each call.
 */
#include "compare_legend_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zub::shell {
namespace {

constexpr int swatchSide = 14;
constexpr int gap = 6;
constexpr int itemGap = 18;
constexpr int rampWidth = 256;
constexpr int shortestRamp = 96;

QColor colourOf(const LegendStop& stop) { return {stop.colour.red, stop.colour.green, stop.colour.blue}; }

}  // namespace

LegendBar::LegendBar(QWidget* parent) : QWidget(parent) {
  // The layout may stretch the line sideways, but its height stays at what sizeHint gives.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LegendBar::setLegend(QString title, std::vector<LegendStop> stops, std::vector<LegendLabel> labels) {
  title_ = std::move(title);
  stops_ = std::move(stops);
  labels_ = std::move(labels);
  setToolTip(title_);
  // The hint depends on the texts and the number of stops, so the layout has to ask for it again;
  // update alone would repaint at the old size.
  updateGeometry();
  update();
}

QSize LegendBar::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  int width = 0;
  if (isRamp()) {
    // With a title of 100 pixels and end labels of 20 and 30, the hint is 100 + 256 + 24 + 50 =
    // 430, enough for paintRamp to show the title and a bar of full width.
    width = metrics.horizontalAdvance(title_) + rampWidth + 4 * gap;
    if (!labels_.empty())
      width += metrics.horizontalAdvance(labels_.front().text) + metrics.horizontalAdvance(labels_.back().text);
  } else {
    for (const LegendLabel& label : labels_)
      width += swatchSide + gap + metrics.horizontalAdvance(label.text) + itemGap;
  }
  return {width, std::max(metrics.height(), swatchSide) + 4};
}

void LegendBar::paintEvent(QPaintEvent*) {
  if (stops_.empty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  if (isRamp()) paintRamp(painter);
  else paintSwatches(painter);
}

// title  first [=========] last
void LegendBar::paintRamp(QPainter& painter) {
  const QFontMetrics metrics = fontMetrics();
  const QString first = labels_.empty() ? QString() : labels_.front().text;
  const QString last = labels_.empty() ? QString() : labels_.back().text;
  int x = 0;
  // Each call moves x past its words and one gap, so the order of the calls is the order on the
  // line.
  const auto text = [&](const QString& words) {
    const int w = metrics.horizontalAdvance(words);
    painter.drawText(QRect(x, 0, w, height()), Qt::AlignVCenter, words);
    x += w + gap;
  };
  // The title gives way first when the line is short; it stays the tooltip.
  const int ends = metrics.horizontalAdvance(first) + metrics.horizontalAdvance(last) + 3 * gap;
  // With the same widths, ends is 68: at 270 pixels 96 are left and the title is drawn, at 269 it
  // is dropped and the bar takes over its room.
  if (width() - ends - metrics.horizontalAdvance(title_) - gap >= shortestRamp) text(title_);
  text(first);
  // The bar keeps its least width even on a line too short for it, and then pushes the last label
  // to the right.
  const int barWidth = std::clamp(width() - x - gap - metrics.horizontalAdvance(last), shortestRamp, rampWidth);
  const QRectF bar(x, (height() - swatchSide) / 2.0, barWidth, swatchSide);
  const double share = bar.width() / static_cast<double>(stops_.size());
  for (std::size_t i = 0; i < stops_.size(); ++i)
    // A hair wider than its share, so that no seams show between stops.
    painter.fillRect(QRectF(bar.left() + share * static_cast<double>(i), bar.top(), share + 0.5, bar.height()),
                     colourOf(stops_[i]));
  painter.save();
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(bar);
  painter.restore();
  x += barWidth + gap;
  text(last);
}

// [swatch] label   [swatch] label ...
void LegendBar::paintSwatches(QPainter& painter) {
  const QFontMetrics metrics = fontMetrics();
  int x = 0;
  for (const LegendLabel& label : labels_) {
    const auto stop = std::find_if(stops_.begin(), stops_.end(),
                                   [&](const LegendStop& s) { return s.value == label.value; });
    // A label whose value has no stop is left out and takes no room, as x has not moved yet.
    if (stop == stops_.end()) continue;
    const QRect swatch(x, (height() - swatchSide) / 2, swatchSide, swatchSide);
    painter.fillRect(swatch, colourOf(*stop));
    painter.save();
    painter.setPen(palette().color(QPalette::Mid));
    // A one pixel pen draws a rectangle's right and bottom edges just outside its size, so the
    // outline is pulled in to stay on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.restore();
    x += swatchSide + gap;
    const int w = metrics.horizontalAdvance(label.text);
    painter.drawText(QRect(x, 0, w, height()), Qt::AlignVCenter, label.text);
    x += w + itemGap;
  }
}

}  // namespace zub::shell
