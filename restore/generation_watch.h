#pragma once
// How the thread that reports a restoration's rows keeps answering its caller
// while it restores blocks itself: its block runs count their generations and,
// every so many, look at the clock; once `interval` has passed, due() is
// called there, between two generations.
#include <algorithm>
#include <chrono>
#include <functional>

namespace zub {

class GenerationWatch {
 public:
  // A generation costs about as much as the population is large: the clock is
  // read about as often for any population, and rarely enough to cost nothing.
  GenerationWatch(int population, std::chrono::milliseconds interval, std::function<void()> due)
      : every_(std::max(1, kGenerationsAtOne / std::max(1, population))),
        left_(every_),
        interval_(interval),
        next_(std::chrono::steady_clock::now() + interval),
        due_(std::move(due)) {}

  // After every generation, and before every block.
  void tick() {
    if (--left_ == 0) look();
  }

 private:
  static constexpr int kGenerationsAtOne = 4096;

  void look() {
    left_ = every_;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + interval_;
    due_();
  }

  int every_;
  int left_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point next_;
  std::function<void()> due_;
};

}  // namespace zub
