/*
 * Draws an SVG over the whole widget; ignoring the aspect ratio lets it distort to fill the
 * control without margins.
 */
#include "stretched_image.h"

#include <QPainter>

namespace zub::shell {

StretchedImage::StretchedImage(const QString& resource, QWidget* parent)
    : QWidget(parent), renderer_(resource) {
  renderer_.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

void StretchedImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  renderer_.render(&painter, QRectF(rect()));
}

}  // namespace zub::shell
