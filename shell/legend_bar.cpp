/*
 * Draws a titled bar of colour stops with captions beneath some of them. setLegend replaces title,
 * stops and labels together, then asks for a new layout and a repaint. paintEvent works downwards
 * from title to bar to captions, and swatch supplies the geometry for both the colours and the
 * captions, so each caption is placed from its own stop.
 */
#include "legend_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zub::shell {
namespace {

constexpr int barHeight = 14;
constexpr int gap = 3;

}  // namespace

LegendBar::LegendBar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LegendBar::setLegend(QString title, std::vector<LegendStop> stops, std::vector<LegendLabel> labels) {
  title_ = std::move(title);
  stops_ = std::move(stops);
  labels_ = std::move(labels);
  updateGeometry();
  update();
}

QSize LegendBar::sizeHint() const {
  const int line = fontMetrics().height();
  // Title line, bar and caption line with a gap on either side of the bar; paintEvent uses the
  // same sums, so change both together.
  return {240, line + gap + barHeight + gap + line};
}

// Stop i takes an equal share of the bar.
QRectF LegendBar::swatch(std::size_t index, const QRectF& bar) const {
  // Divides by the number of stops, so it must not be called without any; paintEvent returns early
  // in that case. A bar 224 wide with 7 stops gives 32 each, and stop 2 starts 64 from the bar's
  // left.
  const double width = bar.width() / static_cast<double>(stops_.size());
  return {bar.left() + width * static_cast<double>(index), bar.top(), width, bar.height()};
}

void LegendBar::paintEvent(QPaintEvent*) {
  if (stops_.empty()) return;
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 0, width(), line), Qt::AlignHCenter | Qt::AlignVCenter, title_);
  const QRectF bar(8, line + gap, width() - 16, barHeight);
  for (std::size_t i = 0; i < stops_.size(); ++i) {
    const Bgr c = stops_[i].colour;
    // A hair wider than its share, so that no seams show between stops.
    painter.fillRect(swatch(i, bar).adjusted(0, 0, 0.5, 0), QColor(c.red, c.green, c.blue));
  }
  painter.setPen(palette().color(QPalette::Mid));
  // Drawn after the swatches, so that their half-pixel overhang does not cover the frame.
  painter.drawRect(bar);
  painter.setPen(palette().color(QPalette::WindowText));
  for (const LegendLabel& label : labels_) {
    const auto at = std::find_if(stops_.begin(), stops_.end(),
                                 [&](const LegendStop& s) { return s.value == label.value; });
    // Labels are matched by value, not by order; one whose value equals no stop's is left out.
    if (at == stops_.end()) continue;
    const QRectF under = swatch(static_cast<std::size_t>(at - stops_.begin()), bar);
    const int textWidth = metrics.horizontalAdvance(label.text);
    const double centre = std::clamp(under.center().x(), textWidth / 2.0, width() - textWidth / 2.0);
    painter.drawText(QRectF(centre - textWidth / 2.0, bar.bottom() + gap, textWidth, line),
                     Qt::AlignCenter, label.text);
  }
}

}  // namespace zub::shell
