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

// One run as the team's threads see it. A thread that wakes late holds the
// run it woke for alive and finds it closed; it never runs a job of a run
// that has already returned, and the run does not wait for it.
struct Run {
  static constexpr unsigned closed = 1u << 31;

  const std::function<void(unsigned)>* job = nullptr;
  unsigned workers = 0;
  // Jobs taken so far (job 0 is the caller's), with `closed` set once job 0
  // has returned and no more may start.
  std::atomic<unsigned> taken{1};
  // Jobs 1 .. taken - 1 that have returned.
  std::atomic<unsigned> returned{0};

  // Takes the next job if the run is still open and has one left.
  bool take(unsigned& worker) {
    unsigned seen = taken.load();
    while (!(seen & closed) && seen < workers)
      if (taken.compare_exchange_weak(seen, seen + 1)) {
        worker = seen;
        return true;
      }
    return false;
  }

  // After a taken job has returned: wakes the caller if it waits for this one.
  void finish() {
    const unsigned done = returned.fetch_add(1) + 1;
    const unsigned state = taken.load();
    if ((state & closed) && done == (state & ~closed) - 1) returned.notify_one();
  }

  // On the caller once job 0 has returned: no job starts any more; returns
  // once those started have returned.
  void close() {
    const unsigned started = (taken.fetch_or(closed) & ~closed) - 1;
    for (unsigned done = returned.load(); done != started; done = returned.load()) returned.wait(done);
  }
};

}  // namespace

struct ParallelRows::Team {
  std::mutex mutex;
  std::condition_variable wake;  // a new run, or the end
  std::shared_ptr<Run> latest;   // the latest run, under mutex
  bool quit = false;
  std::atomic<bool> held{false};  // a run holds the team, from its start to its end
  std::atomic<unsigned> started{0};
  std::vector<std::thread> threads;

  // A thread may take more than one job of a run, one after the other, when
  // it comes back before the others have woken. The mutex is held only to see
  // which run is the latest, never while a run's jobs are taken or waited for.
  void serve(const ParallelRows* owner) {
    const WorkingFor member(owner);
    std::shared_ptr<Run> seen;
    for (;;) {
      std::shared_ptr<Run> run;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return quit || latest != seen; });
        if (quit) return;
        run = seen = latest;
      }
      for (unsigned worker = 0; run->take(worker);) {
        (*run->job)(worker);
        run->finish();
      }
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
  std::shared_ptr<Run> run;
  if (workers > 1) {
    run = std::make_shared<Run>();
    run->job = &job;
    run->workers = workers;
    {
      std::lock_guard lock(team_->mutex);
      team_->latest = run;
    }
    // Wake only as many threads as there are jobs for; a thread busy with
    // the run before sees the new one when it comes back.
    if (workers == threads_)
      team_->wake.notify_all();
    else
      for (unsigned i = 1; i < workers; ++i) team_->wake.notify_one();
  }
  std::exception_ptr failure;
  try {
    const WorkingFor member(this);
    job(0);
  } catch (...) {
    failure = std::current_exception();
  }
  if (run) run->close();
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
