#pragma once
// The dispatcher of the four image operations. It refuses a call while one
// runs, keeps what later operations need, and has the one error path: every
// operation throws, the dispatcher catches, shows its message, clears the work
// folder (unless the window keeps its files, work_folder_cleanup.h) and
// returns normally. A restoration stopped on the window's request is
// no failure: the window is told, and nothing is cleared.
//
// It sees the window as three parts (its frames and files, its parameter
// fields, and what it tells the user), which one window may implement in one
// class, and takes the run controls as a value.
#include <filesystem>

#include "feedback_port.h"
#include "frame_port.h"
#include "parameter_port.h"
#include "pipeline_state.h"
#include "run_controls.h"
#include "transforms/numeric.h"
#include "work_folder_cleanup.h"

namespace zub {

enum ImageOperation : int16 { Contract = 1, Expand = 2, Restore = 3, ToGray = 4 };

class Principal {
 public:
  Principal(FramePort& frames, ParameterPort& fields, FeedbackPort& feedback, RunControls controls,
            WorkFilesOnFailure onFailure = WorkFilesOnFailure::Removed)
      : frames_(frames), fields_(fields), feedback_(feedback), controls_(std::move(controls)),
        onFailure_(onFailure) {}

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

  // The kept gray levels, handed over to a front end that runs no operation
  // after its restoration (the command-line tool writes them and lets each go
  // once written); the half-size picture kept for the summary's measures goes
  // too. The next restoration needs a new expansion.
  KeptLevels handOverKeptLevels();

  // What the next operations run with; a front end may change it between
  // operations.
  RunControls& controls() noexcept { return controls_; }
  const RunControls& controls() const noexcept { return controls_; }

 private:
  void runSteps(Frame target, int16 pictureWidth, int16 operation);
  void restoreAndSummarise();
  void errorPath(const OperationFailure& failure, const std::filesystem::path& workFolderPath);

  FramePort& frames_;
  ParameterPort& fields_;
  FeedbackPort& feedback_;
  RunControls controls_;
  WorkFilesOnFailure onFailure_;
  int16 busy_ = 0;  // -1 while an operation runs, 0 otherwise
  PipelineState state_;
};

}  // namespace zub
