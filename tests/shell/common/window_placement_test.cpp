// Where a side window opens: clear of the kept areas, inside the screen, in
// the room that shows most of it.
#include <gtest/gtest.h>

#include <QRect>
#include <ostream>
#include <vector>

#include "case_name.h"
#include "shell/common/window_placement.h"

// Prints a rectangle as position and size when a comparison fails; it stands outside the namespace
// because the lookup for QRect searches the global one. Each row below gives placeClearOf a wanted
// and a minimum size, the areas to keep clear and the screen. The result must equal the row's
// rectangle, lie within the screen and touch no kept area.
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << ", " << r.y() << "; " << r.width() << " x " << r.height();
}

namespace zub::test {
namespace {

using shell::placeClearOf;

struct PlacementCase {
  const char* name;
  QSize wanted, minimum;
  std::vector<QRect> keepClear;
  QRect available;
  QRect placed;
};

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, KeepsClearWithinTheScreen) {
  const PlacementCase& c = GetParam();
  const QRect placed = placeClearOf(c.wanted, c.minimum, c.keepClear, c.available);
  EXPECT_EQ(placed, c.placed);
  EXPECT_TRUE(c.available.contains(placed));
  // With no free room the whole screen is the answer, and that does overlap the kept areas.
  if (placed != c.available) {
    for (const QRect& kept : c.keepClear) EXPECT_FALSE(placed.intersects(kept));
  }
}

const QRect screen(0, 0, 1920, 1040);
const QRect toolbar(0, 0, 1920, 60);

// The window is centred across its room and starts at the room's top: 960 wide on 1920 gives x =
// 480. In BesideWhenThatShowsMore the band between the areas would show 900 x 540, the column
// beside them 900 x 650, so the column wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    ::testing::Values(
        PlacementCase{"BelowTheToolbarAboveTheBar", {960, 720}, {400, 300}, {toolbar, {60, 900, 500, 30}}, screen,
                      {480, 60, 960, 720}},
        PlacementCase{"ShrunkToTheBandThatShowsMost", {1728, 936}, {400, 300}, {toolbar, {60, 900, 500, 30}},
                      screen, {96, 60, 1728, 840}},
        PlacementCase{"BesideWhenThatShowsMore", {900, 650}, {400, 300},
                      {{0, 0, 1000, 60}, {0, 600, 1000, 30}}, {0, 0, 1920, 700}, {1010, 0, 900, 650}},
        // A block under the toolbar leaves a low band above it and a narrow
        // column beside it.
        PlacementCase{"ARoomThatHoldsTheMinimumBeatsALargerOne", {1900, 1000}, {200, 300},
                      {toolbar, {0, 260, 1700, 780}}, screen, {1700, 60, 220, 980}},
        PlacementCase{"ShortOfTheMinimumTheLargestRoomStill", {1900, 1000}, {400, 900},
                      {toolbar, {0, 260, 1700, 780}}, screen, {10, 60, 1900, 200}},
        PlacementCase{"NoRoomAtAllFillsTheScreen", {800, 600}, {400, 300}, {screen}, screen, screen},
        PlacementCase{"NothingToKeepClear", {800, 600}, {400, 300}, {}, screen, {560, 0, 800, 600}}),
    CaseName());

}  // namespace
}  // namespace zub::test
