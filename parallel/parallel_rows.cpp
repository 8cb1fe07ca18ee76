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

// One pass as the threads see it. A thread that wakes late keeps the pass it
// woke for alive and finds no range left in it; it never runs another pass's
// ranges with this pass's body.
struct Pass {
  const std::function<void(int, int)>* body = nullptr;
  int count = 0;
  int ranges = 0;
  std::atomic<int> next{0};
  std::atomic<int> finished{0};

  int first(int range) const { return static_cast<int>(static_cast<long long>(count) * range / ranges); }
};

}  // namespace

struct ParallelRows::Team {
  std::mutex mutex;
  std::condition_variable wake;      // a new pass, or the end
  std::condition_variable finished;  // the last range of the pass ended
  std::shared_ptr<Pass> pass;        // the latest pass, under mutex
  bool quit = false;
  std::mutex running;  // held by the thread whose pass the team runs
  std::exception_ptr failure;
  int failedRange = INT_MAX;
  std::vector<std::thread> threads;

  // Takes ranges of the pass until none is left.
  void work(Pass& p) {
    for (int range = p.next.fetch_add(1); range < p.ranges; range = p.next.fetch_add(1)) {
      try {
        (*p.body)(p.first(range), p.first(range + 1));
      } catch (...) {
        std::lock_guard lock(mutex);
        if (range < failedRange) {
          failedRange = range;
          failure = std::current_exception();
        }
      }
      if (p.finished.fetch_add(1) + 1 == p.ranges) {
        std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  }

  void serve() {
    std::shared_ptr<Pass> seen;
    for (;;) {
      std::shared_ptr<Pass> current;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return quit || pass != seen; });
        if (quit) return;
        current = seen = pass;
      }
      work(*current);
    }
  }
};

ParallelRows::ParallelRows(unsigned threads) : threads_(std::max(1u, threads)) {
  if (threads_ == 1) return;
  team_ = std::make_unique<Team>();
  for (unsigned i = 1; i < threads_; ++i) team_->threads.emplace_back([team = team_.get()] { team->serve(); });
}

ParallelRows::~ParallelRows() {
  if (!team_) return;
  {
    std::lock_guard lock(team_->mutex);
    team_->quit = true;
  }
  team_->wake.notify_all();
  for (std::thread& thread : team_->threads) thread.join();
}

void ParallelRows::run(int count, int minimumRows, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  const int most = static_cast<int>(threads_) * rangesPerThread;
  const int ranges = std::clamp(count / std::max(1, minimumRows), 1, most);
  if (ranges == 1 || !team_) {
    body(0, count);
    return;
  }
  std::unique_lock running(team_->running, std::try_to_lock);
  if (!running.owns_lock()) {
    body(0, count);
    return;
  }
  auto pass = std::make_shared<Pass>();
  pass->body = &body;
  pass->count = count;
  pass->ranges = ranges;
  {
    std::lock_guard lock(team_->mutex);
    team_->pass = pass;
    team_->failure = nullptr;
    team_->failedRange = INT_MAX;
  }
  team_->wake.notify_all();
  team_->work(*pass);
  std::exception_ptr failure;
  {
    std::unique_lock lock(team_->mutex);
    team_->finished.wait(lock, [&] { return pass->finished.load() == pass->ranges; });
    failure = std::exchange(team_->failure, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zub
