// Both zooms over random sources: equal to their step-by-step definitions,
// blind to source pixels beyond the half, and agreeing with each other where
// their definitions coincide.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "case_name.h"
#include "gray_fixtures.h"
#include "transforms/zoom.h"
#include "zoom_reference.h"

namespace zub::test {
namespace {

using test::PrintTo;

constexpr std::uint32_t kSeeds = 20;

struct SizeCase {
  const char* name;
  int rows;
  int columns;
};

std::optional<GrayImage> bilinear(const GrayImage& source, int rows, int columns) {
  return ZoomBilinear(source, static_cast<int16>(rows), static_cast<int16>(columns),
                      [] { ADD_FAILURE() << "unexpected message"; });
}

GrayImage linear(const GrayImage& source, int rows, int columns) {
  return ZoomLinear(source, static_cast<int16>(rows), static_cast<int16>(columns));
}

// ---- Against the definitions ------------------------------------------------

class ZoomReferenceTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ZoomReferenceTest, LinearMatchesItsDefinition) {
  const SizeCase& c = GetParam();
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    const GrayImage source = randomImage(c.rows, c.columns, seed);
    ASSERT_EQ(linear(source, c.rows, c.columns), referenceZoomLinear(source, c.rows, c.columns))
        << "seed " << seed;
  }
}

TEST_P(ZoomReferenceTest, BilinearMatchesItsDefinition) {
  const SizeCase& c = GetParam();
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    const GrayImage source = randomImage(c.rows, c.columns, seed);
    const std::optional<GrayImage> expected = referenceZoomBilinear(source, c.rows, c.columns);
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(bilinear(source, c.rows, c.columns), expected) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ZoomReferenceTest,
    ::testing::Values(SizeCase{"S2x2", 2, 2}, SizeCase{"S2x3", 2, 3}, SizeCase{"S3x2", 3, 2},
                      SizeCase{"S3x3", 3, 3}, SizeCase{"S4x4", 4, 4}, SizeCase{"S4x5", 4, 5},
                      SizeCase{"S5x4", 5, 4}, SizeCase{"S5x5", 5, 5}, SizeCase{"S6x7", 6, 7},
                      SizeCase{"S7x6", 7, 6}, SizeCase{"S7x7", 7, 7}, SizeCase{"S9x9", 9, 9},
                      SizeCase{"S11x13", 11, 13}, SizeCase{"S16x16", 16, 16},
                      SizeCase{"S33x47", 33, 47}, SizeCase{"S48x2", 48, 2}, SizeCase{"S2x48", 2, 48}),
    CaseName());

// ---- Even sizes ---------------------------------------------------------------

class ZoomEvenSizeTest : public ::testing::TestWithParam<SizeCase> {};

// For 2m x 2n both read source rows below m and columns below n only (the
// bilinear reads row m and column n with weight 0).
TEST_P(ZoomEvenSizeTest, SourceBeyondTheHalfDoesNotMatter) {
  const SizeCase& c = GetParam();
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    const GrayImage source = randomImage(c.rows, c.columns, seed);
    GrayImage changed = randomImage(c.rows, c.columns, seed + 1000);
    for (int k = 0; k < c.rows / 2; ++k)
      for (int l = 0; l < c.columns / 2; ++l) changed.set(k, l, source.at(k, l));
    ASSERT_EQ(linear(changed, c.rows, c.columns), linear(source, c.rows, c.columns)) << "seed " << seed;
    ASSERT_EQ(bilinear(changed, c.rows, c.columns), bilinear(source, c.rows, c.columns))
        << "seed " << seed;
  }
}

// Outside the last row and column the two differ only where row and column
// are both odd (an average of averages against the mean of four).
TEST_P(ZoomEvenSizeTest, ZoomsAgreeExceptWhereRowAndColumnAreBothOdd) {
  const SizeCase& c = GetParam();
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    const GrayImage source = randomImage(c.rows, c.columns, seed);
    const GrayImage averaged = linear(source, c.rows, c.columns);
    const std::optional<GrayImage> interpolated = bilinear(source, c.rows, c.columns);
    ASSERT_TRUE(interpolated.has_value());
    for (int i = 0; i < c.rows - 1; ++i) {
      for (int j = 0; j < c.columns - 1; ++j) {
        if (i % 2 == 0 || j % 2 == 0) {
          ASSERT_EQ(averaged.at(i, j), interpolated->at(i, j))
              << "seed " << seed << " at (" << i << ", " << j << ")";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZoomEvenSizeTest,
                         ::testing::Values(SizeCase{"S2x2", 2, 2}, SizeCase{"S4x4", 4, 4},
                                           SizeCase{"S6x8", 6, 8}, SizeCase{"S8x6", 8, 6},
                                           SizeCase{"S16x2", 16, 2}, SizeCase{"S2x16", 2, 16},
                                           SizeCase{"S20x20", 20, 20}),
                         CaseName());

}  // namespace
}  // namespace zub::test
