// The difference maps on pictures small enough to work out by hand: every
// pixel's colour, white outside the block grid, the sizes they keep, and the
// magnitude map's two scales.
#include "pipeline/difference_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "parallel/parallel_rows.h"

#include "case_name.h"
#include "colour_printer.h"
#include "transforms/colour_maps.h"

namespace zub::test {
namespace {

using test::PrintTo;

// A gray picture: level(row, pixel) in all three bytes of every pixel, the
// alignment bytes left at 0x5A so that the maps visibly do not copy them.
template <class Level>
Picture grayPicture(int width, int height, Level level) {
  Picture p(width, height);
  for (int r = 0; r < height; ++r) {
    std::uint8_t* row = p.row(r);
    for (int b = 3 * width; b < p.stride(); ++b) row[b] = 0x5A;
    for (int c = 0; c < width; ++c)
      for (int k = 0; k < 3; ++k) row[3 * c + k] = static_cast<std::uint8_t>(level(r, c));
  }
  return p;
}

Picture uniform(int width, int height, int level) {
  return grayPicture(width, height, [level](int, int) { return level; });
}

Bgr pixel(const Picture& p, int row, int c) {
  const std::uint8_t* px = p.row(row) + 3 * c;
  return {px[0], px[1], px[2]};
}

struct MagnitudeCase {
  const char* name;
  int original, restored;
  Bgr colour;  // the ramp's entry for |restored - original|, blue first
};

class MagnitudeMapTest : public ::testing::TestWithParam<MagnitudeCase> {};

TEST_P(MagnitudeMapTest, ColoursEveryPixelOfTheAreaByItsDifference) {
  const MagnitudeCase& c = GetParam();
  const Picture map = magnitudeMap(uniform(4, 4, c.original), uniform(4, 4, c.restored));
  for (int r = 0; r < 4; ++r)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(map, r, x), c.colour) << r << ", " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Differences, MagnitudeMapTest,
    ::testing::Values(MagnitudeCase{"Equal", 100, 100, {84, 1, 68}},
                      MagnitudeCase{"OneAbove", 10, 11, {86, 2, 68}},
                      MagnitudeCase{"OneBelow", 11, 10, {86, 2, 68}},
                      MagnitudeCase{"Half", 0, 128, {140, 145, 33}},
                      MagnitudeCase{"Whole", 255, 0, {37, 231, 253}}),
    test::CaseName());

// A map that changes from pixel to pixel: row r, pixel c differ by 10r + c.
TEST(MagnitudeMap, EachPixelHasItsOwnDifference) {
  const Picture original = grayPicture(4, 4, [](int r, int c) { return 100 + 10 * r + c; });
  const Picture restored = uniform(4, 4, 100);
  const Picture map = magnitudeMap(original, restored);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(pixel(map, r, c), magnitudeColour(static_cast<std::uint8_t>(10 * r + c)));
}

struct SignCase {
  const char* name;
  int original, doubled, restored;
  int sign;
};

class SignMapTest : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignMapTest, BlueWhereTheRestorationIsCloserRedWhereTheDoublingIs) {
  const SignCase& c = GetParam();
  EXPECT_EQ(signOf(static_cast<std::uint8_t>(c.original), static_cast<std::uint8_t>(c.doubled),
                   static_cast<std::uint8_t>(c.restored)),
            c.sign);
  const Picture map = signMap(uniform(4, 4, c.original), uniform(4, 4, c.doubled), uniform(4, 4, c.restored));
  for (int r = 0; r < 4; ++r)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(map, r, x), signColour(c.sign)) << r << ", " << x;
}

// |doubled - original| against |restored - original|.
INSTANTIATE_TEST_SUITE_P(
    Signs, SignMapTest,
    ::testing::Values(SignCase{"RestorationCloser", 100, 110, 104, 1},   // 10 against 4
                      SignCase{"DoublingCloser", 100, 101, 90, -1},      // 1 against 10
                      SignCase{"EquallyFarOnOppositeSides", 100, 95, 105, 0},
                      SignCase{"AllThreeEqual", 7, 7, 7, 0},
                      SignCase{"RestorationExact", 40, 41, 40, 1},
                      SignCase{"FarthestApart", 0, 255, 254, 1},         // 255 against 254
                      SignCase{"RestorationOvershoots", 50, 0, 255, -1}),  // 50 against 205
    test::CaseName());

