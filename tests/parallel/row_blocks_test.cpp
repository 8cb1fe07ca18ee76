// Rows spread over threads in blocks: every row once, the workers named within
// range, and the failure of the lowest failing block passed on.
#include "parallel/row_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "parallel/parallel_rows.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Checks how forEachRowBlock cuts rows into blocks and how many workers rowBlockWorkers grants for
// them. The expected worker count of a case serves twice: against rowBlockWorkers itself, and as
// the bound on the worker numbers the body is given. Bodies may run on several threads, so they
// only set atomics, which are read after the call returns.
struct BlockCase {
  const char* name;
  int rows, blockRows;
  unsigned threads, workers;
};

class RowBlocksTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(RowBlocksTest, EveryRowOnceInBlocksOfAtMostTheSize) {
  const BlockCase& c = GetParam();
  // The count is limited by blocks as well as threads: 20 rows in blocks of 8 make 3 blocks, so 16
  // threads give 3 workers. No rows or zero threads still give 1, the caller.
  EXPECT_EQ(rowBlockWorkers(c.rows, c.blockRows, c.threads), c.workers);
  ParallelRows team(c.threads);
  std::vector<std::atomic<int>> visits(static_cast<std::size_t>(c.rows));
  std::atomic<bool> badBlock{false}, badWorker{false};
  forEachRowBlock(&team, c.rows, c.blockRows, [&](int first, int end, unsigned worker) {
    // Blocks start at multiples of the block size and only the last may be short: 100 rows by 8
    // end with the block from 96 to 100.
    if (first % c.blockRows != 0 || end <= first || end - first > c.blockRows || end > c.rows)
      badBlock = true;
    if (worker >= c.workers) badWorker = true;
    for (int r = first; r < end; ++r) ++visits[static_cast<std::size_t>(r)];
  });
  EXPECT_FALSE(badBlock);
  EXPECT_FALSE(badWorker);
  for (int r = 0; r < c.rows; ++r) EXPECT_EQ(visits[static_cast<std::size_t>(r)], 1) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Blocks, RowBlocksTest,
                         ::testing::Values(BlockCase{"NoRows", 0, 8, 4, 1}, BlockCase{"OneRow", 1, 8, 4, 1},
                                           BlockCase{"OneBlockStaysOnTheCaller", 8, 8, 4, 1},
                                           BlockCase{"CallerAlone", 100, 8, 1, 1},
                                           BlockCase{"ZeroMeansTheCaller", 100, 8, 0, 1},
                                           BlockCase{"SevenThreads", 100, 8, 7, 7},
                                           BlockCase{"NoMoreThreadsThanBlocks", 20, 8, 16, 3},
                                           BlockCase{"RowByRow", 37, 1, 5, 5}),
                         test::CaseName());

TEST(RowBlocks, LowestFailingBlockIsRethrown) {
  // With four threads block 70 may fail before block 30 does, yet 30 must be the one passed on,
  // just as on the caller alone.
  for (unsigned threads : {1u, 4u}) {
    ParallelRows team(threads);
    try {
      forEachRowBlock(&team, 100, 10, [](int first, int, unsigned) {
        if (first == 30 || first == 70) throw std::runtime_error("block " + std::to_string(first));
      });
      // Unlike FAIL, this does not leave the test, so the other thread count is still tried.
      ADD_FAILURE() << "no failure with " << threads << " threads";
    } catch (const std::runtime_error& failure) {
      EXPECT_STREQ(failure.what(), "block 30") << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace zub::test
