/*
 * Turns the runs finished and the share of the current one into a text line that a terminal
 * redraws in place. start() sets the total and the clock that lineText() measures by, so it
 * precedes update(), which draws, and end(), which closes the line.
 */
#include "study_progress.h"

#include <algorithm>
#include <cmath>

#include "progress_printer.h"

namespace zub::cli {
namespace {

constexpr int barWidth = 20;

}  // namespace

void StudyProgress::start(std::uint64_t runs) {
  runs_ = runs;
  done_ = 0;
  share_ = 0;
  start_ = clock_();
  lastLine_.clear();
}

// The time still to go is guessed from the pace so far, unknown before any
// work is done, and rounded up, as the restoration's bar has it.
std::string StudyProgress::lineText() const {
  const double whole = static_cast<double>(runs_);
  // With 2 of 10 runs done and a share of 0.5, units is 2.5: 5 of 20 cells, 25 %, and 90 s left
  // after 30 s. Zero runs count as complete, avoiding a division by zero.
  const double units = runs_ == 0 ? 1.0 : std::clamp(static_cast<double>(done_) + share_, 0.0, whole);
  const double done = runs_ == 0 ? 1.0 : units / whole;
  const double elapsed = std::max(0.0, std::chrono::duration<double>(clock_() - start_).count());
  std::string line = "Estudio [";
  const int filled = std::min(barWidth, static_cast<int>(std::floor(done * barWidth)));
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(barWidth - filled), ' ');
  char counts[96];
  std::snprintf(counts, sizeof counts, "]%3d %% %llu/%llu ", std::min(100, static_cast<int>(std::floor(done * 100))),
                static_cast<unsigned long long>(done_), static_cast<unsigned long long>(runs_));
  line += counts;
  line += clockText(static_cast<long long>(elapsed));
  line += " / ";
  const double left = runs_ == 0 ? 0.0 : whole - units;
  line += units > 0 ? clockText(static_cast<long long>(std::ceil(elapsed * left / units - 1e-9))) : std::string("-:--");
  return line;
}

void StudyProgress::update(std::uint64_t done, double share) {
  done_ = done;
  share_ = std::clamp(share, 0.0, 1.0);
  if (!terminal_) return;
  std::string line = lineText();
  if (open_ && line == lastLine_) return;
  const std::size_t shown = line.size();
  // Spaces cover the tail of a longer previous line, which "\r" alone would leave visible.
  if (open_ && lastLine_.size() > shown) line.append(lastLine_.size() - shown, ' ');
  std::fprintf(out_, "\r%s", line.c_str());
  std::fflush(out_);
  // The padding is dropped so the next comparison sees only the text.
  line.resize(shown);
  lastLine_ = std::move(line);
  open_ = true;
}

void StudyProgress::end() {
  // Without a drawn line, or on a second call, no newline is printed.
  if (!open_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  open_ = false;
}

}  // namespace zub::cli
