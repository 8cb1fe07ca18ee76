// The quality record: two scripted block runs whose row 0 is known at every
// point, the 16-level distance against a plain loop, and the record's own
// arithmetic.
#include "restore/quality_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "hand_worked_runs.h"
#include "restore/quality_tally.h"
#include "restore/random_source.h"
#include "restore/ranking_sort.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

// ---- The hand-worked runs, measured ---------------------------------------------
//
// Row 0 at each of the three points (hand_worked_runs.h). Block A: seed C (the
// bottom block: rows 0 and 1 of it 0, rows 2 and 3 10), then all 10 twice (the
// only rows of fitness 0 are all 10). Block B: all 10 throughout.

// The sum over the block at (4, 4) of (level - original)^2, pixel by pixel.
std::int64_t byHand(const Block& block, const GrayImage& original) {
  // Braced int conversions widen both bytes before subtracting, so d may be negative. One square
  // is at most 255^2 = 65025, well within an int.
  std::int64_t sum = 0;
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) {
      const int d = int{block(r, s)} - int{original.at(4 + r, 4 + s)};
      sum += d * d;
    }
  return sum;
}

// Holds the two blocks that row 0 decodes to in the hand-worked runs. The bottom seed is read at
// (4, 4), the same place where byHand compares with the original.
class HandWorkedQuality : public HandWorkedRuns {
 protected:
  const Block bottom = test::blockOf(bottomSeed, 4, 4);
  const Block all10 = test::flatBlock(10);
};

// One tally takes both runs, so the second expectation is cumulative. Block B adds 16 pixels and
// 144 to each point: 1424 + 144 = 1568 and 144 + 144 = 288. The mean divides by the pixels of both
// blocks, so point 2 gives 288 / 32 = 9.
TEST_F(HandWorkedQuality, AFlatOriginalGivesTheSumsWorkedOutByHand) {
  // Against 13 everywhere: the bottom block is 8 x 13^2 + 8 x 3^2 = 1424 off,
  // all 10 is 16 x 3^2 = 144 off.
  const GrayImage original = test::flatPicture(12, 12, 13);
  QualityTally tally(original, kG);
  run(referenceA, topSeed, bottomSeed, nullptr, &tally);
  EXPECT_EQ(tally.record(), (QualityRecord{16, {1424, 144, 144}}));
  run(referenceB, flat30, flat0, nullptr, &tally);
  EXPECT_EQ(tally.record(), (QualityRecord{32, {1568, 288, 288}}));
  EXPECT_DOUBLE_EQ(tally.record().mse(0), 1568.0 / 32);
  EXPECT_DOUBLE_EQ(tally.record().mse(2), 9.0);
}

// The levels reach at most 17 x 11 + 5 x 11 + 6 = 248, so none wraps when stored as a byte. Only
// the first point has the bottom block in it; at the two later points both runs have all 10, hence
// twice the same sum.
TEST_F(HandWorkedQuality, EachPixelIsComparedWithTheOriginalUnderIt) {
  // A different level at every pixel of the picture, so that a pixel compared
  // with its neighbour's original shows.
  const GrayImage original = test::pictureOf(12, 12, [](int i, int j) { return 17 * i + 5 * j + (i * j) % 7; });
  QualityTally tally(original, kG);
  run(referenceA, topSeed, bottomSeed, nullptr, &tally);
  run(referenceB, flat30, flat0, nullptr, &tally);
  const std::int64_t offBy10 = byHand(all10, original);
  EXPECT_EQ(tally.record(),
            (QualityRecord{32, {byHand(bottom, original) + offBy10, 2 * offBy10, 2 * offBy10}}));
}

// Each run is made with and without the quality tally and the results compared. The convergence
// tallies gather both blocks and are compared only at the end, so a difference in either run would
// show.
TEST_F(HandWorkedQuality, MeasuringChangesNoBlockAndNoConvergence) {
  const GrayImage original = test::flatPicture(12, 12, 13);
  QualityTally quality(original, kG);
  ConvergenceTally measured(kG, kN), plain(kG, kN);
  EXPECT_EQ(run(referenceA, topSeed, bottomSeed, &measured, &quality),
            run(referenceA, topSeed, bottomSeed, &plain));
  EXPECT_EQ(run(referenceB, flat30, flat0, &measured, &quality), run(referenceB, flat30, flat0, &plain));
  EXPECT_EQ(measured.record(), plain.record());
}

