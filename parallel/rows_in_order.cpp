#include "rows_in_order.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "parallel_rows.h"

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

  // The first row from `row` on that is not finished yet, without waiting.
  int firstUnfinished(int row) {
    std::lock_guard lock(mutex_);
    while (row < rows_ && done_[static_cast<std::size_t>(row)]) ++row;
    return row;
  }

  // Whether the run has failed at `row` or below it.
  bool failedBy(int row) {
    std::lock_guard lock(mutex_);
    return failedRow_ <= row;
  }

  // Waits until `row` is finished (true) or is the lowest failing row
  // (false), calling wait.waiting() without the lock every wait.interval.
  bool waitFor(int row, const CallerWait& wait) {
    std::unique_lock lock(mutex_);
    awaited_ = row;
    const auto ended = [&] { return done_[static_cast<std::size_t>(row)] || failedRow_ <= row; };
    if (!wait.waiting) {
      changed_.wait(lock, ended);
    } else {
      while (!changed_.wait_for(lock, wait.interval, ended)) {
        lock.unlock();
        wait.waiting();
        lock.lock();
      }
    }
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

// Works on rows until none is left to take; a failure is left on the board.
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

// Reports rows from `next` on in order, waiting for each, until the last one
// or the lowest failing one.
void reportTheRest(RowBoard& board, int rows, int next, const std::function<void(int)>& rowDone,
                   const CallerWait& wait) {
  for (; next < rows && board.waitFor(next, wait); ++next) rowDone(next);
}

// The calling thread's part on the team: between two rows of its own it
// reports every row finished in order so far, and once no row is left to
// take it waits for the others' rows.
void workAndReport(RowBoard& board, int rows, const std::function<void(int, unsigned)>& work,
                   const std::function<void(int)>& rowDone, const CallerWait& wait) {
  int next = 0;  // the next row to report
  for (;;) {
    for (const int end = board.firstUnfinished(next); next < end; ++next) rowDone(next);
    if (next == rows || board.failedBy(next)) return;
    const int row = board.take();
    if (row < 0) return reportTheRest(board, rows, next, rowDone, wait);
    try {
      work(row, 0);
    } catch (...) {
      board.fail(row, std::current_exception());
      continue;
    }
    board.finish(row);
  }
}

// A run that found the team held: threads of its own for the workers,
// however the scope is left told to take no more rows and joined (a throwing
// rowDone must not leave workers running).
class OwnWorkers {
 public:
  explicit OwnWorkers(RowBoard& board) : board_(board) {}
  ~OwnWorkers() {
    board_.stop();
    for (std::thread& thread : threads_) thread.join();
  }
  OwnWorkers(const OwnWorkers&) = delete;
  OwnWorkers& operator=(const OwnWorkers&) = delete;

  void start(unsigned workers, const std::function<void(int, unsigned)>& work) {
    threads_.reserve(workers);
    for (unsigned worker = 0; worker < workers; ++worker)
      threads_.emplace_back([this, worker, &work] { workRows(board_, worker, work); });
  }

 private:
  RowBoard& board_;
  std::vector<std::thread> threads_;
};

}  // namespace

unsigned rowWorkers(int rows, unsigned threads) {
  if (rows <= 1 || threads <= 1) return 1;
  return std::min(threads, static_cast<unsigned>(rows));
}

void runRowsInOrder(ParallelRows* team, int rows, unsigned workers, const std::function<void(int, unsigned)>& work,
                    const std::function<void(int)>& rowDone) {
  runRowsInOrder(team, rows, workers, work, rowDone, CallerWait{});
}

void runRowsInOrder(ParallelRows* team, int rows, unsigned workers, const std::function<void(int, unsigned)>& work,
                    const std::function<void(int)>& rowDone, const CallerWait& wait) {
  if (team) workers = std::min(workers, team->threads());
  if (!team || workers <= 1) {
    for (int row = 0; row < rows; ++row) {
      work(row, 0);
      rowDone(row);
    }
    return;
  }
  RowBoard board(rows);
  const std::function<void(unsigned)> job = [&](unsigned worker) {
    if (worker != 0) return workRows(board, worker, work);
    try {
      workAndReport(board, rows, work, rowDone, wait);
    } catch (...) {
      // A rowDone that threw: the others take no more rows.
      board.stop();
      throw;
    }
  };
  if (!team->tryRunWorkers(workers, job)) {
    OwnWorkers own(board);
    team->countStarted(workers);
    own.start(workers, work);
    reportTheRest(board, rows, 0, rowDone, wait);
  }
  board.rethrowFailure();
}

}  // namespace zub
