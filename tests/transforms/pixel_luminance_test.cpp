// Luminance of one pixel: double precision, products added green, red, blue,
// rounded half to even.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "case_name.h"
#include "transforms/pixel_luminance.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct PixelCase {
  const char* name;
  int blue;
  int green;
  int red;
  int gray;
};

class PixelLuminanceTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelLuminanceTest, GivesTheGrayLevel) {
  const PixelCase& c = GetParam();
  EXPECT_EQ(PixelLuminance(static_cast<std::uint8_t>(c.blue), static_cast<std::uint8_t>(c.green),
                           static_cast<std::uint8_t>(c.red)),
            c.gray);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PixelLuminanceTest,
    ::testing::Values(
        PixelCase{"White", 255, 255, 255, 255}, PixelCase{"Black", 0, 0, 0, 0},
        PixelCase{"PureRed", 0, 0, 255, 76},     // 76.245
        PixelCase{"PureGreen", 0, 255, 0, 150},  // 149.685
        PixelCase{"PureBlue", 255, 0, 0, 29},    // 29.07
        // Sums exactly halfway go to the even level.
        PixelCase{"TieDownTo28", 250, 0, 0, 28},  // 28.5
        PixelCase{"TieUpTo6", 43, 0, 2, 6},       // 5.5
        PixelCase{"TieDownTo4", 8, 0, 12, 4},     // 4.5
        // Exact halves in decimal that the double products move off the tie:
        // 83.5 evaluates to 83.49999999999999, 142.5 to 142.50000000000003.
        PixelCase{"DecimalTieBelowInDouble", 0, 20, 240, 83},
        PixelCase{"DecimalTieAboveInDouble", 3, 151, 179, 143},
        // Adding blue and red first would reach exactly 51.5 and give 52.
        PixelCase{"GreenAddedFirst", 1, 31, 111, 51}),
    CaseName());

// The level in exact decimal arithmetic, thousandths of a level: the sum
// 587 g + 299 r + 114 b, with its remainder.
struct ExactLevel {
  int below;   // the level at or below the sum
  int excess;  // thousandths above it, 0..999
};

ExactLevel exactLevel(int blue, int green, int red) {
  const int thousandths = 587 * green + 299 * red + 114 * blue;
  return {thousandths / 1000, thousandths % 1000};
}

// Every colour: away from a decimal half the level is the nearest integer to
// the exact sum (the double error is far too small to matter there); at a
// decimal half it is one of its two neighbours, whichever the double sum
// lands on. Stops at the first colour that fails.
TEST(PixelLuminanceSweep, EveryColourIsTheNearestLevelOfTheExactSum) {
  for (int blue = 0; blue < 256; ++blue) {
    for (int green = 0; green < 256; ++green) {
      for (int red = 0; red < 256; ++red) {
        const ExactLevel exact = exactLevel(blue, green, red);
        const int gray = PixelLuminance(static_cast<std::uint8_t>(blue),
                                        static_cast<std::uint8_t>(green),
                                        static_cast<std::uint8_t>(red));
        const bool ok = exact.excess == 500 ? (gray == exact.below || gray == exact.below + 1)
                                            : gray == exact.below + (exact.excess > 500 ? 1 : 0);
        ASSERT_TRUE(ok) << "blue " << blue << ", green " << green << ", red " << red << ": gray "
                        << gray << ", exact sum " << exact.below * 1000 + exact.excess << " thousandths";
      }
    }
  }
}

// The integer form the whole-picture conversions use gives the double sum's
// byte for every colour, exact halves included.
TEST(PixelLuminanceSweep, IntegerFormAgreesWithTheDoubleSumEverywhere) {
  for (int blue = 0; blue < 256; ++blue)
    for (int green = 0; green < 256; ++green)
      for (int red = 0; red < 256; ++red) {
        const auto b = static_cast<std::uint8_t>(blue), g = static_cast<std::uint8_t>(green),
                   r = static_cast<std::uint8_t>(red);
        ASSERT_EQ(PixelLuminanceFast(b, g, r), PixelLuminance(b, g, r))
            << "blue " << blue << ", green " << green << ", red " << red;
      }
}

}  // namespace
}  // namespace zub::test
