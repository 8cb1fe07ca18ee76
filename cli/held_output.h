#pragma once
// What the tool would print while earlier writes may still fail, held back
// until they are known to have succeeded: a failure among them would have
// ended the run before any of it was said. Held lines come out in order, late
// but the same; a failure drops those said after the failing write was asked
// for.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zub::cli {

class HeldOutput {
 public:
  // asked: how many writes had been asked for when it was said.
  void hold(std::uint64_t asked, std::function<void()> print) { held_.push_back({asked, std::move(print)}); }
  void release() { releaseSaidBefore(UINT64_MAX); }
  // A write failed: what was said before it was asked for comes out, the rest
  // would never have been said.
  void releaseSaidBefore(std::uint64_t failedWrite) {
    for (auto& said : std::exchange(held_, {}))
      if (said.asked <= failedWrite) said.print();
  }

 private:
  struct Said {
    std::uint64_t asked;
    std::function<void()> print;
  };
  std::vector<Said> held_;
};

}  // namespace zub::cli
