#pragma once
// What the tool would print while earlier writes may still fail, held back
// until they are known to have succeeded: a failure among them would have
// ended the run before any of it was said. Held lines come out in order, late
// but the same; a failure drops them.
#include <functional>
#include <utility>
#include <vector>

namespace zub::cli {

class HeldOutput {
 public:
  void hold(std::function<void()> print) { held_.push_back(std::move(print)); }
  void release() {
    for (auto& print : std::exchange(held_, {})) print();
  }
  void drop() noexcept { held_.clear(); }

 private:
  std::vector<std::function<void()>> held_;
};

}  // namespace zub::cli
