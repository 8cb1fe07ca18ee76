// A reference whose SSIM means are kept for call after call: every measure is
// the very bits measureQualities gives, for any size and any number of
// threads, and a second call gives the first call's.
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "gray_fixtures.h"
#include "program_pool.h"
#include "transforms/quality_measures.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct KeptCase {
  const char* name;
  int rows, columns;
  unsigned threads;
};

class KeptReferenceMeasures : public ::testing::TestWithParam<KeptCase> {};

// Compares with plain equality and no tolerance, so a difference in the last bit fails. The size
// check must come first: it leaves this helper on a mismatch, before expected is indexed past its
// end.
void expectSame(const std::vector<QualityMeasures>& actual, const std::vector<QualityMeasures>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) {
    EXPECT_EQ(actual[k].mse, expected[k].mse) << "candidate " << k;
    EXPECT_EQ(actual[k].psnrDb, expected[k].psnrDb) << "candidate " << k;
    EXPECT_EQ(actual[k].ssim, expected[k].ssim) << "candidate " << k;
  }
}

TEST_P(KeptReferenceMeasures, AreThoseOfEachCallAlone) {
  const KeptCase& c = GetParam();
  const GrayImage reference = randomImage(c.rows, c.columns, 1);
  // Seeds 1, 2 and 3 draw the images separately, and b keeps to levels 100..255, so the candidates
  // differ in range too.
  const GrayImage a = randomImage(c.rows, c.columns, 2), b = randomImage(c.rows, c.columns, 3, 100);
  ParallelRows* team = teamOf(c.threads);
  const KeptReference kept(GrayArea(reference), team);
  // The reference is also its own candidate, which covers the case of no difference at all.
  const std::vector<GrayArea> candidates{GrayArea(a), GrayArea(b), GrayArea(reference)};
  const std::vector<QualityMeasures> expected = measureQualities(GrayArea(reference), candidates, team);
  expectSame(kept.measure(candidates, team), expected);
  // Means prepared with the team must serve a call without one. In rows with one thread teamOf
  // gives nullptr, so this simply repeats the call above.
  expectSame(kept.measure(candidates, nullptr), expected);
  // One candidate alone, later.
  expectSame(kept.measure(std::span(candidates).subspan(1, 1), team), {expected[1]});
}

// The 37 x 53 size appears with one thread and with four, so a failure in only the second points
// to the division of work.
const KeptCase keptCases[] = {
    {"TooSmallForSsim", 10, 30, 1},     {"OneWindow", 11, 11, 1},        {"Narrow", 40, 11, 3},
    {"OddSizes", 37, 53, 1},            {"OddSizesOnFourThreads", 37, 53, 4}, {"Wide", 16, 301, 2},
};
INSTANTIATE_TEST_SUITE_P(Sizes, KeptReferenceMeasures, ::testing::ValuesIn(keptCases), CaseName());

// One extra column, 21 against 20, is enough to be refused; the kind of failure is not checked.
TEST(KeptReference, RefusesACandidateOfAnotherSize) {
  const GrayImage reference = randomImage(20, 20, 1), other = randomImage(20, 21, 2);
  const KeptReference kept{GrayArea(reference)};
  const std::vector<GrayArea> candidates{GrayArea(other)};
  EXPECT_THROW(kept.measure(candidates), ImageFailure);
}

}  // namespace
}  // namespace zub::test
