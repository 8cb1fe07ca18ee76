#include "progress_printer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace zub::cli {
namespace {

constexpr int barWidth = 20;

}  // namespace

std::string clockText(long long seconds) {
  char text[32];
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  return text;
}

ProgressPrinter::ProgressPrinter(std::FILE* out)
    : ProgressPrinter(out, ::isatty(::fileno(out)) == 1) {}

void ProgressPrinter::setVisible(bool visible) {
  visible_ = visible;
  if (!visible) return;
  tenthsShown_ = -1;
  lastBar_.clear();
  start_ = clock_();
}

// The share of the work done, between 0 and 1; an empty range counts as done.
double ProgressPrinter::done() const {
  const double span = static_cast<double>(max_) - min_;
  if (!(span > 0)) return 1.0;
  return std::clamp((static_cast<double>(value_) - min_) / span, 0.0, 1.0);
}

// How many of `whole` parts are done, rounded down. The work done is
// multiplied before it is divided, so 47 rows of 100 are 47 %, not 46.
int ProgressPrinter::partsDone(int whole) const {
  const double span = static_cast<double>(max_) - min_;
  if (!(span > 0)) return whole;
  const double units = std::clamp(static_cast<double>(value_) - min_, 0.0, span);
  return std::min(whole, static_cast<int>(std::floor(units * whole / span)));
}

void ProgressPrinter::setValue(float value) {
  value_ = value;
  if (!visible_) return;
  if (terminal_) {
    drawBar();
    if (done() >= 1.0) interrupt();
    return;
  }
  const int tenths = partsDone(10);
  if (tenths > tenthsShown_) {
    tenthsShown_ = tenths;
    std::fprintf(out_, "Restaurando: %d %%\n", tenths * 10);
    std::fflush(out_);
  }
}

// The time still to go is guessed from the pace so far, and is unknown before
// any work is done. It is rounded up, so that the line never says 0:00 while
// work is left (less a hair, so that 3 s for 3 rows of 10 is 0:07 to go).
std::string ProgressPrinter::barText() const {
  const double elapsed = std::max(0.0, std::chrono::duration<double>(clock_() - start_).count());
  std::string bar = "Restaurando [";
  const int filled = partsDone(barWidth);
  bar.append(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(barWidth - filled), ' ');
  char percent[16];
  std::snprintf(percent, sizeof percent, "]%3d %% ", partsDone(100));
  bar += percent;
  bar += clockText(static_cast<long long>(elapsed));
  bar += " / ";
  const double span = static_cast<double>(max_) - min_;
  const double units = span > 0 ? std::clamp(static_cast<double>(value_) - min_, 0.0, span) : 1.0;
  const double left = span > 0 ? span - units : 0.0;
  bar += units > 0 ? clockText(static_cast<long long>(std::ceil(elapsed * left / units - 1e-9)))
                   : std::string("-:--");
  return bar;
}

// Drawn only when the text changes: a row of blocks can take less time than a
// terminal needs to draw the line.
void ProgressPrinter::drawBar() {
  std::string bar = barText();
  if (barOpen_ && bar == lastBar_) return;
  const std::size_t shown = bar.size();
  // Spaces over what a longer line before left on the screen.
  if (barOpen_ && lastBar_.size() > shown) bar.append(lastBar_.size() - shown, ' ');
  std::fprintf(out_, "\r%s", bar.c_str());
  std::fflush(out_);
  bar.resize(shown);
  lastBar_ = std::move(bar);
  barOpen_ = true;
}

void ProgressPrinter::interrupt() {
  if (!barOpen_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  barOpen_ = false;
}

}  // namespace zub::cli