// Zero and negative generation counts both leave a single point. Member 0 is all 1 against an
// original of all 2, which is 16 x 1^2 = 16. A tally that has seen no block still has its full
// length, generations + 1 zero sums: four for 3 generations.
TEST(QualityTally, WithoutGenerationsHasOnlyTheFirstSort) {
  const GrayImage original = test::flatPicture(8, 8, 2);
  PackedChromosome ones;
  ones.levels.fill(1);
  for (int16 G : {int16{0}, int16{-3}}) {
    QualityTally tally(original, G);
    const PackedChromosome members[2] = {ones, PackedChromosome{}};
    tally.firstSort(4, 4, members, 0);
    tally.generationSorted(0, members, 1);  // beyond: ignored
    EXPECT_EQ(tally.record(), (QualityRecord{16, {16}})) << G;
  }
  EXPECT_EQ(QualityTally(original, 3).record(), (QualityRecord{0, {0, 0, 0, 0}}));
}

// ---- Real block runs replayed step by step ------------------------------------------
//
// A block run's steps taken here one by one from their parts, every sort a
// full one, with row 0 decoded and compared pixel by pixel at each point: the
// record must be these sums, whatever the tally takes for granted about row 0.

std::int64_t byHandAt(const Block& block, const GrayImage& original, int a, int b) {
  std::int64_t sum = 0;
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) {
      const int d = int{block(r, s)} - int{original.at(a + r, b + s)};
      sum += d * d;
    }
  return sum;
}

// Returns one block's error sums, the first after the initial sort and then one after each
// generation, so generations + 1 values, or a single one when the count is zero or negative. The
// caller's random source is reseeded with the block's index before anything is drawn.
std::vector<std::int64_t> replayedRowZero(const GeneticSetup& setup, int a, int b, RandomSource& random,
                                          const GrayImage& original) {
  const PopulationShape shape = populationShape(setup.population);
  GeneticWorkspace work;
  work.resize(shape);
  const BlockSurround around = surroundOf(setup.reference, a, b, setup.H, setup.W);
  auto score = [&](const PackedChromosome* first, int count, std::int32_t* out) {
    scoreChromosomes(setup.kernel, around, first, count, out);
  };
  // The three pictures' own blocks take members 0 to 2, and random ones fill 3 to shape.last,
  // which makes shape.last - 2 of them: with last = 3 just one is drawn. All must be in place
  // before the scoring below reads last + 1 members.
  work.members[0] = PackedChromosome::fromPicture(setup.reference, a, b);
  work.members[1] = PackedChromosome::fromPicture(setup.seedB, a, b);
  work.members[2] = PackedChromosome::fromPicture(setup.seedC, a, b);
  random.reseed(blockIndex(a, b, setup.W));
  random.randomChromosomes(work.members.data() + 3, shape.last - 2, setup.path);
  score(work.members.data(), shape.last + 1, work.scores.data());
  // Rows start in member order. The sort exchanges even equal rows, so a different starting order
  // could bring another member of the same fitness to row 0 and change the measured error.
  for (int n = 0; n <= shape.last; ++n) work.table[n] = RankRow{work.scores[n], n};
  const UnreadRows children{shape.half + 1, 2 * shape.half};
  std::vector<std::int64_t> errors;
  // Sorting comes first because row 0 is the best only afterwards. The row holds a member's index,
  // not its levels, so the block is reached through that index.
  auto sortAndMeasure = [&] {
    sortRanking(work.table, work.members.data(), children, setup.path);
    errors.push_back(byHandAt(work.members[work.table[0].index].decode(), original, a, b));
  };
  sortAndMeasure();
  for (int g = 0; g < setup.generations; ++g) {
    breedGeneration(work, shape.half, random, score, setup.path);
    sortAndMeasure();
  }
  return errors;
}

// The name becomes the test's name through CaseName; the two numbers go into the setup and also
// seed the pictures.
struct ReplayCase {
  const char* name;
  int16 generations, population;
};

class ReplayedRuns : public ::testing::TestWithParam<ReplayCase> {};

