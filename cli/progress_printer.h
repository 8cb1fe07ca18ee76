#pragma once
// The restoration's progress bar on stderr: a bar redrawn in place when stderr
// is a terminal, one short line per tenth of the work when it is not.
#include <cstdio>

namespace zub::cli {

class ProgressPrinter {
 public:
  explicit ProgressPrinter(std::FILE* out = stderr);
  ProgressPrinter(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

  void setVisible(bool visible);
  void setMin(float value) { min_ = value; }
  void setMax(float value) { max_ = value; }
  void setValue(float value);
  float value() const noexcept { return value_; }
  // Ends a bar line in progress so that a message starts on its own line.
  void interrupt();

 private:
  void drawBar();

  std::FILE* out_;
  bool terminal_;
  bool visible_ = false;
  bool barOpen_ = false;
  float min_ = 0, max_ = 100, value_ = 0;
  int tenthsShown_ = -1;
};

}  // namespace zub::cli
