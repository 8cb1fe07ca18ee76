#pragma once
// The restoration's progress bar on stderr. On a terminal it is one line
// redrawn in place: a bar, the percentage, the time taken so far and the time
// still to go. Anywhere else (a log, a pipe) it is one short line per tenth of
// the work, so that the log stays readable.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace zub::cli {

class ProgressPrinter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit ProgressPrinter(std::FILE* out = stderr);
  ProgressPrinter(std::FILE* out, bool terminal, Clock clock = std::chrono::steady_clock::now)
      : out_(out), terminal_(terminal), clock_(std::move(clock)) {}

  // Showing the bar starts its clock.
  void setVisible(bool visible);
  void setMin(float value) { min_ = value; }
  void setMax(float value) { max_ = value; }
  void setValue(float value);
  float value() const noexcept { return value_; }
  // Ends a bar line in progress so that a message starts on its own line.
  void interrupt();

 private:
  double done() const;
  int partsDone(int whole) const;
  std::string barText() const;
  void drawBar();

  std::FILE* out_;
  bool terminal_;
  Clock clock_;
  bool visible_ = false;
  bool barOpen_ = false;
  float min_ = 0, max_ = 100, value_ = 0;
  int tenthsShown_ = -1;
  std::chrono::steady_clock::time_point start_{};
  std::string lastBar_;  // the bar line as last drawn, without the "\r"
};

// A duration in whole seconds as m:ss, or h:mm:ss from an hour on.
std::string clockText(long long seconds);

}  // namespace zub::cli
