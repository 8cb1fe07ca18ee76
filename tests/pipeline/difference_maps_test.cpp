// The difference maps on pictures small enough to work out by hand: every
// pixel's colour, white outside the working area, and the sizes they keep.
#include "pipeline/difference_maps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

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
  int rows, pixels;  // the working area
};

class DifferenceMapAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Every pixel differs by 255, so the area is yellow and the sign blue; the
// rest is white and the alignment bytes are zero.
TEST_P(DifferenceMapAreaTest, WhiteOutsideTheWorkingArea) {
  const AreaCase& c = GetParam();
  const Picture original = uniform(c.width, c.height, 255);
  const Picture doubled = uniform(c.width, c.height, 0);
  const Picture restored = uniform(c.width, c.height, 255);
  const Picture sizes = magnitudeMap(original, doubled);
  const Picture signs = signMap(original, doubled, restored);
  for (const Picture* map : {&sizes, &signs}) {
    ASSERT_EQ(map->width(), c.width);
    ASSERT_EQ(map->height(), c.height);
    for (int r = 0; r < c.height; ++r) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = r < c.rows && x < c.pixels;
        const Bgr expected = !inside ? whiteBgr : map == &sizes ? magnitudeColour(255) : signColour(1);
        EXPECT_EQ(pixel(*map, r, x), expected) << "row " << r << ", pixel " << x;
      }
      for (int b = 3 * c.width; b < map->stride(); ++b) EXPECT_EQ(map->row(r)[b], 0) << "row " << r;
    }
  }
}

// Rows cut to a multiple of 4, byte widths to a multiple of 12: width 5 keeps
// 4 pixels, width 7 all 7 (its alignment bytes make 24), width 2 none.
INSTANTIATE_TEST_SUITE_P(Sizes, DifferenceMapAreaTest,
                         ::testing::Values(AreaCase{"Exact4x4", 4, 4, 4, 4},
                                           AreaCase{"Width5Height6", 5, 6, 4, 5 - 1},
                                           AreaCase{"Width7Height9", 7, 9, 8, 7},
                                           AreaCase{"Width13Height5", 13, 5, 4, 12},
                                           AreaCase{"Width2NoColumns", 2, 4, 4, 0},
                                           AreaCase{"Height3NoRows", 8, 3, 0, 8}),
                         test::CaseName());

TEST(DifferenceMaps, PicturesOfDifferentSizesAreRefused) {
  const Picture small = uniform(4, 4, 0), wide = uniform(8, 4, 0), tall = uniform(4, 8, 0);
  EXPECT_THROW(magnitudeMap(small, wide), std::invalid_argument);
  EXPECT_THROW(signMap(small, small, tall), std::invalid_argument);
  EXPECT_THROW(signMap(small, wide, small), std::invalid_argument);
}

}  // namespace
}  // namespace zub::test
