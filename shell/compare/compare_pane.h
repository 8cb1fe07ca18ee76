#pragma once
// One pane of the compare view: a stage's picture drawn straight from its
// memory through the shared zoom and pan, or the stage's hint while it does
// not exist. The pane turns the mouse into zoom, pan and hover and hands them
// to its owner, which keeps every pane in step.
#include <QWidget>
#include <functional>
#include <optional>

#include "compare_stages.h"
#include "compare_zoom_pan.h"

namespace zub::shell {

class ComparePane;

struct PaneEvents {
  std::function<void()> viewChanged;  // the shared zoom or pan moved
  // The pointer, in the pane's own coordinates; nullopt once it has left.
  std::function<void(const ComparePane&, std::optional<QPointF>)> hovered;
  std::function<void()> fitAsked;  // a double-click
  std::function<void()> resized;   // the layout gave the pane another size
};

class ComparePane final : public QWidget {
 public:
  ComparePane(CompareStages& stages, ZoomPan& view, PaneEvents events, QWidget* parent);

  PaneContent content() const noexcept { return content_; }
  void setContent(PaneContent content);
  // The pixel every pane outlines, at zooms where a pixel is big enough.
  void setMarked(std::optional<QPoint> pixel);
  // The hint the pane shows instead of a picture; empty while it shows one.
  QString hintShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintPicture(QPainter& painter, const PaneImage& picture);
  void paintMark(QPainter& painter);

  CompareStages& stages_;
  ZoomPan& view_;
  PaneEvents events_;
  PaneContent content_ = PaneContent::OriginalGray;
  std::optional<QPointF> dragFrom_;
  std::optional<QPoint> marked_;
};

}  // namespace zub::shell
