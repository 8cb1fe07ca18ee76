// The compare view: what it reads of the window, and when it is told that the
// stages have changed.
#include "form1.h"
#include "shell/compare/compare_stage_sources.h"
#include "shell/compare/compare_window.h"

namespace zub::shell {
namespace {

class Form1Stages final : public StageSources {
 public:
  explicit Form1Stages(const Form1& window) : window_(window) {}

  const Picture* colourOriginal() const override { return window_.colourOriginal(); }
  const Picture* originalGray() const override {
    return window_.originalIsGray() ? frame(Frame::Picture1) : nullptr;
  }
  const Picture* expandedGray() const override { return frame(Frame::Picture4); }
  const Picture* restored() const override { return frame(Frame::Picture3); }
  const GrayImage* zoomAveraged() const override { return seed(window_.pipelineState().zoomAveraged); }
  const GrayImage* zoomBilinear() const override { return seed(window_.pipelineState().zoomBilinear); }

 private:
  const Picture* frame(Frame which) const { return window_.frames().picture(which); }
  // The seeds outlive an open: they are shown once this picture's expansion
  // has left them.
  const GrayImage* seed(const GrayImage& kept) const {
    return window_.session().seedsOfThisPicture && !kept.empty() ? &kept : nullptr;
  }

  const Form1& window_;
};

}  // namespace

const Picture* Form1::colourOriginal() const {
  if (colourOriginal_) return &*colourOriginal_;
  return session_.originalGray ? nullptr : frames_.picture(Frame::Picture1);
}

CompareWindow* Form1::compareWindow() const { return compare_; }

// Non-modal, and one at a time: a second call brings the same window forward.
void Form1::ShowCompare() {
  if (!compare_) {
    compare_ = new CompareWindow(std::make_unique<Form1Stages>(*this), this);
    compare_->setInspectHook({[this] { return BlockInspectionPossible(); },
                              [this](PixelPlace pixel) { InspectBlock(pixel.row, pixel.column); }});
    placeClearOfControls(*compare_);
  }
  compare_->show();
  compare_->raise();
  compare_->activateWindow();
}

// The gray step writes over Picture1 in place; the compare view still shows
// the colour original, so a copy is taken first. Copying costs one pass over
// the picture's memory, held from the gray step on; reading the file again
// would cost a decode and might find it changed or gone.
void Form1::keepColourOriginal() {
  if (session_.originalGray) return;
  if (const Picture* opened = frames_.picture(Frame::Picture1)) colourOriginal_ = *opened;
}

void Form1::stagesChanged() {
  if (compare_) compare_->refresh();
}

}  // namespace zub::shell
