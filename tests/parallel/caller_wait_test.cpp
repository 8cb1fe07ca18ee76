// Rows in order for a calling thread that keeps answering while it waits: it
// is called back on its own thread while a row of another thread is not done,
// every row still runs once and is reported in order, and a callback that
// throws ends the run as a throwing rowDone does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "case_name.h"
#include "parallel/parallel_rows.h"
#include "parallel/rows_in_order.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using test::PrintTo;

ParallelRows& team() {
  static ParallelRows four(4);
  return four;
}

// Runs `inside` from a row of a run that holds the team.
void withTheTeamHeld(const std::function<void()>& inside) {
  runRowsInOrder(&team(), 1, 2, [&](int, unsigned) { inside(); }, [](int) {});
}

// A run whose last row, on any thread but the caller's, waits until the
// caller's callback has been called `releaseAfter` times.
struct WaitedRun {
  std::vector<int> values;
  std::vector<int> reported;
  std::atomic<int> waited{0};
  std::atomic<bool> released{false};
  std::atomic<bool> lastRowElsewhere{false};
  bool calledElsewhere = false;
  bool reportedElsewhere = false;
};

void runWaited(WaitedRun& run, int rows, unsigned workers, int releaseAfter, bool throwOnRelease) {
  run.values.assign(static_cast<std::size_t>(rows), -1);
  const std::thread::id caller = std::this_thread::get_id();
  CallerWait wait{1ms, [&] {
                    if (std::this_thread::get_id() != caller) run.calledElsewhere = true;
                    // Counted only while the last row waits: on a loaded machine
                    // the caller may also be called back while earlier rows are
                    // slow, and a release then would end the run before the
                    // last row has started.
                    if (!run.lastRowElsewhere) return;
                    if (++run.waited < releaseAfter) return;
                    run.released = true;
                    if (throwOnRelease) throw std::runtime_error("parado");
                  }};
  runRowsInOrder(
      &team(), rows, workers,
      [&](int row, unsigned) {
        if (row == rows - 1 && std::this_thread::get_id() != caller) {
          run.lastRowElsewhere = true;
          while (!run.released) std::this_thread::sleep_for(1ms);
        }
        run.values[static_cast<std::size_t>(row)] = row * row;
      },
      [&](int row) {
        if (std::this_thread::get_id() != caller) run.reportedElsewhere = true;
        run.reported.push_back(row);
      },
      wait);
}

struct WaitCase {
  const char* name;
  int rows;
  unsigned workers;
  bool insideAPass;  // the team held by an outer pass: the run has threads of its own
};

class CallerWaiting : public ::testing::TestWithParam<WaitCase> {};

TEST_P(CallerWaiting, IsCalledOnTheCallingThreadAndEveryRowIsReportedInOrder) {
  const WaitCase& c = GetParam();
  WaitedRun run;
  if (c.insideAPass) {
    withTheTeamHeld([&] { runWaited(run, c.rows, c.workers, 3, false); });
  } else {
    runWaited(run, c.rows, c.workers, 3, false);
  }
  std::vector<int> inOrder;
  for (int row = 0; row < c.rows; ++row) {
    inOrder.push_back(row);
    EXPECT_EQ(run.values[static_cast<std::size_t>(row)], row * row) << row;
  }
  EXPECT_EQ(run.reported, inOrder);
  EXPECT_FALSE(run.calledElsewhere);
  EXPECT_FALSE(run.reportedElsewhere);
  if (run.lastRowElsewhere) {
    EXPECT_GE(run.waited.load(), 3) << "the row waited for the caller's callback";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CallerWaiting,
                         ::testing::Values(WaitCase{"OnTheTeam", 12, 4, false},
                                           WaitCase{"OnTwoOfTheTeam", 5, 2, false},
                                           WaitCase{"OnThreadsOfItsOwn", 12, 3, true},
                                           WaitCase{"OneRowOnThreadsOfItsOwn", 1, 2, true}),
                         test::CaseName());

// The team held: the caller only reports, so it waits for the last row and
// its callback's failure ends the run; that row is not reported.
TEST(CallerWaiting, ACallbackThatThrowsEndsTheRun) {
  WaitedRun run;
  bool thrown = false;
  withTheTeamHeld([&] {
    try {
      runWaited(run, 6, 3, 2, true);
    } catch (const std::runtime_error&) {
      thrown = true;
    }
  });
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(run.lastRowElsewhere);
  EXPECT_GE(run.waited.load(), 2);
  EXPECT_LE(run.reported.size(), 5u);
  for (std::size_t i = 0; i < run.reported.size(); ++i) EXPECT_EQ(run.reported[i], static_cast<int>(i));
}

}  // namespace
}  // namespace zub::test
