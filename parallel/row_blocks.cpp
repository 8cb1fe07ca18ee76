/*
 * Shares out blocks of rows through one board that lives on the caller's stack for the length of a
 * call. Each worker loops on the board, taking the lowest block not yet taken, until it gets -1 or
 * its own block throws. Exceptions are kept on the board and rethrown on the calling thread only
 * after the workers have returned.
 */
#include "row_blocks.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <mutex>

#include "parallel_rows.h"

namespace zub {
namespace {

// Rounds up, so 10 rows in blocks of 4 give (10 + 3) / 4 = 3 blocks; blockRows must be at least 1.
int blockCount(int rows, int blockRows) { return rows <= 0 ? 0 : (rows + blockRows - 1) / blockRows; }

class BlockBoard {
 public:
  explicit BlockBoard(int blocks) : blocks_(blocks) {}

  // The next block, or -1 when there is none or a block has failed.
  int take() {
    if (stopped_.load()) return -1;
    // The counter may pass blocks_, by at most one per worker, since a worker stops at its first
    // -1.
    const int block = next_.fetch_add(1);
    return block < blocks_ ? block : -1;
  }

  // Blocks are handed out in increasing order, so those below a failed one are already taken and
  // may still fail; the lower number then replaces the failure kept.
  void fail(int block, std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    stopped_.store(true);
    if (block < failedBlock_) {
      failedBlock_ = block;
      failure_ = std::move(failure);
    }
  }

  // Reads failure_ without the lock, so every worker must have returned first.
  void rethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const int blocks_;
  std::atomic<int> next_{0};
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  int failedBlock_ = INT_MAX;
  std::exception_ptr failure_;
};

void workBlocks(BlockBoard& board, int rows, int blockRows, unsigned worker,
                const std::function<void(int, int, unsigned)>& work) {
  for (int block = board.take(); block >= 0; block = board.take()) {
    const int first = block * blockRows;
    try {
      work(first, std::min(rows, first + blockRows), worker);
    } catch (...) {
      board.fail(block, std::current_exception());
      return;
    }
  }
}

}  // namespace

unsigned rowBlockWorkers(int rows, int blockRows, unsigned threads) {
  const int blocks = blockCount(rows, std::max(blockRows, 1));
  if (blocks <= 1 || threads <= 1) return 1;
  return std::min(threads, static_cast<unsigned>(blocks));
}

void forEachRowBlock(ParallelRows* team, int rows, int blockRows,
                     const std::function<void(int, int, unsigned)>& work) {
  blockRows = std::max(blockRows, 1);
  const unsigned workers = rowBlockWorkers(rows, blockRows, team ? team->threads() : 1);
  BlockBoard board(blockCount(rows, blockRows));
  const std::function<void(unsigned)> job = [&](unsigned worker) {
    workBlocks(board, rows, blockRows, worker, work);
  };
  // Without a team workers is 1, so the null pointer is never followed. A refused run has taken no
  // block, and job(0) alone then empties the board.
  if (workers <= 1 || !team->tryRunWorkers(workers, job)) job(0);
  board.rethrowFailure();
}

}  // namespace zub
