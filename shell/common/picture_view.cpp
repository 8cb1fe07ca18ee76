#include "picture_view.h"

#include <QImage>
#include <QPainter>

namespace zub::shell {

PictureView::PictureView(const FrameStore& store, Frame frame, QWidget* parent)
    : QWidget(parent), store_(store), frame_(frame) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  painter.fillRect(rect(), palette().button());
  if (const Picture* picture = store_.picture(frame_); picture && !inside.isEmpty()) {
    // A view over the picture's own bytes, no copy. The rows are bottom-up,
    // so the painter flips while it stretches.
    const QImage view(picture->bytes().data(), picture->width(), picture->height(),
                      picture->stride(), QImage::Format_BGR888);
    painter.save();
    // Shrinking samples smoothly; enlarging keeps every pixel a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          picture->width() > inside.width() || picture->height() > inside.height());
    painter.translate(inside.left(), inside.top() + inside.height());
    painter.scale(static_cast<double>(inside.width()) / picture->width(),
                  -static_cast<double>(inside.height()) / picture->height());
    painter.drawImage(QPointF(0, 0), view);
    painter.restore();
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zub::shell
