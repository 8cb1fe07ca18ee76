#pragma once
// A study's progress on stderr, across its runs: on a terminal one line
// redrawn in place, with the runs done, the share of the work and the time
// taken and still to go; anywhere else nothing (the CSV says how far the
// study got).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace zub::cli {

class StudyProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  StudyProgress(std::FILE* out, bool terminal, Clock clock = std::chrono::steady_clock::now)
      : out_(out), terminal_(terminal), clock_(std::move(clock)) {}

  // The study's runs start: `runs` of them. The clock starts.
  void start(std::uint64_t runs);
  // `done` runs finished and `share` (0 to 1) of the next one.
  void update(std::uint64_t done, double share);
  // Ends the line so that what follows starts on its own.
  void end();

  // The line as it stands, without "\r".
  std::string lineText() const;

 private:
  std::FILE* out_;
  bool terminal_;
  Clock clock_;
  std::uint64_t runs_ = 0, done_ = 0;
  double share_ = 0;
  std::chrono::steady_clock::time_point start_{};
  std::string lastLine_;
  bool open_ = false;
};

}  // namespace zub::cli
