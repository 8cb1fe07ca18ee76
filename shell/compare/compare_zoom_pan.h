#pragma once
// The one zoom and pan that every pane of the compare view shares: which
// point of the picture sits at a pane's centre, and how many screen pixels a
// picture pixel takes. Picture coordinates run from the top-left corner, x to
// the right and y down, one unit per pixel; panes of different sizes all put
// the same point at their centre.
#include <QPointF>
#include <QSizeF>

namespace zub::shell {

class ZoomPan {
 public:
  static constexpr double minZoom = 1.0 / 8;
  static constexpr double maxZoom = 32;

  double zoom() const noexcept { return zoom_; }
  QPointF centre() const noexcept { return centre_; }
  // Below 1 x the pictures are drawn smoothly; from 1 x up, nearest-neighbour,
  // so that each pixel shows as a square.
  bool smooth() const noexcept { return zoom_ < 1; }

  // The picture's size in pixels; the centre is kept inside it.
  void setPictureSize(QSizeF size);
  QSizeF pictureSize() const noexcept { return picture_; }

  QPointF toPicture(QPointF panePoint, QSizeF pane) const;
  QPointF toPane(QPointF picturePoint, QSizeF pane) const;

  // Multiplies the zoom by factor (within the limits), keeping the picture
  // point under panePoint where it is.
  void zoomAt(QPointF panePoint, QSizeF pane, double factor);
  // Moves the picture with the pointer: a drag of paneDelta screen pixels.
  void panBy(QPointF paneDelta);
  // The whole picture in the pane, centred.
  void fit(QSizeF pane);
  // One picture pixel per screen pixel, about the pane's centre.
  void oneToOne();

 private:
  void keepCentreInside();

  QSizeF picture_;
  QPointF centre_;
  double zoom_ = 1;
};

}  // namespace zub::shell
