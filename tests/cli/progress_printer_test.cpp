// The restoration's progress as the command-line tool prints it: one line
// redrawn in place on a terminal, with the bar, the percentage and the times;
// one line per tenth anywhere else.
#include "cli/progress_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "case_name.h"
#include "memory_output.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using cli::ProgressPrinter;
using test::PrintTo;

// A printer writing into memory, with a clock the test moves by hand.
class Printed {
 public:
  explicit Printed(bool terminal) : printer(output_.file(), terminal, [this] { return now; }) {}

  // What has been written so far.
  std::string text() { return output_.text(); }
  // A run of `rows` rows of blocks starts, as the restoration starts it.
  void start(float rows) {
    printer.setVisible(true);
    printer.setMin(0);
    printer.setMax(rows);
    printer.setValue(0);
  }

  std::chrono::steady_clock::time_point now{};

 private:
  MemoryOutput output_;

 public:
  ProgressPrinter printer;
};

struct BarCase {
  const char* name;
  float rows, done;
  std::chrono::milliseconds elapsed;
  const char* line;  // the line drawn last, after its "\r"
};

class TerminalBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(TerminalBar, DrawsTheBarThePercentageAndBothTimes) {
  const BarCase& c = GetParam();
  Printed out(true);
  out.start(c.rows);
  out.now += c.elapsed;
  out.printer.setValue(c.done);
  const std::string text = out.text();
  const std::string expected = std::string("\r") + c.line;
  ASSERT_GE(text.size(), expected.size()) << text;
  EXPECT_EQ(text.substr(text.rfind('\r')), expected + (c.done >= c.rows ? "\n" : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TerminalBar,
    ::testing::Values(
        // 2.1 s for 47 %: 2.37 s to go, shown rounded up; the time taken rounded down.
        BarCase{"NearlyHalfWay", 100, 47, 2100ms, "Restaurando [#########           ] 47 % 0:02 / 0:03"},
        BarCase{"NothingDoneYet", 750, 0, 0ms, "Restaurando [                    ]  0 % 0:00 / -:--"},
        BarCase{"OneRowOfMany", 750, 1, 90ms, "Restaurando [                    ]  0 % 0:00 / 1:08"},
        // 3 of 10 is 30 % and six marks, not a hair less.
        BarCase{"ThreeTenths", 10, 3, 3000ms, "Restaurando [######              ] 30 % 0:03 / 0:07"},
        BarCase{"AllDoneEndsTheLine", 12, 12, 5400ms, "Restaurando [####################]100 % 0:05 / 0:00"},
        BarCase{"BeyondAnHour", 8, 4, 3725000ms, "Restaurando [##########          ] 50 % 1:02:05 / 1:02:05"}),
    test::CaseName());

TEST(TerminalBarRedraws, OnlyWhenTheTextChangesAndOverTheWholeOldLine) {
  Printed out(true);
  out.start(1000);
  out.printer.setValue(1);
  const std::size_t first = out.text().size();
  out.printer.setValue(2);  // still 0 %, 0:00 taken and 0:00 to go: nothing drawn
  out.printer.setValue(3);
  EXPECT_EQ(out.text().size(), first);
  out.now += 3600s;
  out.printer.setValue(500);  // an hour taken, an hour to go
  const std::size_t drawn = out.text().size();
  out.printer.setValue(900);  // 6:40 to go is shorter than 1:00:00: spaces cover the rest
  const std::string text = out.text();
  EXPECT_EQ(text.substr(drawn), "\rRestaurando [##################  ] 90 % 1:00:00 / 6:40   ");
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(TerminalBarRedraws, AMessageStartsOnANewLineAndTheNextRunOnItsOwnLine) {
  Printed out(true);
  out.start(4);
  out.printer.setValue(1);
  out.printer.interrupt();
  out.printer.interrupt();  // nothing more: the line is already ended
  std::string text = out.text();
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  out.now += 10s;
  out.start(4);  // the clock starts again with the bar
  out.printer.setValue(2);
  text = out.text();
  EXPECT_EQ(text.substr(text.rfind('\r')), "\rRestaurando [##########          ] 50 % 0:00 / 0:00");
}

TEST(LogLines, OneLinePerTenthWithoutTimes) {
  Printed out(false);
  out.start(30);
  for (int row = 1; row <= 30; ++row) {
    out.now += 1s;
    out.printer.setValue(static_cast<float>(row));
  }
  std::string expected;
  for (int tenth = 0; tenth <= 10; ++tenth) expected += "Restaurando: " + std::to_string(10 * tenth) + " %\n";
  EXPECT_EQ(out.text(), expected);
}

TEST(LogLines, NothingWhileTheBarIsHidden) {
  for (bool terminal : {false, true}) {
    Printed out(terminal);
    out.printer.setMax(10);
    out.printer.setValue(5);
    EXPECT_EQ(out.printer.value(), 5.0f);
    EXPECT_EQ(out.text(), "") << terminal;
  }
}

TEST(ClockText, MinutesAndSecondsThenHours) {
  EXPECT_EQ(cli::clockText(0), "0:00");
  EXPECT_EQ(cli::clockText(59), "0:59");
  EXPECT_EQ(cli::clockText(61), "1:01");
  EXPECT_EQ(cli::clockText(3599), "59:59");
  EXPECT_EQ(cli::clockText(3600), "1:00:00");
  EXPECT_EQ(cli::clockText(36061), "10:01:01");
}

}  // namespace
}  // namespace zub::test
