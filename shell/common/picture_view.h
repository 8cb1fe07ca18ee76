#pragma once
// An image control: shows one frame's picture straight from its bottom-up
// pixel memory, stretched to the control, inside a single-line border.
#include <QWidget>

#include "pipeline/frame_store.h"

namespace zub::shell {

class PictureView final : public QWidget {
 public:
  PictureView(const FrameStore& store, Frame frame, QWidget* parent);

  Frame frame() const noexcept { return frame_; }
  bool holdsPicture() const noexcept { return store_.picture(frame_) != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const FrameStore& store_;
  Frame frame_;
};

}  // namespace zub::shell
