// A study's progress across its runs: one line redrawn in place on a
// terminal, with the runs done, the share and the times; nothing elsewhere.
#include "cli/study_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "case_name.h"
#include "memory_output.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using cli::StudyProgress;
using test::PrintTo;

// A progress line written into memory, with a clock the test moves by hand.
class Shown {
 public:
  // The clock handed over reads `now` at each call, so a test moves time by adding to it.
  explicit Shown(bool terminal) : progress(output_.file(), terminal, [this] { return now; }) {}

  std::string text() { return output_.text(); }

  std::chrono::steady_clock::time_point now{};

 private:
  // Declared before `progress`, which takes its file while being built and must be destroyed
  // first.
  MemoryOutput output_;

 public:
  StudyProgress progress;
};

struct LineCase {
  const char* name;
  std::uint64_t runs, done;
  // The part done of the run still going, counted on top of `done`.
  double share;
  std::chrono::seconds elapsed;
  const char* line;
};

class StudyProgressLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StudyProgressLine, SaysHowFarAndHowLong) {
  const LineCase& c = GetParam();
  Shown shown(true);
  shown.progress.start(c.runs);
  shown.now += c.elapsed;
  shown.progress.update(c.done, c.share);
  EXPECT_EQ(shown.progress.lineText(), c.line);
  // One "\r" and one line: start() has drawn nothing by itself.
  EXPECT_EQ(shown.text(), std::string("\r") + c.line);
}

// In HalfwayThroughARun, 1.5 of 4 runs is 37.5 %, cut down to 37, and 7.5 of the 20 cells, cut
// down to 7; 15 s for 1.5 runs leaves 25 s for the other 2.5. With nothing done there is no pace
// to reckon from, hence "-:--".
const LineCase lineCases[] = {
    {"AtTheStart", 350, 0, 0.0, 0s, "Estudio [                    ]  0 % 0/350 0:00 / -:--"},
    {"AQuarter", 8, 2, 0.0, 30s, "Estudio [#####               ] 25 % 2/8 0:30 / 1:30"},
    {"HalfwayThroughARun", 4, 1, 0.5, 15s, "Estudio [#######             ] 37 % 1/4 0:15 / 0:25"},
    {"Done", 3, 3, 0.0, 3725s, "Estudio [####################]100 % 3/3 1:02:05 / 0:00"},
};
INSTANTIATE_TEST_SUITE_P(Lines, StudyProgressLine, ::testing::ValuesIn(lineCases), CaseName());

TEST(StudyProgressOutput, IsDrawnOnlyWhenItChangesAndEndsItsLine) {
  Shown shown(true);
  shown.progress.start(4);
  shown.progress.update(0, 0.0);
  // The same line again, so nothing is drawn.
  shown.progress.update(0, 0.0);
  shown.now += 10s;
  shown.progress.update(2, 0.0);
  shown.progress.end();
  // A second end() adds no second newline.
  shown.progress.end();
  EXPECT_EQ(shown.text(),
            "\rEstudio [                    ]  0 % 0/4 0:00 / -:--"
            "\rEstudio [##########          ] 50 % 2/4 0:10 / 0:10\n");
}

TEST(StudyProgressOutput, SaysNothingOffATerminal) {
  Shown shown(false);
  shown.progress.start(4);
  shown.progress.update(1, 0.5);
  shown.progress.update(4, 0.0);
  shown.progress.end();
  EXPECT_EQ(shown.text(), "");
}

}  // namespace
}  // namespace zub::test
