// The team that shares out the rows of a pass: every row once, the failure of
// the lowest range, and passes that cannot have the team run on their caller.
#include "parallel/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Hands ParallelRows::run and forRowRanges bodies that record the ranges they receive, then checks
// the record once the call has returned. The table of cases feeds one parameterized test; the
// plain tests after it build their own teams and cover failures, nested passes, two callers at
// once and a null team. Ranges may arrive on several threads together, so the bodies given to a
// team count in atomics or under a lock.
struct PassCase {
  const char* name;
  unsigned threads;
  int count;
  int minimumRows;
};

class Pass : public ::testing::TestWithParam<PassCase> {};

TEST_P(Pass, RunsEveryRowOnceInRangesNoShorterThanAsked) {
  const PassCase& c = GetParam();
  ParallelRows team(c.threads);
  // A count of -3 cast straight to size_t would ask for an enormous vector; held at 0 it gives an
  // empty one.
  std::vector<std::atomic<int>> runs(static_cast<std::size_t>(std::max(c.count, 0)));
  std::mutex mutex;
  std::vector<std::pair<int, int>> ranges;
  team.run(c.count, c.minimumRows, [&](int first, int last) {
    {
      // Held only for the append, so the row loops of different ranges can still overlap.
      std::lock_guard lock(mutex);
      ranges.emplace_back(first, last);
    }
    for (int row = first; row < last; ++row) runs[static_cast<std::size_t>(row)].fetch_add(1);
  });
  for (int row = 0; row < c.count; ++row) EXPECT_EQ(runs[static_cast<std::size_t>(row)].load(), 1) << row;
  if (c.count <= 0) {
    EXPECT_TRUE(ranges.empty());
    return;
  }
  for (const auto& [first, last] : ranges) {
    EXPECT_LT(first, last);
    // A lone range may be shorter than the minimum: 5 rows with a minimum of 8 can only come as
    // one range of 5, while 16 rows may split into two of 8.
    if (ranges.size() > 1) {
      EXPECT_GE(last - first, c.minimumRows);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pass,
    ::testing::Values(PassCase{"NoRows", 4, 0, 1}, PassCase{"NegativeCount", 4, -3, 1},
                      PassCase{"OneRow", 4, 1, 1}, PassCase{"CallerAlone", 1, 100, 1},
                      PassCase{"NoThreadsAsked", 0, 100, 1}, PassCase{"FewerRowsThanTheMinimum", 8, 5, 8},
                      PassCase{"JustTwoRanges", 8, 16, 8}, PassCase{"MoreThreadsThanRows", 16, 7, 1},
                      PassCase{"ZeroMinimum", 3, 50, 0}, PassCase{"UnevenRanges", 3, 1001, 7},
                      PassCase{"ManyRows", 15, 3000, 4}),
    test::CaseName());

TEST(ParallelRows, RethrowsTheLowestFailingRangeOnceEveryOtherRangeRan) {
  ParallelRows team(4);
  std::atomic<int> rowsRun{0};
  try {
    team.run(400, 1, [&](int first, int last) {
      // Counted before the throw, so the failing ranges, those starting at 100, 125 and on to 375,
      // still add their rows to the 400 expected below.
      rowsRun.fetch_add(last - first);
      if (first >= 100) throw std::runtime_error("range " + std::to_string(first));
    });
    FAIL() << "no failure came through";
  } catch (const std::runtime_error& failure) {
    // 16 ranges of 25 rows: the fifth starts at row 100.
    EXPECT_STREQ(failure.what(), "range 100");
  }
  EXPECT_EQ(rowsRun.load(), 400);
  // The team still works after a failure.
  std::atomic<int> again{0};
  team.run(400, 1, [&](int first, int last) { again.fetch_add(last - first); });
  EXPECT_EQ(again.load(), 400);
}

TEST(ParallelRows, FailureOfAPassOnTheCallerAloneComesThroughAsItIs) {
  ParallelRows team(1);
  EXPECT_THROW(team.run(10, 1, [](int, int) { throw std::out_of_range("fuera"); }), std::out_of_range);
}

TEST(ParallelRows, APassStartedFromABodyRunsOnThatThreadAlone) {
  ParallelRows team(4);
  std::atomic<int> inner{0};
  team.run(64, 1, [&](int first, int last) {
    const auto here = std::this_thread::get_id();
    // The inner pass numbers its rows from 0 again, so only lengths are added up: over the outer
    // ranges they come to 64.
    team.run(last - first, 1, [&](int a, int b) {
      EXPECT_EQ(std::this_thread::get_id(), here);
      inner.fetch_add(b - a);
    });
  });
  EXPECT_EQ(inner.load(), 64);
}

// Passes from two threads at once each finish whole; many short passes in a
// row leave no range of one pass to the body of another.
TEST(ParallelRows, PassesFromTwoThreadsAndManyShortPassesAllFinishWhole) {
  ParallelRows team(6);
  const auto passes = [&team](int repeats, std::atomic<long long>& total) {
    for (int i = 0; i < repeats; ++i) {
      std::atomic<long long> sum{0};
      team.run(97, 1, [&](int first, int last) {
        for (int row = first; row < last; ++row) sum.fetch_add(row);
      });
      // Rows 0 to 96 sum to 97 * 96 / 2 = 4656; a pass scores 1 only on that sum, so a total of
      // 500 means that no pass came out short or over.
      total.fetch_add(sum.load() == 97 * 96 / 2 ? 1 : 0);
    }
  };
  std::atomic<long long> first{0}, second{0};
  std::thread other([&] { passes(500, second); });
  passes(500, first);
  other.join();
  EXPECT_EQ(first.load(), 500);
  EXPECT_EQ(second.load(), 500);
}

TEST(ParallelRows, WithoutATeamThePassIsOneCallOnThisThread) {
  std::vector<std::pair<int, int>> ranges;
  // With no team the body runs on this thread, so the plain vector needs no lock.
  forRowRanges(nullptr, 37, 1, [&](int first, int last) { ranges.emplace_back(first, last); });
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 37}}));
  ranges.clear();
  forRowRanges(nullptr, 0, 1, [&](int first, int last) { ranges.emplace_back(first, last); });
  EXPECT_TRUE(ranges.empty());
}

}  // namespace
}  // namespace zub::test
