#pragma once
// The restoration's progress shown on the window's bar: the pointer set to the
// default shape before and after the run, the bar made visible with the range
// 0..rows of blocks, and the bar's own value read back and stepped by one after
// every row. Whether the run should stop is the front end's answer, asked
// through the run controls.
#include <functional>

#include "feedback_port.h"
#include "restore/restore_progress.h"

namespace zub {

class WindowProgress final : public RestoreProgress {
 public:
  // stopRequested empty: the run is never stopped between rows;
  // duringRow empty: it is not asked while a row is restored.
  WindowProgress(FeedbackPort& bar, std::function<bool()> stopRequested,
                 std::function<bool()> duringRow = {})
      : bar_(bar), stopRequested_(std::move(stopRequested)), duringRow_(std::move(duringRow)) {}

  void started(int rowsOfBlocks) override;
  void rowFinished(int row) override;
  void finished() override;
  bool stopRequested() override;
  bool asksDuringRows() const override { return static_cast<bool>(duringRow_); }
  bool stopRequestedDuringRow() override { return duringRow_ && duringRow_(); }

 private:
  FeedbackPort& bar_;
  std::function<bool()> stopRequested_;
  std::function<bool()> duringRow_;
};

}  // namespace zub
