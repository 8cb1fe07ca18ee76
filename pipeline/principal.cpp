#include "principal.h"

#include <chrono>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "operations.h"
#include "platform/system_error_text.h"
#include "restore/restore_progress.h"
#include "run_measures.h"
#include "texts.h"
#include "work_folder_cleanup.h"

namespace zub {
namespace {

OperationFailure diagnosisOf(const std::exception& failure) {
  if (const auto* image = dynamic_cast<const ImageFailure*>(&failure))
    return image->failure();
  if (dynamic_cast<const std::bad_alloc*>(&failure))
    return {FailureKind::Unexpected, "no hay memoria suficiente para la imagen"};
  return {FailureKind::Unexpected, failureText(failure)};
}

// The failure of a window's earlier work, as the error path reports it.
OperationFailure diagnosisOf(const std::exception_ptr& earlier) {
  try {
    std::rethrow_exception(earlier);
  } catch (const std::exception& failure) {
    return diagnosisOf(failure);
  }
}

// The failure the error path reports: one of the window's earlier work when
// there is one, else the operation's own.
OperationFailure diagnosisOf(const std::exception& own, const std::exception_ptr& earlier) {
  return earlier ? diagnosisOf(earlier) : diagnosisOf(own);
}

class Stopwatch {
 public:
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

void Principal::pictureOpened(double seconds) {
  state_.seconds = {};
  state_.seconds.opening = seconds;
}

void Principal::RunImageOperation(Frame target, int16 pictureWidth, int16 operation,
                                  const std::filesystem::path& workFolderPath) {
  if (busy_ == -1) return;  // a call that arrives while one runs does nothing
  busy_ = -1;
  try {
    runSteps(target, pictureWidth, operation);
  } catch (const RestorationStopped&) {
    // Asked for, so not a failure; but a failure of earlier work in the
    // background would have ended the run before the restoration began.
    if (const std::exception_ptr earlier = frames_.earlierFailure())
      errorPath(diagnosisOf(earlier), workFolderPath);
    else if (controls_.cancelled)
      controls_.cancelled();
  } catch (const std::exception& failure) {
    errorPath(diagnosisOf(failure, frames_.earlierFailure()), workFolderPath);
  }
  busy_ = 0;
}

bool Principal::endOnEarlierFailure(const std::filesystem::path& workFolderPath) {
  if (busy_ == -1) return false;  // within an operation, which asks for itself
  const std::exception_ptr earlier = frames_.earlierFailure();
  if (!earlier) return false;
  errorPath(diagnosisOf(earlier), workFolderPath);
  return true;
}

// Each stage's time is kept once it has completed; a refused expansion ran
// nothing and keeps none.
void Principal::runSteps(Frame target, int16 pictureWidth, int16 operation) {
  const Stopwatch watch;
  switch (operation) {
    case Contract:
      contractPicture(frames_, feedback_, controls_.rowTeam, target, pictureWidth, state_);
      state_.seconds.contraction = watch.seconds();
      break;
    case Expand: {
      const bool runs = state_.stage == 1;
      expandPicture(frames_, feedback_, controls_.rowTeam, target, state_);
      if (runs) state_.seconds.expansion = watch.seconds();
      break;
    }
    case Restore: restoreAndSummarise(); break;
    case ToGray:
      grayPictures(frames_, fields_, controls_.rowTeam);
      state_.seconds.gray = watch.seconds();
      break;
    default: break;  // an unknown code selects no steps
  }
}

// The summary is made after the restoration's time is taken: measuring is
// not part of the stage.
void Principal::restoreAndSummarise() {
  state_.lastRun.reset();
  state_.unsmoothed = GrayImage();
  const Stopwatch watch;
  RestorationOutcome outcome = restorePicture(frames_, fields_, feedback_, controls_, state_);
  state_.seconds.restoration = watch.seconds();
  if (controls_.wantsRunSummary)
    state_.lastRun = summariseRestoration(frames_.picture(Frame::Picture1), outcome, state_);
  state_.unsmoothed = std::move(outcome.unsmoothed);
}

KeptLevels Principal::handOverKeptLevels() {
  state_.halfSizeGray = GrayImage();
  return {std::exchange(state_.zoomAveraged, GrayImage()), std::exchange(state_.zoomBilinear, GrayImage()),
          std::exchange(state_.unsmoothed, GrayImage())};
}

// What cannot be removed is named in a second message; a window that keeps
// the files has nothing to name.
void Principal::errorPath(const OperationFailure& failure,
                          const std::filesystem::path& workFolderPath) {
  feedback_.showMessage(texts::imageProblem, texts::imageProblemTitle, MessageIcon::Critical);
  feedback_.operationFailed(failure);
  if (onFailure_ == WorkFilesOnFailure::Kept) return;
  const std::vector<std::string> notRemoved = removeWorkFiles(workFolderPath);
  if (notRemoved.empty()) return;
  std::string text = texts::cleanupFailedPrefix;
  for (const auto& item : notRemoved) text += "\n" + item;
  feedback_.showMessage(text, texts::cleanupFailedTitle, MessageIcon::Exclamation);
}

}  // namespace zub
