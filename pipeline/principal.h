#pragma once
// The dispatcher of the four image operations. It refuses a call while one
// runs, keeps what later operations need, and has the one error path: every
// operation throws, the dispatcher catches, shows its message, clears the work
// folder (unless the window keeps its files, work_folder_cleanup.h) and
// returns normally. A restoration stopped on the window's request is
// no failure: the window is told, and nothing is cleared.
#include <filesystem>

#include "pipeline_state.h"
#include "transforms/numeric.h"
#include "window_port.h"
#include "work_folder_cleanup.h"

namespace zub {

enum ImageOperation : int16 { Contract = 1, Expand = 2, Restore = 3, ToGray = 4 };

class Principal {
 public:
  explicit Principal(WindowPort& window, WorkFilesOnFailure onFailure = WorkFilesOnFailure::Removed)
      : window_(window), onFailure_(onFailure) {}

  // target: the frame operations 1 and 2 rewrite (the window passes Picture2).
  // pictureWidth: the opened picture's width in pixels (only operation 1).
  // workFolderPath: the caller's path of the work folder (only the error path).
  void RunImageOperation(Frame target, int16 pictureWidth, int16 operation,
                         const std::filesystem::path& workFolderPath);

  // For a window that finishes an operation's work in the background (the
  // command-line tool writes the stage pictures so): waits for that work and,
  // when it failed, ends on the error path as its operation would have. True
  // when it did.
  bool endOnEarlierFailure(const std::filesystem::path& workFolderPath);

  // A picture has been opened (in `seconds`): the stage times start afresh.
  void pictureOpened(double seconds);

  int16 busy() const noexcept { return busy_; }
  int16 stage() const noexcept { return state_.stage; }
  const PipelineState& state() const noexcept { return state_; }
  // The last completed restoration's summary; nullptr before the first one.
  const RunSummary* lastRun() const noexcept { return state_.lastRun ? &*state_.lastRun : nullptr; }

 private:
  void runSteps(Frame target, int16 pictureWidth, int16 operation);
  void restoreAndSummarise();
  void errorPath(const OperationFailure& failure, const std::filesystem::path& workFolderPath);

  WindowPort& window_;
  WorkFilesOnFailure onFailure_;
  int16 busy_ = 0;  // -1 while an operation runs, 0 otherwise
  PipelineState state_;
};

}  // namespace zub
