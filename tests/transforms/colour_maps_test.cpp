// The colours of the difference maps: the ramp's published anchors, and
// legends that run over every value a map shows, lowest first.
#include "transforms/colour_maps.h"

#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "colour_printer.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct AnchorCase {
  const char* name;
  int level;
  Bgr colour;  // written blue, green, red
};

class MagnitudeColourTest : public ::testing::TestWithParam<AnchorCase> {};

// The ramp's ends and middle as published (#440154, #21918C, #FDE725), and
// its second entry, which is what a difference of 1 shows.
TEST_P(MagnitudeColourTest, IsThePublishedEntry) {
  EXPECT_EQ(magnitudeColour(static_cast<std::uint8_t>(GetParam().level)), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Anchors, MagnitudeColourTest,
                         ::testing::Values(AnchorCase{"Zero", 0, {84, 1, 68}},
                                           AnchorCase{"One", 1, {86, 2, 68}},
                                           AnchorCase{"Middle", 128, {140, 145, 33}},
                                           AnchorCase{"Top", 255, {37, 231, 253}}),
                         test::CaseName());

// A perceptually uniform ramp gets lighter as the level rises. Rounded to
// bytes, one step may stay level or dip a little, but four steps always rise;
// a mistyped entry would break that somewhere.
double luminanceOf(int level) {
  const Bgr c = magnitudeColour(static_cast<std::uint8_t>(level));
  return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

TEST(MagnitudeColour, GetsLighterAsTheLevelRises) {
  for (int level = 0; level < 255; ++level)
    EXPECT_GT(luminanceOf(level + 1), luminanceOf(level) - 0.5) << "level " << level;
  for (int level = 0; level + 4 <= 255; ++level)
    EXPECT_GT(luminanceOf(level + 4), luminanceOf(level)) << "level " << level;
}

TEST(SignColour, BlueAboveZeroWhiteAtZeroRedBelow) {
  EXPECT_EQ(signColour(0), whiteBgr);
  EXPECT_EQ(signColour(1), signColour(200));
  EXPECT_EQ(signColour(-1), signColour(-200));
  const Bgr above = signColour(1), below = signColour(-1);
  EXPECT_GT(above.blue, above.red);
  EXPECT_GT(below.red, below.blue);
}

TEST(Legend, MagnitudeRunsFromZeroTo255InTheRampsColours) {
  const auto stops = magnitudeLegend();
  ASSERT_EQ(stops.size(), 256u);
  EXPECT_EQ(stops.front(), (LegendStop{0, magnitudeColour(0)}));
  EXPECT_EQ(stops.back(), (LegendStop{255, magnitudeColour(255)}));
  for (std::size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(stops[i].value, static_cast<int>(i));
}

TEST(Legend, SignRunsFromRedThroughWhiteToBlue) {
  EXPECT_EQ(signLegend(), (std::vector<LegendStop>{
                              {-1, signColour(-1)}, {0, whiteBgr}, {1, signColour(1)}}));
}

}  // namespace
}  // namespace zub::test
