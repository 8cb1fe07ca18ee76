/*
 * Keeps the designed twips and fonts of the recorded controls and recomputes pixels from them at
 * each change of scale, so rounding never builds up. Recording a control also places it at once,
 * so its parent must be set first.
 */
#include "scaled_layout.h"

#include <algorithm>

#include "twips.h"

namespace zub::shell {

double layoutScale(QSize available, QSize designTwips, int logicalDpiX, int logicalDpiY) {
  // 1440 twips make an inch: 14400 twips at 96 dpi are 960 pixels, so 1920 available pixels give a
  // factor of 2 if the height allows it.
  const double designWidth = designTwips.width() * logicalDpiX / 1440.0;
  const double designHeight = designTwips.height() * logicalDpiY / 1440.0;
  if (designWidth <= 0 || designHeight <= 0) return 1.0;
  return std::max(1.0, std::min(available.width() / designWidth, available.height() / designHeight));
}

void ScaledLayout::place(QWidget& control, QRect twips, Width width) {
  places_.push_back({&control, twips, width, false});
  placeOne(places_.back());
}

void ScaledLayout::anchor(QWidget& control, QPoint twips) {
  places_.push_back({&control, QRect(twips, QSize()), Width::AsDrawn, true});
  placeOne(places_.back());
}

void ScaledLayout::font(QWidget& control, const QFont& designed) {
  // A second call for the same control replaces its entry.
  for (Font& known : fonts_) {
    if (known.control == &control) {
      known.designed = designed;
      setFont(known);
      return;
    }
  }
  fonts_.push_back({&control, designed});
  setFont(fonts_.back());
}

void ScaledLayout::apply(double scale) {
  const bool fontsChange = scale != scale_;
  scale_ = scale;
  // Fonts first: a control that sizes itself to its contents measures them.
  if (fontsChange)
    for (const Font& font : fonts_) setFont(font);
  // Runs even at an unchanged scale, as a parent's width or resolution may differ.
  for (const Place& place : places_) placeOne(place);
}

void ScaledLayout::placeOne(const Place& place) const {
  QWidget* control = place.control;
  // The QPointer turns null once the control is destroyed.
  if (!control) return;
  const QWidget& reference = control->parentWidget() ? *control->parentWidget() : *control;
  QRect rect = twipsRect(reference, place.twips.left(), place.twips.top(), place.twips.width(),
                         place.twips.height(), scale_);
  if (place.sizesItself) {
    control->adjustSize();
    control->move(rect.topLeft());
    return;
  }
  // QRect's right edge is left + width - 1, hence the parent's width() - 1.
  if (place.width == Width::ToParentsRightEdge && control->parentWidget())
    rect.setRight(std::max(rect.right(), control->parentWidget()->width() - 1));
  control->setGeometry(rect);
}

void ScaledLayout::setFont(const Font& font) const {
  if (!font.control) return;
  QFont scaled = font.designed;
  scaled.setPointSizeF(font.designed.pointSizeF() * scale_);
  font.control->setFont(scaled);
}

}  // namespace zub::shell
