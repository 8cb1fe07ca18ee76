#include "compare_pane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace zub::shell {
namespace {

const QColor paneBackground{96, 96, 96};
const QColor hintText{235, 235, 235};
const QColor markColour{255, 140, 0};
constexpr double markFromZoom = 4;
// One notch of a wheel (120 eighths of a degree) is a factor of sqrt(2).
constexpr double notchesPerDoubling = 2;

}  // namespace

ComparePane::ComparePane(CompareStages& stages, ZoomPan& view, PaneEvents events, QWidget* parent)
    : QWidget(parent), stages_(stages), view_(view), events_(std::move(events)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setMinimumSize(160, 120);
}

void ComparePane::setContent(PaneContent content) {
  content_ = content;
  update();
}

// The mark shows only from 4 x up; below, the pointer moves without repaints.
void ComparePane::setMarked(std::optional<QPoint> pixel) {
  if (pixel == marked_) return;
  marked_ = pixel;
  if (view_.zoom() >= markFromZoom) update();
}

QString ComparePane::hintShown() const {
  if (stages_.image(content_)) return {};
  return QString::fromUtf8(stages_.hint(content_));
}

void ComparePane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), paneBackground);
  if (const auto picture = stages_.imageAt(content_, view_.zoom())) {
    paintPicture(painter, *picture);
    paintMark(painter);
  } else {
    painter.setPen(hintText);
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromUtf8(stages_.hint(content_)));
  }
  // A light picture would otherwise run into the window around it.
  painter.setPen(palette().color(QPalette::Dark));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Only the part of the picture inside the pane goes to the painter, in
// whole pixels: the painter then touches no more source memory than it shows,
// whatever the zoom. The rows are bottom-up, so a picture of h rows fills
// picture y from H - h to H, flipped.
void ComparePane::paintPicture(QPainter& painter, const PaneImage& picture) {
  const double H = view_.pictureSize().height();
  const double scale = picture.scale;
  const QImage& image = picture.image;
  const QRectF seen(view_.toPicture(QPointF(0, 0), size()), view_.toPicture(QPointF(width(), height()), size()));
  const double left = std::max(0.0, std::floor(seen.left() / scale));
  const double right = std::min<double>(image.width(), std::ceil(seen.right() / scale));
  // In the image's own rows: row r covers picture y from H - s (r + 1) to H - s r.
  const double low = std::max(0.0, std::floor((H - seen.bottom()) / scale));
  const double high = std::min<double>(image.height(), std::ceil((H - seen.top()) / scale));
  if (right <= left || high <= low) return;
  const QRectF source(left, low, right - left, high - low);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, view_.smooth());
  painter.translate(view_.toPane(QPointF(0, H), size()));
  painter.scale(view_.zoom() * scale, -view_.zoom() * scale);
  painter.drawImage(source, image, source);
  painter.restore();
}

void ComparePane::paintMark(QPainter& painter) {
  if (!marked_ || view_.zoom() < markFromZoom) return;
  const QPointF corner = view_.toPane(QPointF(marked_->x(), marked_->y()), size());
  const double side = view_.zoom();
  painter.setPen(QPen(markColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(corner, QSizeF(side, side)).adjusted(-1, -1, 1, 1));
}

void ComparePane::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  view_.zoomAt(event->position(), size(), std::pow(2.0, notches / notchesPerDoubling));
  events_.viewChanged();
  events_.hovered(*this, event->position());
  event->accept();
}

void ComparePane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void ComparePane::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
    view_.panBy(event->position() - *dragFrom_);
    dragFrom_ = event->position();
    events_.viewChanged();
  }
  events_.hovered(*this, event->position());
}

void ComparePane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_.reset();
  unsetCursor();
}

void ComparePane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  events_.fitAsked();
  events_.hovered(*this, event->position());
}

void ComparePane::leaveEvent(QEvent*) { events_.hovered(*this, std::nullopt); }

void ComparePane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (events_.resized) events_.resized();
}

}  // namespace zub::shell
