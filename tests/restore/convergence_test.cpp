// The convergence record: totals of two scripted block runs worked out by
// hand, the same record for any number of threads and equal to the blocks'
// own runs added up, pictures unchanged by keeping it, and its arithmetic.
#include "restore/convergence.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "program_pool.h"
#include "restore/algoritmo_genetico.h"
#include "restore/block_grid.h"
#include "restore/reference/fitness.h"
#include "restore/inicbloques.h"
#include "hand_worked_runs.h"
#include "restore_fixtures.h"
#include "transforms/gray_conversion.h"

namespace zub::test {
namespace {

using test::PrintTo;

using test::ScriptedDraws;

// ---- Two block runs worked out by hand (hand_worked_runs.h) -------------------

std::int32_t scoreAt44(const GrayImage& picture, const GrayImage& surround) {
  // Only the block at (4, 4) is taken from `picture`; everything around it comes from `surround`,
  // so a seed is scored as it would be inside the reference.
  return toFitness(FitnesTotal(4, 4, 4, 4, test::blockOf(picture, 4, 4), 1.0f, 1.0f, surround, 12, 12));
}

TEST_F(HandWorkedRuns, TheFitnessValuesTheTotalsAreMadeOf) {
  const GrayImage surround = test::flatPicture(12, 12, 10);
  EXPECT_EQ(scoreAt44(surround, surround), 0);
  EXPECT_EQ(scoreAt44(flat0, surround), 560);
  EXPECT_EQ(scoreAt44(flat30, surround), 1160);
  // Here d = 245, and its half, 122.5, goes to the even 122. With T = 1 the listed scores fit H(d)
  // = 2d - 1, so this is 20 * 489 + 20 * 243 = 14640; rounding up to 123 would give 14680.
  EXPECT_EQ(scoreAt44(test::flatPicture(12, 12, 255), surround), 14640);
  EXPECT_EQ(scoreAt44(topSeed, surround), 542);
  EXPECT_EQ(scoreAt44(bottomSeed, surround), 542);
}

TEST_F(HandWorkedRuns, OneBlockGivesItsSeedsLowestAndTotalAtEveryPoint) {
  ConvergenceTally tally(kG, kN);
  run(referenceA, topSeed, bottomSeed, &tally);
  const ConvergenceRecord& r = tally.record();
  EXPECT_EQ(r.blocks, 1);
  EXPECT_EQ(r.population, 5);
  // Seeds stand in population order, not by rank: the reference's own block, then seed B, then
  // seed C.
  EXPECT_EQ(r.seeds, (std::array<std::int64_t, 3>{560, 542, 542}));
  // There are kG + 1 points: the first sort, then one after each generation.
  EXPECT_EQ(r.best, (std::vector<std::int64_t>{542, 0, 0}));
  EXPECT_EQ(r.total, (std::vector<std::int64_t>{30924, 2186, 1626}));
  EXPECT_DOUBLE_EQ(r.mean(0), 30924.0 / 5);
}

TEST_F(HandWorkedRuns, TwoBlocksAddUp) {
  ConvergenceTally tally(kG, kN);
  run(referenceA, topSeed, bottomSeed, &tally);
  run(referenceB, flat30, flat0, &tally);
  const ConvergenceRecord& r = tally.record();
  EXPECT_EQ(r.blocks, 2);
  // Seeds add up position by position: 560 + 0, 542 + 1160, 542 + 560.
  EXPECT_EQ(r.seeds, (std::array<std::int64_t, 3>{560, 1702, 1102}));
  EXPECT_EQ(r.best, (std::vector<std::int64_t>{542, 0, 0}));
  EXPECT_EQ(r.total, (std::vector<std::int64_t>{61924, 4448, 2168}));
  // The mean is per individual, so the divisor is blocks times population: 61924 / (2 * 5).
  EXPECT_DOUBLE_EQ(r.mean(0), 6192.4);
  EXPECT_DOUBLE_EQ(r.mean(1), 444.8);
  EXPECT_DOUBLE_EQ(r.mean(2), 216.8);
}

// Each run builds its own script and workspace, so both sides of a comparison get identical draws.
// `run` also checks that the script is used up, so keeping a tally may not take or skip a draw.
TEST_F(HandWorkedRuns, KeepingTheRecordChangesNoBlock) {
  ConvergenceTally tally(kG, kN);
  EXPECT_EQ(run(referenceA, topSeed, bottomSeed, &tally), run(referenceA, topSeed, bottomSeed, nullptr));
  EXPECT_EQ(run(referenceB, flat30, flat0, &tally), run(referenceB, flat30, flat0, nullptr));
}

// ---- Whole restorations ------------------------------------------------------------

constexpr int kH = 28, kW = 37;  // 7 rows of 9 blocks; the last column left out
constexpr int16 kIterations = 4, kPopulation = 9;
constexpr std::uint64_t kSeed = 31337;

// A null `record` runs the same restoration without keeping one. The two smoothing parameters must
// stay equal to those in `blockByBlock`, or the records compared below would describe different
// runs.
GrayImage restore(const RestoreInputs& in, unsigned threads, ConvergenceRecord* record) {
  RestoreProgress progress;
  return inicbloques(kH, kW, in.pixelRows, 0.8f, 1.3f, kIterations, in.zoomAveraged, in.zoomBilinear,
                     RestoreRun{kPopulation, kSeed, threads, record, test::teamOf(threads)}, progress);
}

// Every block of the grid run on its own, in order, into one tally.
ConvergenceRecord blockByBlock(const RestoreInputs& in) {
  const GrayImage reference = GrayFromRowBytes(kH, kW, in.pixelRows);
  const GeneticSetup setup{
      reference,       kH,         kW, SmoothnessKernel(0.8f, 1.3f), kIterations, in.zoomAveraged,
      in.zoomBilinear, kPopulation};
  ConvergenceTally tally(kIterations, kPopulation);
  GeneticWorkspace work;
  work.tally = &tally;
  // One source and one workspace serve all the blocks in turn, so the match with the driver's
  // record also relies on a block's result not depending on the blocks run before it.
  RandomSource random(kSeed);
  const BlockGrid grid = blockGridOf(kH, kW);
  // Grid positions become pixel corners by a factor of 4; the last block starts at (24, 32) and
  // ends at column 35, leaving out column 36.
  for (int bi = 0; bi < grid.rows; ++bi)
    for (int bj = 0; bj < grid.columns; ++bj) restoreBlock(setup, 4 * bi, 4 * bj, random, work);
  return tally.record();
}

class RecordThreads : public ::testing::TestWithParam<unsigned> {};

TEST_P(RecordThreads, IsTheBlocksOwnRecordsAddedUpAndChangesNoPixel) {
  std::mt19937 engine(21);
  const RestoreInputs in = randomRestoreInputs(kH, kW, engine);
  const ConvergenceRecord expected = blockByBlock(in);
  ASSERT_EQ(expected.blocks, 7 * 9);
  // Four iterations give five points, the first sort included.
  ASSERT_EQ(expected.best.size(), std::size_t{kIterations} + 1);

  ConvergenceRecord record;
  const GrayImage picture = restore(in, GetParam(), &record);
  EXPECT_EQ(record, expected);
  // The plain run uses one thread and no record, so this one comparison covers both the thread
  // count and the keeping of the record.
  EXPECT_EQ(picture, restore(in, 1, nullptr));
  // The lowest fitness never rises, and the population's total is at least N
  // times it.
  for (std::size_t p = 0; p < record.best.size(); ++p) {
    if (p > 0) {
      EXPECT_LE(record.best[p], record.best[p - 1]) << p;
    }
    // This holds for the sums because it holds in each block: nine individuals, none below that
    // block's lowest.
    EXPECT_GE(record.total[p], kPopulation * record.best[p]) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, RecordThreads, ::testing::Values(1u, 7u),
                         [](const auto& p) { return "threads" + std::to_string(p.param); });

TEST(RecordedRestoration, AStoppedRunLeavesTheRecordUntouched) {
  std::mt19937 engine(22);
  const RestoreInputs in = randomRestoreInputs(kH, kW, engine);
  struct StopAtOnce final : RestoreProgress {
    bool stopRequested() override { return true; }
  } progress;
  ConvergenceRecord record;
  // A count of -1 cannot come from adding blocks, so even an empty record written over this one
  // would show.
  record.blocks = -1;
  EXPECT_THROW(inicbloques(kH, kW, in.pixelRows, 1.0f, 1.0f, kIterations, in.zoomAveraged, in.zoomBilinear,
                           RestoreRun{kPopulation, kSeed, 3, &record, test::teamOf(3)}, progress),
               RestorationStopped);
  EXPECT_EQ(record.blocks, -1);
}

// ---- The record's arithmetic ------------------------------------------------------------

TEST(ConvergenceTally, WithoutGenerationsHasOnlyTheFirstSort) {
  // Zero and negative generation counts must both leave exactly one point, not an empty or wrongly
  // sized vector.
  for (int16 G : {int16{0}, int16{-3}}) {
    ConvergenceTally tally(G, 4);
    // Rows are fitness then population index, sorted by fitness. The lowest is the first row's 7
    // and the total 7 + 9 + 11 + 20 = 47. Seeds are found by index: 0, 1 and 2 hold 9, 20 and 7,
    // while index 3 counts only in the total.
    tally.firstSort(std::vector<RankRow>{{7, 2}, {9, 0}, {11, 3}, {20, 1}});
    tally.generationSorted(0, std::vector<RankRow>{{1, 0}, {1, 1}, {1, 2}, {1, 3}});  // beyond: ignored
    EXPECT_EQ(tally.record().best, std::vector<std::int64_t>{7}) << G;
    EXPECT_EQ(tally.record().total, std::vector<std::int64_t>{47}) << G;
    EXPECT_EQ(tally.record().seeds, (std::array<std::int64_t, 3>{9, 20, 7})) << G;
  }
}

TEST(SumOfFitness, IsThePlainSumForEveryLengthAndSign) {
  std::mt19937 engine(13);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  // The lengths start at the empty table, whose sum is 0, and run through odd and even sizes, so
  // leftover rows of any grouping are covered.
  for (std::size_t length = 0; length <= 37; ++length) {
    std::vector<RankRow> table(length);
    // The sum needs 64 bits: from six rows on, two of them hold the 32-bit maximum, and those
    // alone add up to 4294967294.
    std::int64_t plain = 0;
    for (std::size_t n = 0; n < length; ++n) {
      // Largest values and negative ones too, though a fitness has neither.
      const std::int32_t fitness = n % 5 == 0 ? std::numeric_limits<std::int32_t>::max() : any(engine);
      // The second member differs from row to row, so a sum that took it in by mistake would not
      // match.
      table[n] = RankRow{fitness, static_cast<std::int32_t>(n)};
      plain += fitness;
    }
    EXPECT_EQ(sumOfFitness(table), plain) << length << " rows";
  }
}

TEST(ConvergenceRecord, SumsHoldAtTheLargest64BitValueInsteadOfWrapping) {
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  // The first sum reaches the limit exactly without overflowing; the next is one past it and must
  // stay there.
  EXPECT_EQ(saturatingAdd(top - 5, 5), top);
  EXPECT_EQ(saturatingAdd(top - 5, 6), top);
  EXPECT_EQ(saturatingAdd(top, top), top);
  EXPECT_EQ(saturatingAdd(40, 2), 42);

  ConvergenceRecord a;
  a.blocks = 2;
  a.population = 4;
  a.seeds = {top, 1, 2};
  // Doubling top - 1 overflows while 3 does not, so saturation has to work entry by entry and
  // leave the neighbours exact.
  a.best = {top - 1, 3};
  a.total = {10, 20};
  ConvergenceRecord b = a;
  a.add(b);
  EXPECT_EQ(a.blocks, 4);
  EXPECT_EQ(a.seeds, (std::array<std::int64_t, 3>{top, 2, 4}));
  EXPECT_EQ(a.best, (std::vector<std::int64_t>{top, 6}));
  EXPECT_EQ(a.total, (std::vector<std::int64_t>{20, 40}));
  // Blocks add up to 4 but the population stays 4, giving 40 / 16 = 2.5. Adding the populations as
  // well would halve the mean.
  EXPECT_DOUBLE_EQ(a.mean(1), 40.0 / 16);
  EXPECT_EQ(a.mean(2), 0.0);  // no such point
  // A record with nothing in it gives 0 instead of dividing by zero.
  EXPECT_EQ(ConvergenceRecord{}.mean(0), 0.0);
}

}  // namespace
}  // namespace zub::test
