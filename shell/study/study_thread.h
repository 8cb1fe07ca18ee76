#pragma once
// Runs a study's restorations on a thread of its own, on copies of the
// picture's stages, and tells the window thread about them: every call back
// is queued under a mutex and run on the thread the runner was made on, by a
// timer there, never after the runner is gone. (A mutex of our own rather than
// Qt's queued calls: the thread sanitizer sees it, and Qt's queue it cannot.)
// Destroying the runner stops the study and waits for its thread, so a window
// that closes mid-study just deletes it.
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "study/grayed_study.h"
#include "study/study_plan.h"

namespace zub::shell {

struct StudyCallbacks {
  // Run `index` of the plan finished.
  std::function<void(std::uint64_t index, const RunSummary& run)> runFinished;
  // The share of run `index` done so far, 0 to 1.
  std::function<void(std::uint64_t index, double share)> progress;
  // The study ended: every run finished, or stopped (the runs before the
  // one stopped finished), or a run failed (its reason).
  enum class End { Finished, Stopped, Failed };
  std::function<void(End end, const std::string& reason)> ended;
};

class StudyThread final : public QObject {
 public:
  StudyThread(study::GrayedStages stages, study::StudyPlan plan, study::StudyResources resources,
              StudyCallbacks callbacks);
  ~StudyThread() override;

  // Asks the study to stop; the run in progress stops at its next row.
  void stop() noexcept { stop_.store(true, std::memory_order_relaxed); }

 private:
  void run(study::GrayedStages stages, study::StudyResources resources);
  void post(std::function<void()> call);
  void runPosted();

  study::StudyPlan plan_;
  StudyCallbacks callbacks_;
  std::atomic<bool> stop_{false};
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;  // guarded by postedMutex_
  std::thread thread_;
};

}  // namespace zub::shell