// Runs restoreBlock and the replay side by side over all 6 x 6 blocks of a 24 x 24 picture, adding
// the replay's sums point by point. The tally gathers the same blocks, so its record must hold 16
// x 36 = 576 pixels and those totals.
TEST_P(ReplayedRuns, GiveTheRecordPointByPoint) {
  const ReplayCase& c = GetParam();
  constexpr int kSide = 24;
  // Gives each listed case its own pictures, repeatable from run to run: Defaults seeds with 3 x
  // 31 + 30 = 123.
  std::mt19937 engine(static_cast<unsigned>(c.generations * 31 + c.population));
  const GrayImage reference = test::randomPicture(kSide, kSide, engine);
  const GrayImage seedB = test::randomPicture(kSide, kSide, engine);
  const GrayImage seedC = test::randomPicture(kSide, kSide, engine);
  const GrayImage original = test::randomPicture(kSide, kSide, engine);
  const GeneticSetup setup{reference, kSide, kSide, SmoothnessKernel(0.9f, 1.2f), c.generations,
                           seedB,     seedC, c.population};
  QualityTally tally(original, c.generations);
  GeneticWorkspace work;
  // This pointer is what makes restoreBlock report to the tally. The replay has a workspace of its
  // own and measures apart from it.
  work.quality = &tally;
  // Two sources with the same seed, so that the replay's draws do not advance those of the run it
  // checks.
  RandomSource run(77), replay(77);
  std::vector<std::int64_t> expected(static_cast<std::size_t>(std::max<int>(c.generations, 0)) + 1, 0);
  for (int a = 0; a < kSide; a += 4)
    for (int b = 0; b < kSide; b += 4) {
      restoreBlock(setup, a, b, run, work);
      const std::vector<std::int64_t> errors = replayedRowZero(setup, a, b, replay, original);
      // Stops the test before the loop below could index past the end of expected.
      ASSERT_EQ(errors.size(), expected.size());
      for (std::size_t p = 0; p < errors.size(); ++p) expected[p] += errors[p];
    }
  EXPECT_EQ(tally.record(), (QualityRecord{16 * 36, expected}));
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayedRuns,
                         ::testing::Values(ReplayCase{"Defaults", 3, 30}, ReplayCase{"FourMembers", 6, 4},
                                           ReplayCase{"SevenMembersTwelveGenerations", 12, 7},
                                           ReplayCase{"ThirtyOneMembersForty", 40, 31},
                                           ReplayCase{"NoGeneration", 0, 9}),
                         CaseName());

// ---- The distance of 16 levels ------------------------------------------------------

std::int32_t plainDistance(const std::array<std::uint8_t, 16>& a, const std::array<std::uint8_t, 16>& b) {
  // The bytes are promoted to int before subtracting, so the order of a and b does not matter. The
  // largest sum is 16 x 65025 = 1040400, which fits 32 bits.
  std::int32_t sum = 0;
  for (std::size_t q = 0; q < 16; ++q) sum += (a[q] - b[q]) * (a[q] - b[q]);
  return sum;
}

// The extremes are tried in both orders, since a difference taken in unsigned bytes would wrap in
// one of them. The alternating levels differ from zero at 8 of 16 places, giving 8 x 65025 =
// 520200.
TEST(SquaredDistance, IsThePlainSumForExtremesAndRandomLevels) {
  std::array<std::uint8_t, 16> zero{}, full{}, mixed{};
  full.fill(255);
  for (std::size_t q = 0; q < 16; ++q) mixed[q] = q % 2 == 0 ? 0 : 255;
  EXPECT_EQ(squaredDistance(zero.data(), full.data()), 16 * 255 * 255);
  EXPECT_EQ(squaredDistance(full.data(), zero.data()), 16 * 255 * 255);
  EXPECT_EQ(squaredDistance(mixed.data(), mixed.data()), 0);
  EXPECT_EQ(squaredDistance(mixed.data(), zero.data()), 8 * 255 * 255);

  std::mt19937 engine(5);
  std::uniform_int_distribution<int> level(0, 255), pick(0, 5);
  // One level in six is forced to 0 and one in six to 255, so large differences come up far more
  // often than uniform levels would give.
  auto draw = [&] {
    std::array<std::uint8_t, 16> levels{};
    for (auto& v : levels) {
      const int p = pick(engine);
      v = static_cast<std::uint8_t>(p == 0 ? 0 : p == 1 ? 255 : level(engine));
    }
    return levels;
  };
  for (int n = 0; n < 2000; ++n) {
    const auto a = draw(), b = draw();
    ASSERT_EQ(squaredDistance(a.data(), b.data()), plainDistance(a, b)) << n;
  }
}

