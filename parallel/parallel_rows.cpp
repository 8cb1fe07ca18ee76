#include "parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zub {
namespace {

// A few ranges per thread even out rows of unequal cost and threads that the
// system runs late, without making the ranges so short that taking one costs
// more than its rows.
constexpr int rangesPerThread = 4;

// The team the calling thread works for now, if any.
thread_local const ParallelRows* workingFor = nullptr;

// Sets workingFor for a scope and puts back what it was.
class WorkingFor {
 public:
  explicit WorkingFor(const ParallelRows* team) : before_(std::exchange(workingFor, team)) {}
  ~WorkingFor() { workingFor = before_; }
  WorkingFor(const WorkingFor&) = delete;
  WorkingFor& operator=(const WorkingFor&) = delete;

 private:
  const ParallelRows* before_;
};

}  // namespace

struct ParallelRows::Team {
  std::mutex mutex;
  std::condition_variable wake;         // a new run, or the end
  std::condition_variable allReturned;  // the last job of the run on the team's threads returned
  // The run that holds the team, under mutex: its job, how many workers it
  // has (once job 0 has returned, only those already taken), how many of
  // jobs 1 .. workers - 1 have been taken and have returned.
  const std::function<void(unsigned)>* job = nullptr;
  unsigned workers = 0, taken = 0, returned = 0;
  bool quit = false;
  std::atomic<bool> held{false};  // a run holds the team, from its start to its end
  std::atomic<unsigned> started{0};
  std::vector<std::thread> threads;

  // A thread may take more than one job of a run, one after the other, when
  // it comes back before the others have woken. A thread that wakes after the
  // run has ended finds no job and waits again.
  void serve(const ParallelRows* owner) {
    const WorkingFor member(owner);
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return quit || (job && taken < workers); });
      if (quit) return;
      const unsigned worker = taken++;
      const std::function<void(unsigned)>& current = *job;
      lock.unlock();
      current(worker);
      lock.lock();
      if (++returned == workers - 1) allReturned.notify_one();
    }
  }
};

ParallelRows::ParallelRows(unsigned threads) : threads_(std::max(1u, threads)), team_(std::make_unique<Team>()) {
  team_->threads.reserve(threads_ - 1);
  for (unsigned i = 1; i < threads_; ++i)
    team_->threads.emplace_back([team = team_.get(), this] { team->serve(this); });
  team_->started = threads_ - 1;
}

ParallelRows::~ParallelRows() {
  {
    std::lock_guard lock(team_->mutex);
    team_->quit = true;
  }
  team_->wake.notify_all();
  for (std::thread& thread : team_->threads) thread.join();
}

bool ParallelRows::onTeam() const noexcept { return workingFor == this; }

unsigned ParallelRows::startedThreads() const noexcept { return team_->started.load(); }

void ParallelRows::countStarted(unsigned started) noexcept { team_->started.fetch_add(started); }

bool ParallelRows::tryRunWorkers(unsigned workers, const std::function<void(unsigned)>& job) {
  if (team_->held.exchange(true)) return false;
  workers = std::clamp(workers, 1u, threads_);
  if (workers > 1) {
    {
      std::lock_guard lock(team_->mutex);
      team_->job = &job;
      team_->workers = workers;
      team_->taken = 1;
      team_->returned = 0;
    }
    team_->wake.notify_all();
  }
  std::exception_ptr failure;
  try {
    const WorkingFor member(this);
    job(0);
  } catch (...) {
    failure = std::current_exception();
  }
  if (workers > 1) {
    std::unique_lock lock(team_->mutex);
    // A thread the system wakes late would only find the work taken: the
    // run does not wait for it.
    team_->workers = team_->taken;
    team_->allReturned.wait(lock, [&] { return team_->returned == team_->workers - 1; });
    team_->job = nullptr;
  }
  team_->held.store(false);
  if (failure) std::rethrow_exception(failure);
  return true;
}

void ParallelRows::run(int count, int minimumRows, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  const int most = static_cast<int>(threads_) * rangesPerThread;
  const int ranges = std::clamp(count / std::max(1, minimumRows), 1, most);
  if (ranges == 1 || threads_ == 1) {
    body(0, count);
    return;
  }
  const auto first = [&](int range) { return static_cast<int>(static_cast<long long>(count) * range / ranges); };
  std::atomic<int> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  int failedRange = INT_MAX;
  const std::function<void(unsigned)> job = [&](unsigned) {
    for (int range = next.fetch_add(1); range < ranges; range = next.fetch_add(1)) {
      try {
        body(first(range), first(range + 1));
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (range < failedRange) {
          failedRange = range;
          failure = std::current_exception();
        }
      }
    }
  };
  if (!tryRunWorkers(std::min(threads_, static_cast<unsigned>(ranges)), job)) {
    body(0, count);
    return;
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zub
