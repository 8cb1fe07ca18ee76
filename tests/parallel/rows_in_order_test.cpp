// The threads that run the rows in order: the team's, kept from one run to
// the next, and a run that finds the team held (by another thread, or from
// inside a row) still runs every row once and reports them in order.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "parallel/parallel_rows.h"
#include "parallel/rows_in_order.h"

namespace zub::test {
namespace {

// The team every run here is given, made once as a program makes its own.
ParallelRows& team() {
  static ParallelRows six(6);
  return six;
}

// One run's rows: each row's value, the order rowDone saw them in, whether
// every rowDone ran on the calling thread and whether every row ran on a kept
// thread (one of the team's, or the caller working for the team).
struct RowRun {
  std::vector<int> values;
  std::vector<int> reported;
  bool reportedHere = true;
  bool allOnKeptThreads = true;
};

RowRun runRows(int rows, unsigned workers, const std::function<void(int)>& extra = [](int) {}) {
  RowRun run;
  run.values.assign(static_cast<std::size_t>(rows), -1);
  std::atomic<bool> allKept{true};
  const std::thread::id caller = std::this_thread::get_id();
  runRowsInOrder(
      &team(), rows, workers,
      [&](int row, unsigned) {
        if (!team().onTeam()) allKept = false;
        extra(row);
        run.values[static_cast<std::size_t>(row)] = row * row;
      },
      [&](int row) {
        run.reported.push_back(row);
        if (std::this_thread::get_id() != caller) run.reportedHere = false;
      });
  run.allOnKeptThreads = allKept;
  return run;
}

void expectWhole(const RowRun& run, int rows) {
  ASSERT_EQ(run.values.size(), static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    EXPECT_EQ(run.values[static_cast<std::size_t>(row)], row * row) << row;
  }
  std::vector<int> inOrder(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) inOrder[static_cast<std::size_t>(row)] = row;
  EXPECT_EQ(run.reported, inOrder);
  EXPECT_TRUE(run.reportedHere);
}

TEST(RowThreads, AreKeptFromOneRunToTheNext) {
  const RowRun first = runRows(50, 5);
  expectWhole(first, 50);
  EXPECT_TRUE(first.allOnKeptThreads);
  const unsigned kept = team().startedThreads();
  EXPECT_GE(kept, 5u);
  for (int n = 0; n < 20; ++n) {
    const RowRun again = runRows(50, 5);
    expectWhole(again, 50);
    EXPECT_TRUE(again.allOnKeptThreads);
  }
  EXPECT_EQ(team().startedThreads(), kept) << "later runs started no threads";
  EXPECT_FALSE(team().onTeam());
}

TEST(RowThreads, ARunFromInsideARowStartsThreadsOfItsOwn) {
  std::vector<RowRun> inner(12);
  const RowRun outer = runRows(12, 3, [&](int row) { inner[static_cast<std::size_t>(row)] = runRows(30, 4); });
  expectWhole(outer, 12);
  for (const RowRun& run : inner) {
    expectWhole(run, 30);
    EXPECT_FALSE(run.allOnKeptThreads);
  }
}

TEST(RowThreads, TwoRunsAtOnceFromTwoThreadsBothFinish) {
  RowRun a, b;
  for (int n = 0; n < 10; ++n) {
    std::thread other([&] { b = runRows(200, 4); });
    a = runRows(200, 6);
    other.join();
    expectWhole(a, 200);
    expectWhole(b, 200);
  }
}

// A run ended early, by a failing row or by a rowDone that throws, lets the
// kept threads go: the next run has them again.
TEST(RowThreads, ARunEndedEarlyGivesTheThreadsBack) {
  std::vector<int> reported;
  EXPECT_THROW(runRowsInOrder(
                   &team(), 40, 4,
                   [](int row, unsigned) {
                     if (row == 9) throw std::runtime_error("row 9");
                   },
                   [&](int row) { reported.push_back(row); }),
               std::runtime_error);
  EXPECT_EQ(reported.size(), 9u);
  EXPECT_THROW(runRowsInOrder(
                   &team(), 40, 4, [](int, unsigned) {},
                   [](int row) {
                     if (row == 3) throw std::logic_error("stop");
                   }),
               std::logic_error);
  const RowRun next = runRows(40, 4);
  expectWhole(next, 40);
  EXPECT_TRUE(next.allOnKeptThreads);
}

}  // namespace
}  // namespace zub::test
