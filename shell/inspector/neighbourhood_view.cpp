/*
 * Draws the grid of magnified gray pixels from a stored copy of the neighbourhood.
 * setNeighbourhood replaces the copy and schedules a repaint, and paintEvent then redraws the
 * whole grid: squares first, outlines last so that nothing covers them. The widget's size depends
 * on the magnification alone and is fixed at construction.
 */
#include "neighbourhood_view.h"

#include <QPainter>

namespace zub::shell {

NeighbourhoodView::NeighbourhoodView(int pixelSide, QWidget* parent) : QWidget(parent), pixelSide_(pixelSide) {
  setFixedSize(sizeHint());
}

QSize NeighbourhoodView::sizeHint() const {
  // The extra pixel holds the far edge of the outer frame, which drawRect puts at side *
  // pixelSide_: a side of 16 at 10 pixels needs 161, with frame lines at 0 and 160.
  return QSize(Neighbourhood::side * pixelSide_ + 1, Neighbourhood::side * pixelSide_ + 1);
}

void NeighbourhoodView::setNeighbourhood(const Neighbourhood& around) {
  around_ = around;
  update();
}

void NeighbourhoodView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int y = 0; y < Neighbourhood::side; ++y)
    for (int x = 0; x < Neighbourhood::side; ++x) {
      const QRect square(x * pixelSide_, y * pixelSide_, pixelSide_, pixelSide_);
      if (const auto level = around_.at(y, x)) {
        painter.fillRect(square, QColor(*level, *level, *level));
      } else {
        painter.fillRect(square, QBrush(QColor(200, 200, 200), Qt::BDiagPattern));
      }
    }
  const int first = Neighbourhood::blockFirst * pixelSide_;
  painter.setPen(QPen(QColor(230, 30, 30), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(first - 1, first - 1, 4 * pixelSide_ + 1, 4 * pixelSide_ + 1);
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.drawRect(0, 0, Neighbourhood::side * pixelSide_, Neighbourhood::side * pixelSide_);
}

}  // namespace zub::shell
