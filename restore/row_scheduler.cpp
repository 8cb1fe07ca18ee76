#include "row_scheduler.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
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

// Joins its threads however the scope is left, telling them first to take no
// more rows (a throwing rowDone must not leave workers running).
class JoiningPool {
 public:
  explicit JoiningPool(RowBoard& board) : board_(board) {}
  ~JoiningPool() {
    board_.stop();
    for (std::thread& thread : threads_) thread.join();
  }
  void start(std::function<void()> body) { threads_.emplace_back(std::move(body)); }

 private:
  RowBoard& board_;
  std::vector<std::thread> threads_;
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
    JoiningPool pool(board);
    for (unsigned worker = 0; worker < workers; ++worker)
      pool.start([&board, &work, worker] { workRows(board, worker, work); });
    for (int row = 0; row < rows && board.waitFor(row); ++row) rowDone(row);
  }
  board.rethrowFailure();
}

}  // namespace zub