// ---- The record's arithmetic ------------------------------------------------------------

constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();

// An empty psnrDb means that the point has no decibel value.
struct MeasureCase {
  const char* name;
  QualityRecord record;
  std::size_t point;
  double mse;
  std::optional<double> psnrDb;
};

class QualityRecordMeasures : public ::testing::TestWithParam<MeasureCase> {};

// The presence of a value is asserted first, so both optionals are known to agree before they are
// dereferenced. The small tolerance allows for rounding in the logarithm.
TEST_P(QualityRecordMeasures, GiveTheMeanSquareAndItsDecibels) {
  const MeasureCase& c = GetParam();
  EXPECT_DOUBLE_EQ(c.record.mse(c.point), c.mse);
  const std::optional<double> psnr = c.record.psnrDb(c.point);
  ASSERT_EQ(psnr.has_value(), c.psnrDb.has_value());
  if (psnr) {
    EXPECT_NEAR(*psnr, *c.psnrDb, 1e-12);
  }
}

// The mean is 0, not a division by zero, when no pixels were measured, even though that record
// holds sums. A point beyond the list is treated the same way. One level off everywhere is 48 / 48
// = 1, so 10 log10(65025) = 20 log10(255), about 48.13 dB.
INSTANTIATE_TEST_SUITE_P(
    Points, QualityRecordMeasures,
    ::testing::Values(
        // 255^2 / 65025 = 1: 0 dB; a hundredth of it (20808 / 32 = 650.25): 20 dB.
        MeasureCase{"ErrorOfAWholeRangeIsZeroDecibels", QualityRecord{16, {16 * 65025}}, 0, 65025.0, 0.0},
        MeasureCase{"AHundredthOfItIsTwentyDecibels", QualityRecord{32, {9, 20808}}, 1, 650.25, 20.0},
        MeasureCase{"ExactAtThatPointHasNoDecibels", QualityRecord{16, {160, 0}}, 1, 0.0, std::nullopt},
        MeasureCase{"NothingMeasuredIsEmpty", QualityRecord{0, {5, 6}}, 0, 0.0, std::nullopt},
        MeasureCase{"NoPointsIsEmpty", QualityRecord{16, {}}, 0, 0.0, std::nullopt},
        MeasureCase{"APointPastTheEnd", QualityRecord{16, {160}}, 1, 0.0, std::nullopt},
        MeasureCase{"OneLevelOffEverywhere", QualityRecord{48, {48}}, 0, 1.0, 20.0 * std::log10(255.0)}),
    CaseName());

struct AddCase {
  const char* name;
  QualityRecord into, added, sum;
};

class QualityRecordAdd : public ::testing::TestWithParam<AddCase> {};

// The parameter is const, so the sum is built in a copy.
TEST_P(QualityRecordAdd, SumsPixelsAndEachPoint) {
  const AddCase& c = GetParam();
  QualityRecord record = c.into;
  record.add(c.added);
  EXPECT_EQ(record, c.sum);
}

// Records of different lengths add as if the shorter ended in zeros, while pixels are summed
// regardless: 16 + 16 = 32 even where the last points gain nothing. Sums stop at the largest value
// instead of overflowing: kTop - 5 + 16 and kTop - 1 + 2 both give kTop, while the other point
// adds normally, 3 + 4 = 7.
INSTANTIATE_TEST_SUITE_P(
    Records, QualityRecordAdd,
    ::testing::Values(
        AddCase{"SameLength", {16, {10, 20}}, {32, {1, 2}}, {48, {11, 22}}},
        AddCase{"IntoAnEmptyRecord", {}, {16, {7, 8, 9}}, {16, {7, 8, 9}}},
        AddCase{"AnEmptyRecordAddsNothing", {16, {7, 8, 9}}, {}, {16, {7, 8, 9}}},
        AddCase{"AShorterOneLeavesTheLastPoints", {16, {1, 2, 3}}, {16, {10}}, {32, {11, 2, 3}}},
        AddCase{"ALongerOneAddsPoints", {16, {1}}, {16, {10, 20}}, {32, {11, 20}}},
        AddCase{"SumsHoldAtTheLargestValue", {kTop - 5, {kTop - 1, 3}}, {16, {2, 4}}, {kTop, {kTop, 7}}}),
    CaseName());

}  // namespace
}  // namespace zub::test