struct AreaCase {
  const char* name;
  int width, height;
  int rows, pixels;  // the block grid
};

class DifferenceMapAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Every pixel differs by 255, so the grid is yellow on either scale and the
// sign blue; the rest is white and the alignment bytes are zero.
TEST_P(DifferenceMapAreaTest, WhiteOutsideTheGrid) {
  const AreaCase& c = GetParam();
  const Picture original = uniform(c.width, c.height, 255);
  const Picture doubled = uniform(c.width, c.height, 0);
  const Picture restored = uniform(c.width, c.height, 255);
  EXPECT_EQ(gridOf(original), (MapGrid{c.rows, c.pixels}));
  const Picture sizes = magnitudeMap(original, doubled);
  const Picture fitted = magnitudeMap(original, doubled, fittedMagnitudeScale(original, doubled));
  const Picture signs = signMap(original, doubled, restored);
  for (const Picture* map : {&sizes, &fitted, &signs}) {
    ASSERT_EQ(map->width(), c.width);
    ASSERT_EQ(map->height(), c.height);
    for (int r = 0; r < c.height; ++r) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = r < c.rows && x < c.pixels;
        const Bgr expected = !inside ? whiteBgr : map == &signs ? signColour(1) : magnitudeColour(255);
        EXPECT_EQ(pixel(*map, r, x), expected) << "row " << r << ", pixel " << x;
      }
      for (int b = 3 * c.width; b < map->stride(); ++b) EXPECT_EQ(map->row(r)[b], 0) << "row " << r;
    }
  }
}

// Rows cut to a multiple of 4; the working area's byte width cut to a
// multiple of 12, and then its pixels to a multiple of 4, the blocks the
// restoration writes. Width 5 keeps 4 pixels, width 7 too (its working area
// takes in all 7, but the last 3 are no block's), width 2 none.
INSTANTIATE_TEST_SUITE_P(Sizes, DifferenceMapAreaTest,
                         ::testing::Values(AreaCase{"Exact4x4", 4, 4, 4, 4},
                                           AreaCase{"Width5Height6", 5, 6, 4, 5 - 1},
                                           AreaCase{"Width7Height9", 7, 9, 8, 4},
                                           AreaCase{"Width13Height5", 13, 5, 4, 12},
                                           AreaCase{"Width2NoColumns", 2, 4, 4, 0},
                                           AreaCase{"Height3NoRows", 8, 3, 0, 8},
                                           AreaCase{"Width4kPlus1", 17, 8, 8, 16},
                                           AreaCase{"Width4kPlus2", 18, 8, 8, 16},
                                           AreaCase{"Width4kPlus3", 19, 8, 8, 16},
                                           AreaCase{"Width451", 451, 4, 4, 448},
                                           AreaCase{"Width3NoColumns", 3, 4, 4, 0}),
                         test::CaseName());

// --- The magnitude map's scale ---------------------------------------------------------------

struct RampCase {
  const char* name;
  int top, magnitude;
  int level;  // round(255 min(m, top) / top), halves up
};

class RampLevelTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampLevelTest, StretchesZeroToTopOverTheRampAndClampsAbove) {
  const RampCase& c = GetParam();
  EXPECT_EQ(rampLevelOf(c.magnitude, MagnitudeScale{c.top}), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RampLevelTest,
    ::testing::Values(RampCase{"FixedZero", 255, 0, 0}, RampCase{"FixedOne", 255, 1, 1},
                      RampCase{"FixedMiddle", 255, 128, 128}, RampCase{"FixedTop", 255, 255, 255},
                      RampCase{"ZeroIsTheFirstColour", 17, 0, 0}, RampCase{"OneOfSeventeen", 17, 1, 15},
                      RampCase{"TopIsTheLastColour", 17, 17, 255}, RampCase{"AboveTopClamps", 17, 200, 255},
                      RampCase{"HalfRoundsUp", 2, 1, 128},            // 127.5
                      RampCase{"ThreeTenthsRoundsUp", 10, 3, 77},     // 76.5
                      RampCase{"TwoThirdsRoundsToNearest", 3, 2, 170},
                      RampCase{"TopOneMakesEveryErrorYellow", 1, 1, 255}, RampCase{"TopOneKeepsZero", 1, 0, 0}),
    test::CaseName());

// The fixed scale gives the bytes the map has always had: magnitude m in the
// ramp's level m, for all 256 of them.
TEST(MagnitudeMap, OnTheFixedScaleEveryMagnitudeIsItsOwnLevel) {
  const Picture original = grayPicture(16, 16, [](int r, int c) { return 16 * r + c; });
  const Picture restored = uniform(16, 16, 0);
  const Picture map = magnitudeMap(original, restored, fixedMagnitudeScale);
  EXPECT_TRUE(map == magnitudeMap(original, restored));
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      EXPECT_EQ(pixel(map, r, c), magnitudeColour(static_cast<std::uint8_t>(16 * r + c))) << r << ", " << c;
}

struct PercentileCase {
  const char* name;
  std::vector<std::pair<int, std::uint64_t>> counts;  // magnitude, how many pixels
  int percent;
  int magnitude;
};

class MagnitudePercentileTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(MagnitudePercentileTest, IsTheSmallestMagnitudeWithTheShareAtOrBelowIt) {
  MagnitudeHistogram histogram{};
  for (const auto& [m, count] : GetParam().counts) histogram[static_cast<std::size_t>(m)] += count;
  EXPECT_EQ(magnitudePercentile(histogram, GetParam().percent), GetParam().magnitude);
}

std::vector<std::pair<int, std::uint64_t>> onceEach() {
  std::vector<std::pair<int, std::uint64_t>> counts;
  for (int m = 0; m < 256; ++m) counts.emplace_back(m, 1);
  return counts;
}

INSTANTIATE_TEST_SUITE_P(
    Histograms, MagnitudePercentileTest,
    ::testing::Values(PercentileCase{"Empty", {}, 99, 0},
                      PercentileCase{"AllExact", {{0, 500}}, 99, 0},
                      PercentileCase{"ExactlyNinetyNineAtZero", {{0, 99}, {200, 1}}, 99, 0},
                      PercentileCase{"NinetyEightAtZero", {{0, 98}, {5, 1}, {200, 1}}, 99, 5},
                      PercentileCase{"JustShortOfTheShare", {{0, 989}, {7, 11}}, 99, 7},  // 98.9 %
                      PercentileCase{"OutliersAboveAreLeftOut", {{2, 600}, {3, 390}, {250, 10}}, 99, 3},
                      PercentileCase{"GapsBetweenMagnitudes", {{1, 50}, {9, 49}, {40, 1}}, 99, 9},
                      // 99 % of 256 is 253.44: 254 pixels, magnitudes 0 .. 253.
                      PercentileCase{"OncePerMagnitude", onceEach(), 99, 253},
                      PercentileCase{"AllAtTheTop", {{255, 3}}, 99, 255},
                      PercentileCase{"MedianOfTwo", {{0, 1}, {1, 1}}, 50, 0},
                      PercentileCase{"WholeIsTheLargest", {{0, 1000}, {77, 1}}, 100, 77},
                      PercentileCase{"NoneIsZero", {{12, 4}}, 0, 0}),
    test::CaseName());

struct FittedCase {
  const char* name;
  std::vector<std::pair<int, std::uint64_t>> counts;
  int top;
};

class FittedScaleTest : public ::testing::TestWithParam<FittedCase> {};

TEST_P(FittedScaleTest, TopsAtTheNinetyNinthPercentileAndAtLeastOne) {
  MagnitudeHistogram histogram{};
  for (const auto& [m, count] : GetParam().counts) histogram[static_cast<std::size_t>(m)] += count;
  EXPECT_EQ(fittedMagnitudeScale(histogram), MagnitudeScale{GetParam().top});
}

INSTANTIATE_TEST_SUITE_P(Histograms, FittedScaleTest,
                         ::testing::Values(FittedCase{"NoGrid", {}, 1}, FittedCase{"Exact", {{0, 64}}, 1},
                                           FittedCase{"ExactBarOutliers", {{0, 99}, {80, 1}}, 1},
                                           FittedCase{"Photograph", {{0, 300}, {2, 500}, {17, 190}, {90, 10}}, 17},
                                           FittedCase{"Whole", {{255, 16}}, 255}),
                         test::CaseName());

// A 20 x 20 picture, all of it grid: pixel i = 20 r + c differs by i mod 10,
// but for four pixels that differ by 200. 396 of 400 pixels (99 %) are at 9
// or below, so the ramp ends at 9 and the four are its last colour.
TEST(MagnitudeMap, TheFittedScaleSpreadsTheRampOverTheSmallErrorsOfAPicture) {
  const auto outlier = [](int r, int c) { return r == 19 && c >= 16; };
  const auto difference = [&](int r, int c) { return outlier(r, c) ? 200 : (20 * r + c) % 10; };
  const Picture original = grayPicture(20, 20, [&](int r, int c) { return 20 + difference(r, c); });
  const Picture restored = uniform(20, 20, 20);
  const MagnitudeHistogram histogram = magnitudeHistogram(original, restored);
  EXPECT_EQ(histogram[9], 39u);  // pixel 399 is one of the four
  EXPECT_EQ(histogram[200], 4u);
  const MagnitudeScale scale = fittedMagnitudeScale(original, restored);
  ASSERT_EQ(scale, MagnitudeScale{9});
  const Picture map = magnitudeMap(original, restored, scale);
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) {
      const long level = std::lround(255.0 * std::min(difference(r, c), 9) / 9);  // 85 m / 3: never a half
      EXPECT_EQ(pixel(map, r, c), magnitudeColour(static_cast<std::uint8_t>(level))) << r << ", " << c;
    }
}

