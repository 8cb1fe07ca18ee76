#include "progress_printer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace zub::cli {

ProgressPrinter::ProgressPrinter(std::FILE* out)
    : out_(out), terminal_(::isatty(::fileno(out)) == 1) {}

void ProgressPrinter::setVisible(bool visible) {
  visible_ = visible;
  if (visible) tenthsShown_ = -1;
}

void ProgressPrinter::setValue(float value) {
  value_ = value;
  if (!visible_) return;
  const float span = max_ - min_;
  const float fraction = span > 0 ? std::clamp((value - min_) / span, 0.0f, 1.0f) : 1.0f;
  if (terminal_) {
    drawBar();
    if (fraction >= 1.0f) interrupt();
    return;
  }
  const int tenths = static_cast<int>(std::floor(fraction * 10.0f));
  if (tenths > tenthsShown_) {
    tenthsShown_ = tenths;
    std::fprintf(out_, "Restaurando: %d %%\n", tenths * 10);
    std::fflush(out_);
  }
}

void ProgressPrinter::drawBar() {
  constexpr int width = 40;
  const float span = max_ - min_;
  const float fraction = span > 0 ? std::clamp((value_ - min_) / span, 0.0f, 1.0f) : 1.0f;
  const int filled = static_cast<int>(fraction * width);
  std::fprintf(out_, "\rRestaurando [");
  for (int i = 0; i < width; ++i) std::fputc(i < filled ? '#' : '.', out_);
  std::fprintf(out_, "] %3d %%", static_cast<int>(fraction * 100.0f));
  std::fflush(out_);
  barOpen_ = true;
}

void ProgressPrinter::interrupt() {
  if (!barOpen_) return;
  std::fputc('\n', out_);
  barOpen_ = false;
}

}  // namespace zub::cli
