// The grid of a study's runs: pictures outermost, the sweeps in the order
// given with the last varying fastest, the seeds innermost; how many runs it
// has; and the parts --parte cuts it into.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "case_name.h"
#include "study/study_plan.h"

namespace zub::test {
namespace {

using study::PlannedRun;
using study::StudyParameter;
using test::PrintTo;

// Checks how a flat run number maps to a picture, a combination of swept values and a seed, and
// how a count of runs is cut into parts. This plan feeds the grid tests: 2 pictures x 2 ws x 3
// iterations x 2 seeds make 24 runs, 12 for each picture. The fixed texts stand in the order
// umbral, iteraciones, ws, poblacion, and a sweep replaces the text of its own parameter. The
// count and slice tests need no real values, just sizes.
study::StudyPlan twoByThreePlan() {
  study::StudyPlan plan;
  plan.pictures = 2;
  plan.fixed = {"1", "3", "1", "30"};
  plan.sweeps = {{StudyParameter::Ws, {"0.5", "1"}}, {StudyParameter::Iteraciones, {"1", "2", "4"}}};
  plan.repetitions = 2;
  plan.firstSeed = 100;
  return plan;
}

TEST(StudyGrid, RunsInTheStudysOrder) {
  const study::StudyPlan plan = twoByThreePlan();
  ASSERT_EQ(study::runCountOf(plan), 24u);
  std::vector<PlannedRun> expected;
  // The loops nest in the order the plan must follow, so a run's place in the vector is its index.
  // The combination number comes from that place: at index 15, 15 / 2 = 7 and 7 % 6 = 1, which is
  // picture 1, ws 0.5, iterations 2, and k = 1 gives seed 101.
  for (std::uint64_t picture = 0; picture < 2; ++picture)
    for (const char* ws : {"0.5", "1"})
      for (const char* iterations : {"1", "2", "4"})
        for (std::uint64_t k = 0; k < 2; ++k)
          expected.push_back({picture, expected.size() / 2 % 6, k, {"1", iterations, ws, "30"}, 100 + k});
  for (std::uint64_t index = 0; index < expected.size(); ++index)
    EXPECT_EQ(study::plannedRun(plan, index), expected[index]) << "run " << index;
}

TEST(StudyGrid, WithoutSweepsRunsTheFixedTextsOnce) {
  study::StudyPlan plan;
  plan.fixed = {"0.5", "7", "1.5", "12"};
  plan.firstSeed = 9;
  // Pictures and repetitions are left at their defaults, which must count as one each; no sweeps
  // make one combination, not zero.
  ASSERT_EQ(study::runCountOf(plan), 1u);
  EXPECT_EQ(study::plannedRun(plan, 0), (PlannedRun{0, 0, 0, {"0.5", "7", "1.5", "12"}, 9}));
}

TEST(StudyGrid, APicturesFirstRunFollowsThePicturesBefore) {
  const study::StudyPlan plan = twoByThreePlan();
  EXPECT_EQ(study::firstRunOf(plan, 0), 0u);
  EXPECT_EQ(study::firstRunOf(plan, 1), 12u);
  EXPECT_EQ(study::plannedRun(plan, 11).picture, 0u);
  EXPECT_EQ(study::plannedRun(plan, 12).picture, 1u);
}

struct CountCase {
  const char* name;
  std::uint64_t pictures, repetitions;
  std::vector<std::size_t> sweepSizes;
  std::optional<std::uint64_t> runs;  // none: more than 100000
};

class StudyCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(StudyCount, IsTheProductUpToTheLimit) {
  const CountCase& c = GetParam();
  study::StudyPlan plan;
  plan.pictures = c.pictures;
  plan.repetitions = c.repetitions;
  for (std::size_t size : c.sweepSizes) plan.sweeps.push_back({StudyParameter::Ws, std::vector<std::string>(size, "1")});
  EXPECT_EQ(study::runCountOf(plan), c.runs);
}

// The limit itself is allowed: 100 x 100 x 10 is 100000. The last case guards against overflow:
// the largest 64-bit value times itself wraps round to 1, so a bare product would pass for a
// single run.
const CountCase countCases[] = {
    {"OneRun", 1, 1, {}, 1},
    {"ThePicturesTimesTheGridTimesTheSeeds", 3, 5, {2, 7}, 210},
    {"ExactlyTheLimit", 1, 10, {100, 100}, 100000},
    {"OneMoreThanTheLimit", 1, 100001, {}, std::nullopt},
    {"PicturesPastTheLimit", 2, 50001, {}, std::nullopt},
    {"AGridPastTheLimit", 1, 1, {1000, 1000}, std::nullopt},
    {"AProductPast64Bits", std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max(), {}, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Counts, StudyCount, ::testing::ValuesIn(countCases), CaseName());

struct SliceCase {
  const char* name;
  std::uint64_t runs, part, parts;
  study::RunSlice slice;
};

class StudySlice : public ::testing::TestWithParam<SliceCase> {};

TEST_P(StudySlice, IsThePartsShareOfTheRuns) {
  const SliceCase& c = GetParam();
  EXPECT_EQ(study::sliceOf(c.runs, c.part, c.parts), c.slice);
}

// Parts count from 1, and a slice holds its first run but not its last. The bounds are runs x part
// / parts rounded down: 10 runs in 3 parts cut at 3 and 6, leaving 4 for the third. With more
// parts than runs some are empty. HugeCounts has products near 10^10, past 32 bits.
const SliceCase sliceCases[] = {
    {"TheWhole", 10, 1, 1, {0, 10}},
    {"FirstOfThree", 10, 1, 3, {0, 3}},
    {"SecondOfThree", 10, 2, 3, {3, 6}},
    {"ThirdOfThree", 10, 3, 3, {6, 10}},
    {"EqualParts", 12, 2, 4, {3, 6}},
    {"MorePartsThanRunsFirst", 2, 1, 3, {0, 0}},
    {"MorePartsThanRunsSecond", 2, 2, 3, {0, 1}},
    {"MorePartsThanRunsThird", 2, 3, 3, {1, 2}},
    {"HugeCounts", 100000, 99999, 100000, {99998, 99999}},
};
INSTANTIATE_TEST_SUITE_P(Parts, StudySlice, ::testing::ValuesIn(sliceCases), CaseName());

// Every run once, in order, in parts whose sizes differ by at most one.
TEST(StudySlices, CoverEveryRunOnceInOrder) {
  for (std::uint64_t runs : {0u, 1u, 7u, 24u, 1000u})
    for (std::uint64_t parts = 1; parts <= 13; ++parts) {
      // next is where the coming part must start, so a gap or an overlap shows at once; smallest
      // starts at runs, which no part's size can exceed.
      std::uint64_t next = 0, smallest = runs, largest = 0;
      for (std::uint64_t part = 1; part <= parts; ++part) {
        const study::RunSlice slice = study::sliceOf(runs, part, parts);
        EXPECT_EQ(slice.first, next) << runs << " runs, part " << part << " of " << parts;
        // Stops here on a reversed slice, since the unsigned subtractions below would wrap to a
        // huge size.
        ASSERT_LE(slice.first, slice.last);
        smallest = std::min(smallest, slice.last - slice.first);
        largest = std::max(largest, slice.last - slice.first);
        next = slice.last;
      }
      EXPECT_EQ(next, runs) << runs << " runs in " << parts;
      EXPECT_LE(largest - smallest, 1u) << runs << " runs in " << parts;
    }
}

}  // namespace
}  // namespace zub::test