// Only the grid is counted: on a picture 4k + 3 wide the last three columns,
// which the restoration never writes, do not move the scale.
TEST(MagnitudeMap, TheFittedScaleCountsOnlyTheGrid) {
  const Picture original = uniform(11, 8, 255);
  const Picture restored = grayPicture(11, 8, [](int, int c) { return c < 8 ? 255 : 0; });
  const MagnitudeHistogram histogram = magnitudeHistogram(original, restored);
  EXPECT_EQ(histogram[0], 64u);
  EXPECT_EQ(histogram[255], 0u);
  EXPECT_EQ(fittedMagnitudeScale(original, restored), MagnitudeScale{1});
}

// On a team, the same bytes on either scale.
TEST(MagnitudeMap, OnATeamIsTheMapOfTheCallingThreadAlone) {
  ParallelRows team(4);
  const Picture original = grayPicture(301, 203, [](int r, int c) { return (r * 31 + c * 17) % 256; });
  const Picture restored = grayPicture(301, 203, [](int r, int c) { return (r * 7 + c * 3) % 256; });
  for (const MagnitudeScale scale : {fixedMagnitudeScale, MagnitudeScale{17}, MagnitudeScale{1}})
    EXPECT_TRUE(magnitudeMap(original, restored, scale, &team) == magnitudeMap(original, restored, scale))
        << scale.top;
}

TEST(DifferenceMaps, PicturesOfDifferentSizesAreRefused) {
  const Picture small = uniform(4, 4, 0), wide = uniform(8, 4, 0), tall = uniform(4, 8, 0);
  EXPECT_THROW(magnitudeMap(small, wide), std::invalid_argument);
  EXPECT_THROW(magnitudeMap(small, wide, MagnitudeScale{9}), std::invalid_argument);
  EXPECT_THROW(magnitudeHistogram(small, tall), std::invalid_argument);
  EXPECT_THROW(signMap(small, small, tall), std::invalid_argument);
  EXPECT_THROW(signMap(small, wide, small), std::invalid_argument);
}

}  // namespace
}  // namespace zub::test
