// The team's workers: each job of a run at most once, job 0 always and on the
// calling thread, the others on the team's threads, a run from inside a run
// finding the team held, and the threads started once for the team's whole
// life whichever way rows are shared out on it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "case_name.h"
#include "parallel/parallel_rows.h"
#include "parallel/row_blocks.h"
#include "parallel/rows_in_order.h"

namespace zub::test {
namespace {

struct WorkersCase {
  const char* name;
  unsigned threads, workers;
};

class TeamWorkers : public ::testing::TestWithParam<WorkersCase> {};

TEST_P(TeamWorkers, RunEachJobAtMostOnceJobZeroOnTheCaller) {
  const WorkersCase& c = GetParam();
  ParallelRows team(c.threads);
  const std::thread::id caller = std::this_thread::get_id();
  for (int repeat = 0; repeat < 50; ++repeat) {
    std::vector<std::atomic<int>> runs(c.workers);
    std::atomic<bool> zeroHere{false}, othersElsewhere{true}, allOnTeam{true};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> running{0};
    ASSERT_TRUE(team.tryRunWorkers(c.workers, [&](unsigned worker) {
      running.fetch_add(1);
      runs[worker].fetch_add(1);
      // Job 0 waits for the others, so that each is run: a job that no
      // thread has started once job 0 returns is not.
      if (worker == 0)
        while (running.load() < static_cast<int>(c.workers)) std::this_thread::yield();
      const bool here = std::this_thread::get_id() == caller;
      if (worker == 0) zeroHere = here;
      if (worker != 0 && here) othersElsewhere = false;
      if (!team.onTeam()) allOnTeam = false;
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }));
    for (unsigned worker = 0; worker < c.workers; ++worker) EXPECT_EQ(runs[worker].load(), 1) << worker;
    EXPECT_TRUE(zeroHere);
    EXPECT_TRUE(othersElsewhere);
    EXPECT_TRUE(allOnTeam);
    EXPECT_LE(threads.size(), c.workers);
  }
  EXPECT_FALSE(team.onTeam()) << "the caller works for the team only while its run goes on";
  EXPECT_EQ(team.startedThreads(), c.threads > 1 ? c.threads - 1 : 0u);
}

// Back-to-back runs that return as soon as job 0 does: a thread that wakes
// for a run after it has returned never calls its job, whose captures are
// gone by then (here they are kept, marked closed, to see it).
TEST_P(TeamWorkers, NoJobRunsAfterItsRunHasReturned) {
  const WorkersCase& c = GetParam();
  std::vector<std::unique_ptr<std::atomic<bool>>> open;
  std::atomic<int> late{0};
  {
    ParallelRows team(c.threads);
    for (int repeat = 0; repeat < 2000; ++repeat) {
      std::atomic<bool>& thisRun = *open.emplace_back(std::make_unique<std::atomic<bool>>(true));
      ASSERT_TRUE(team.tryRunWorkers(c.workers, [&](unsigned) {
        if (!thisRun.load()) late.fetch_add(1);
      }));
      thisRun = false;
    }
  }
  EXPECT_EQ(late.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamWorkers,
                         ::testing::Values(WorkersCase{"CallerAlone", 1, 1}, WorkersCase{"OneOfFour", 4, 1},
                                           WorkersCase{"AllFour", 4, 4}, WorkersCase{"ThreeOfEight", 8, 3},
                                           WorkersCase{"Fifteen", 15, 15}),
                         CaseName());

TEST(TeamWorkers, ARunFromInsideAJobFindsTheTeamHeld) {
  ParallelRows team(4);
  std::atomic<int> refused{0}, asked{0};
  ASSERT_TRUE(team.tryRunWorkers(4, [&](unsigned worker) {
    if (!team.tryRunWorkers(2, [](unsigned) {})) refused.fetch_add(1);
    asked.fetch_add(1);
    if (worker == 0)
      while (asked.load() < 4) std::this_thread::yield();
  }));
  EXPECT_EQ(refused.load(), 4);
  // Free again once the run is over.
  EXPECT_TRUE(team.tryRunWorkers(2, [](unsigned) {}));
}

TEST(TeamWorkers, JobZerosFailureComesThroughOnceTheOthersReturned) {
  ParallelRows team(5);
  std::atomic<int> started{0}, returned{0};
  EXPECT_THROW(team.tryRunWorkers(5,
                                  [&](unsigned worker) {
                                    if (worker == 0) {
                                      while (started.load() < 4) std::this_thread::yield();
                                      throw std::logic_error("job 0");
                                    }
                                    started.fetch_add(1);
                                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                    returned.fetch_add(1);
                                  }),
               std::logic_error);
  EXPECT_EQ(returned.load(), 4);
  EXPECT_TRUE(team.tryRunWorkers(5, [](unsigned) {}));
}

// A job that no thread has started when job 0 returns is not run, and the
// run does not wait for a thread to wake for it.
TEST(TeamWorkers, JobsNotStartedWhenJobZeroReturnsAreNotRun) {
  ParallelRows team(8);
  for (int repeat = 0; repeat < 200; ++repeat) {
    std::vector<std::atomic<int>> runs(8);
    ASSERT_TRUE(team.tryRunWorkers(8, [&](unsigned worker) { runs[worker].fetch_add(1); }));
    EXPECT_EQ(runs[0].load(), 1);
    for (const std::atomic<int>& run : runs) EXPECT_LE(run.load(), 1);
  }
}

// Every way of sharing rows out, many times over: the team's threads are the
// only ones started.
TEST(TeamWorkers, EveryEntryRunsOnTheThreadsStartedWithTheTeam) {
  ParallelRows team(6);
  ASSERT_EQ(team.startedThreads(), 5u);
  for (int repeat = 0; repeat < 30; ++repeat) {
    std::atomic<int> rows{0};
    team.run(300, 1, [&](int first, int last) { rows.fetch_add(last - first); });
    forEachRowBlock(&team, 300, 7, [&](int first, int end, unsigned) { rows.fetch_add(end - first); });
    int reported = 0;
    runRowsInOrder(
        &team, 300, 6, [&](int, unsigned) { rows.fetch_add(1); }, [&](int) { ++reported; });
    EXPECT_EQ(rows.load(), 900);
    EXPECT_EQ(reported, 300);
  }
  EXPECT_EQ(team.startedThreads(), 5u);
}

// Only an ordered run that finds the team held starts threads, its own, and
// the team counts them.
TEST(TeamWorkers, AnOrderedRunFromInsideARunStartsItsOwnAndTheyAreCounted) {
  ParallelRows team(3);
  std::atomic<int> inner{0};
  team.run(2, 1, [&](int, int) {
    runRowsInOrder(
        &team, 10, 3, [&](int, unsigned) { inner.fetch_add(1); }, [](int) {});
  });
  EXPECT_EQ(inner.load(), 20);
  EXPECT_EQ(team.startedThreads(), 2u + 2u * 3u);
}

// Rows reported in order with the caller working beside the team, failing at
// each place: the rows before the failure are reported, no other, and the
// failure is that row's.
struct OrderedFailureCase {
  const char* name;
  unsigned workers;
  int failingRow;
};

class OrderedFailure : public ::testing::TestWithParam<OrderedFailureCase> {};

TEST_P(OrderedFailure, ReportsTheRowsBeforeItAndRethrowsIt) {
  const OrderedFailureCase& c = GetParam();
  ParallelRows team(6);
  constexpr int kRows = 64;
  for (int repeat = 0; repeat < 20; ++repeat) {
    std::vector<int> reported;
    std::vector<std::atomic<int>> runs(kRows);
    try {
      runRowsInOrder(
          &team, kRows, c.workers,
          [&](int row, unsigned) {
            runs[static_cast<std::size_t>(row)].fetch_add(1);
            if (row >= c.failingRow && row % 2 == c.failingRow % 2)
              throw std::runtime_error("row " + std::to_string(row));
          },
          [&](int row) { reported.push_back(row); });
      ADD_FAILURE() << "no failure came through";
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), "row " + std::to_string(c.failingRow));
    }
    ASSERT_EQ(reported.size(), static_cast<std::size_t>(c.failingRow));
    for (int row = 0; row < c.failingRow; ++row) {
      EXPECT_EQ(reported[static_cast<std::size_t>(row)], row);
      EXPECT_EQ(runs[static_cast<std::size_t>(row)].load(), 1) << row;
    }
    for (const std::atomic<int>& run : runs) EXPECT_LE(run.load(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, OrderedFailure,
                         ::testing::Values(OrderedFailureCase{"FirstRowTwoWorkers", 2, 0},
                                           OrderedFailureCase{"FirstRowSixWorkers", 6, 0},
                                           OrderedFailureCase{"SecondRow", 6, 1},
                                           OrderedFailureCase{"Middle", 6, 31},
                                           OrderedFailureCase{"LastRow", 6, 63},
                                           OrderedFailureCase{"LastRowTwoWorkers", 2, 63}),
                         CaseName());

}  // namespace
}  // namespace zub::test
