/*
 * Runs the plan's restorations one after another on a worker thread and carries the news to the
 * thread that made the object. run() wraps each piece of news in a closure and queues it with
 * post(); a timer empties the queue through runPosted(). The queue is shared under its mutex and
 * the stop flag is atomic, while the plan and the callbacks are set before the thread starts and
 * not changed afterwards.
 */
#include "study_thread.h"

#include <QTimer>
#include <chrono>

namespace zub::shell {

StudyThread::StudyThread(study::GrayedStages stages, study::StudyPlan plan, study::StudyResources resources,
                         StudyCallbacks callbacks)
    : plan_(std::move(plan)), callbacks_(std::move(callbacks)) {
  // Often enough for the bar to move smoothly, seldom enough to cost nothing.
  auto* timer = new QTimer(this);
  timer->setInterval(30);
  connect(timer, &QTimer::timeout, this, [this] { runPosted(); });
  timer->start();
  thread_ = std::thread([this, stages = std::move(stages), resources = std::move(resources)]() mutable {
    run(std::move(stages), std::move(resources));
  });
}

StudyThread::~StudyThread() {
  // The flag must come before the join, which would otherwise wait for the whole study.
  stop();
  thread_.join();
}

void StudyThread::post(std::function<void()> call) {
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(call));
}

// What is still queued when the runner is deleted is dropped with it.
void StudyThread::runPosted() {
  // The calls run outside the lock, so a slow callback doesn't hold up the worker's post().
  std::vector<std::function<void()>> calls;
  {
    const std::lock_guard lock(postedMutex_);
    calls.swap(posted_);
  }
  for (const auto& call : calls) call();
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
    // The queued call gets its own copy, as current may have moved on by the time it runs.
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
  // A stop asked for after the last run still ends as Finished, because current has reached runs.
  const auto end = current == runs ? StudyCallbacks::End::Finished : StudyCallbacks::End::Stopped;
  post([this, end] {
    if (callbacks_.ended) callbacks_.ended(end, {});
  });
}

}  // namespace zub::shell
