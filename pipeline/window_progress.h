#pragma once
// The restoration's progress shown on the window's bar: the pointer set to the
// default shape before and after the run, the bar made visible with the range
// 0..rows of blocks, and the bar's own value read back and stepped by one after
// every row. The window answers whether the run should stop.
#include "restore/restore_progress.h"
#include "window_port.h"

namespace zub {

class WindowProgress final : public RestoreProgress {
 public:
  explicit WindowProgress(WindowPort& window) : window_(window) {}

  void started(int rowsOfBlocks) override;
  void rowFinished(int row) override;
  void finished() override;
  bool stopRequested() override;

 private:
  WindowPort& window_;
};

}  // namespace zub
