#include "row_scheduler.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zub {
namespace {

// What the workers and the reporting thread share.
class RowBoard {
 public:
  explicit RowBoard(int rows) : rows_(rows), done_(static_cast<std::size_t>(rows), false) {}

  // The next row to work on, or -1 when there is none or the run has stopped.
  int take() {
    if (stopped_.load()) return -1;
    const int row = next_.fetch_add(1);
    return row < rows_ ? row : -1;
  }

  // Wakes the reporting thread only for the row it waits for: a wake-up for
  // any other row would cost a system call and find nothing to report.
  void finish(int row) {
    bool awaited;
    {
      std::lock_guard lock(mutex_);
      done_[static_cast<std::size_t>(row)] = true;
      awaited = row == awaited_;
    }
    if (awaited) changed_.notify_all();
  }

  // Rows are taken in increasing order, so once a failure stops the taking
  // every row below it has been taken already and will still finish.
  void fail(int row, std::exception_ptr failure) {
    {
      std::lock_guard lock(mutex_);
      if (row < failedRow_) {
        failedRow_ = row;
        failure_ = std::move(failure);
      }
    }
    stopped_.store(true);
    changed_.notify_all();
  }

  void stop() { stopped_.store(true); }

  // Waits until `row` is finished (true) or is the lowest failing row (false).
  bool waitFor(int row) {
    std::unique_lock lock(mutex_);
    awaited_ = row;
    changed_.wait(lock, [&] { return done_[static_cast<std::size_t>(row)] || failedRow_ <= row; });
    return done_[static_cast<std::size_t>(row)];
  }

  void rethrowFailure() {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const int rows_;
  std::atomic<int> next_{0};
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> done_;
  int failedRow_ = INT_MAX;
  int awaited_ = -1;
  std::exception_ptr failure_;
};

// Threads kept from one run to the next. Starting a thread takes tens of
// microseconds here, so the last of 15 started one after the other would
// begin half a millisecond after the first: a sixth of a 512 x 512
// restoration on 15 threads. Between runs they wait and cost nothing. One run
// at a time holds the crew; another run meanwhile (from another thread, or
// from inside a row) starts threads of its own.
class StandingCrew {
 public:
  static StandingCrew& shared() {
    static StandingCrew crew;
    return crew;
  }

  // Runs job(0) .. job(workers - 1) on the crew's threads, starting more when
  // it has too few. False, with nothing started, while another run holds it.
  bool start(unsigned workers, const std::function<void(unsigned)>& job) {
    std::lock_guard lock(mutex_);
    if (job_) return false;
    while (threads_.size() < workers) threads_.emplace_back([this] { serve(); });
    job_ = &job;
    workers_ = workers;
    taken_ = returned_ = 0;
    wake_.notify_all();
    return true;
  }

  // Once every job of the run has returned, lets the crew go.
  void wait() {
    std::unique_lock lock(mutex_);
    allReturned_.wait(lock, [&] { return returned_ == workers_; });
    job_ = nullptr;
  }

  ~StandingCrew() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  StandingCrew(const StandingCrew&) = delete;
  StandingCrew& operator=(const StandingCrew&) = delete;

  unsigned size() {
    std::lock_guard lock(mutex_);
    return static_cast<unsigned>(threads_.size());
  }
  static bool isMember() { return member; }

 private:
  static thread_local bool member;

  StandingCrew() = default;

  // A thread may take more than one job of a run, one after the other, when
  // it comes back before the others have woken.
  void serve() {
    member = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || (job_ && taken_ < workers_); });
      if (quit_) return;
      const unsigned worker = taken_++;
      const std::function<void(unsigned)>& job = *job_;
      lock.unlock();
      job(worker);
      lock.lock();
      if (++returned_ == workers_) allReturned_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, allReturned_;
  std::vector<std::thread> threads_;
  const std::function<void(unsigned)>* job_ = nullptr;  // set while a run holds the crew
  unsigned workers_ = 0, taken_ = 0, returned_ = 0;
  bool quit_ = false;
};

thread_local bool StandingCrew::member = false;

// A run's workers, on the crew or on threads of their own. However the scope
// is left they are told to take no more rows and waited for (a throwing
// rowDone must not leave workers running).
class RunWorkers {
 public:
  explicit RunWorkers(RowBoard& board) : board_(board) {}
  ~RunWorkers() {
    board_.stop();
    if (onCrew_) StandingCrew::shared().wait();
    for (std::thread& thread : own_) thread.join();
  }
  RunWorkers(const RunWorkers&) = delete;
  RunWorkers& operator=(const RunWorkers&) = delete;

  void start(unsigned workers, const std::function<void(unsigned)>& job) {
    onCrew_ = StandingCrew::shared().start(workers, job);
    if (onCrew_) return;
    for (unsigned worker = 0; worker < workers; ++worker) own_.emplace_back(job, worker);
  }

 private:
  RowBoard& board_;
  bool onCrew_ = false;
  std::vector<std::thread> own_;
};

void workRows(RowBoard& board, unsigned worker, const std::function<void(int, unsigned)>& work) {
  for (int row = board.take(); row >= 0; row = board.take()) {
    try {
      work(row, worker);
    } catch (...) {
      board.fail(row, std::current_exception());
      return;
    }
    board.finish(row);
  }
}

}  // namespace

unsigned standingRowThreads() { return StandingCrew::shared().size(); }
bool onStandingRowThread() { return StandingCrew::isMember(); }

unsigned rowWorkers(int rows, unsigned threads) {
  if (rows <= 1 || threads <= 1) return 1;
  return std::min(threads, static_cast<unsigned>(rows));
}

void runRowsInOrder(int rows, unsigned workers, const std::function<void(int, unsigned)>& work,
                    const std::function<void(int)>& rowDone) {
  if (workers <= 1) {
    for (int row = 0; row < rows; ++row) {
      work(row, 0);
      rowDone(row);
    }
    return;
  }
  RowBoard board(rows);
  {
    const std::function<void(unsigned)> job = [&board, &work](unsigned worker) { workRows(board, worker, work); };
    RunWorkers running(board);
    running.start(workers, job);
    for (int row = 0; row < rows && board.waitFor(row); ++row) rowDone(row);
  }
  board.rethrowFailure();
}

}  // namespace zub
