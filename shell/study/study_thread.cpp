#include "study_thread.h"

#include <QMetaObject>
#include <chrono>

namespace zub::shell {

StudyThread::StudyThread(study::GrayedStages stages, study::StudyPlan plan, study::StudyResources resources,
                         StudyCallbacks callbacks)
    : plan_(std::move(plan)), callbacks_(std::move(callbacks)) {
  thread_ = std::thread([this, stages = std::move(stages), resources = std::move(resources)]() mutable {
    run(std::move(stages), std::move(resources));
  });
}

StudyThread::~StudyThread() {
  stop();
  thread_.join();
}

// Queued with the runner as context: Qt drops what is still queued when the
// runner is deleted.
void StudyThread::post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void StudyThread::run(study::GrayedStages stages, study::StudyResources resources) {
  const std::uint64_t runs = study::runCountOf(plan_).value_or(0);
  std::uint64_t current = 0;
  // Progress is told at most every 50 ms: a small picture's rows come faster
  // than the window could draw them.
  auto lastTold = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  resources.stopRequested = [this] { return stop_.load(std::memory_order_relaxed); };
  resources.progress = [this, &current, &lastTold](double share) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTold < std::chrono::milliseconds(50)) return;
    lastTold = now;
    const std::uint64_t index = current;
    post([this, index, share] {
      if (callbacks_.progress) callbacks_.progress(index, share);
    });
  };
  study::GrayedStudy study(std::move(stages), std::move(resources));
  for (; current < runs; ++current) {
    if (stop_.load(std::memory_order_relaxed)) break;
    const study::PlannedRun planned = study::plannedRun(plan_, current);
    study::RunResult result = study.restore(planned.texts, planned.seed);
    if (result.end == study::RunResult::End::Stopped) break;
    if (result.end == study::RunResult::End::Failed) {
      post([this, reason = result.failure.reason] {
        if (callbacks_.ended) callbacks_.ended(StudyCallbacks::End::Failed, reason);
      });
      return;
    }
    post([this, index = current, summary = std::move(result.summary)] {
      if (callbacks_.runFinished) callbacks_.runFinished(index, summary);
    });
  }
  const auto end = current == runs ? StudyCallbacks::End::Finished : StudyCallbacks::End::Stopped;
  post([this, end] {
    if (callbacks_.ended) callbacks_.ended(end, {});
  });
}

}  // namespace zub::shell
