/*
 * Converts between pane and picture coordinates from one centre and one zoom, clamping the zoom
 * when it is scaled or fitted and the centre whenever it is moved.
 */
#include "compare_zoom_pan.h"

#include <algorithm>

namespace zub::shell {
namespace {

QPointF middle(QSizeF pane) { return {pane.width() / 2, pane.height() / 2}; }

double limited(double zoom) { return std::clamp(zoom, ZoomPan::minZoom, ZoomPan::maxZoom); }

}  // namespace

void ZoomPan::setPictureSize(QSizeF size) {
  picture_ = size;
  keepCentreInside();
}

QPointF ZoomPan::toPicture(QPointF panePoint, QSizeF pane) const {
  return centre_ + (panePoint - middle(pane)) / zoom_;
}

QPointF ZoomPan::toPane(QPointF picturePoint, QSizeF pane) const {
  return middle(pane) + (picturePoint - centre_) * zoom_;
}

void ZoomPan::zoomAt(QPointF panePoint, QSizeF pane, double factor) {
  const QPointF fixed = toPicture(panePoint, pane);
  zoom_ = limited(zoom_ * factor);
  // Solves for the centre that leaves fixed under panePoint: 100 pixels right of the middle, going
  // from zoom 1 to 2, the centre moves 50 picture pixels right.
  centre_ = fixed - (panePoint - middle(pane)) / zoom_;
  keepCentreInside();
}

void ZoomPan::panBy(QPointF paneDelta) {
  centre_ -= paneDelta / zoom_;
  keepCentreInside();
}

void ZoomPan::fit(QSizeF pane) {
  // An empty picture would mean dividing by zero, so the view stays as it was.
  if (picture_.isEmpty() || pane.isEmpty()) return;
  zoom_ = limited(std::min(pane.width() / picture_.width(), pane.height() / picture_.height()));
  centre_ = middle(picture_);
}

void ZoomPan::oneToOne() { zoom_ = 1; }

// A picture can be dragged until its edge reaches the pane's centre, never
// out of sight.
void ZoomPan::keepCentreInside() {
  centre_.setX(std::clamp(centre_.x(), 0.0, std::max(0.0, picture_.width())));
  centre_.setY(std::clamp(centre_.y(), 0.0, std::max(0.0, picture_.height())));
}

}  // namespace zub::shell
