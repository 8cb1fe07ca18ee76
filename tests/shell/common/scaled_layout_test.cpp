// One factor for a whole design: how large it is for a given room and
// resolution, and what it does to places, sizes and fonts.
#include <QLabel>
#include <QWidget>

#include "shell/common/fonts.h"
#include "shell/common/scaled_layout.h"
#include "shell/common/twips.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct Room {
  std::string name;
  QSize available;
  QSize designTwips;
  int dpiX, dpiY;
  double scale;
};

class LayoutScale : public ::testing::TestWithParam<Room> {};

TEST_P(LayoutScale, FillsTheRoomWithoutDistortionAndNeverShrinks) {
  const Room& r = GetParam();
  EXPECT_DOUBLE_EQ(layoutScale(r.available, r.designTwips, r.dpiX, r.dpiY), r.scale);
}

// The form's design is 15480 x 11175 twips: 1032 x 745 pixels at 96 dots per
// inch, 1548 x 1117.5 at 144.
const QSize form(15480, 11175);

INSTANTIATE_TEST_SUITE_P(
    Rooms, LayoutScale,
    ::testing::Values(Room{"SmallerThanTheDesign", {1016, 690}, form, 96, 96, 1.0},
                      Room{"NarrowerButTaller", {1000, 2000}, form, 96, 96, 1.0},
                      Room{"ExactlyTheDesign", {1032, 745}, form, 96, 96, 1.0},
                      Room{"TwiceTheDesign", {2064, 1490}, form, 96, 96, 2.0},
                      Room{"WideScreenGoesByHeight", {1920, 1040}, form, 96, 96, 1040 / 745.0},
                      Room{"TallScreenGoesByWidth", {1280, 1000}, form, 96, 96, 1280 / 1032.0},
                      Room{"HigherResolutionNeedsLessScale", {2560, 1400}, form, 144, 144, 1400 / 1117.5},
                      Room{"UnequalResolutions", {2064, 1490}, form, 96, 192, 1.0},
                      Room{"EmptyRoom", {0, 0}, form, 96, 96, 1.0},
                      Room{"EmptyDesign", {800, 600}, {0, 0}, 96, 96, 1.0}),
    CaseName());

// Plain widgets at 96 dots per inch or whatever the screen has: the expected
// pixels are worked out with the same resolution.
class ScaledLayoutTest : public ::testing::Test {
 protected:
  int px(int twips, double scale) const { return twipsToPixels(twips, parent_.logicalDpiX(), scale); }
  int py(int twips, double scale) const { return twipsToPixels(twips, parent_.logicalDpiY(), scale); }
  QWidget parent_;
  ScaledLayout layout_;
};

TEST_F(ScaledLayoutTest, PlacesSizesAndFontsGrowByTheOneFactor) {
  parent_.resize(4000, 3000);
  QWidget box(&parent_);
  layout_.place(box, QRect(840, 960, 4605, 3975));
  layout_.font(box, arialFont(9));
  layout_.apply(1.75);
  EXPECT_EQ(box.geometry(), QRect(px(840, 1.75), py(960, 1.75), px(4605, 1.75), py(3975, 1.75)));
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 9 * 1.75);
  EXPECT_EQ(box.font().families(), arialFont(9).families());
  EXPECT_TRUE(box.font().bold());
  EXPECT_DOUBLE_EQ(layout_.scale(), 1.75);
}

// Each value is rounded from the design, never from the last scale: back at 1
// everything is exactly as drawn.
TEST_F(ScaledLayoutTest, BackAtOneEverythingIsAsDrawn) {
  QWidget box(&parent_);
  layout_.place(box, QRect(845, 965, 4601, 3977));
  layout_.font(box, arialFont(9.75));
  for (double scale : {1.37, 2.61, 1.01}) layout_.apply(scale);
  layout_.apply(1.0);
  EXPECT_EQ(box.geometry(), QRect(px(845, 1), py(965, 1), px(4601, 1), py(3977, 1)));
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 9.75);
}

TEST_F(ScaledLayoutTest, ALabelKeepsItsCornerAndSizesItselfToTheLargerFont) {
  QLabel label("Núm. iteraciones", &parent_);
  layout_.font(label, arialFont(9.75));
  layout_.anchor(label, QPoint(1320, 1080));
  const int designedWidth = label.width();
  layout_.apply(2.0);
  EXPECT_EQ(label.pos(), QPoint(px(1320, 2.0), py(1080, 2.0)));
  EXPECT_GT(label.width(), designedWidth * 3 / 2);
  EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(label.text()));
}

TEST_F(ScaledLayoutTest, AFontSetAgainIsTheNewDesign) {
  QWidget box(&parent_);
  layout_.font(box, arialFont(8));
  layout_.apply(1.5);
  layout_.font(box, arialFont(11));
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 11 * 1.5);
  layout_.apply(1.0);
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 11);
}

struct Strip {
  std::string name;
  int parentWidth;
  double scale;
  int expectedRightTwips;  // 0: to the parent's right edge
};

class BottomStrip : public ::testing::TestWithParam<Strip> {};

// A strip along the bottom runs on to the window's right edge when the scaled
// design is narrower; when it is wider it keeps its drawn width, cut by the edge.
TEST_P(BottomStrip, ReachesTheRightEdge) {
  const Strip& s = GetParam();
  QWidget parent;
  parent.resize(s.parentWidth, 800);
  QWidget strip(&parent);
  ScaledLayout layout;
  layout.place(strip, QRect(0, 10200, 15480, 975), ScaledLayout::Width::ToParentsRightEdge);
  layout.apply(s.scale);
  const int dpi = parent.logicalDpiX();
  const int right = s.expectedRightTwips ? twipsToPixels(s.expectedRightTwips, dpi, s.scale) : s.parentWidth;
  EXPECT_EQ(strip.geometry().left(), 0);
  EXPECT_EQ(strip.geometry().right() + 1, right);
  EXPECT_EQ(strip.height(), twipsToPixels(975, parent.logicalDpiY(), s.scale));
}

INSTANTIATE_TEST_SUITE_P(Widths, BottomStrip,
                         ::testing::Values(Strip{"WiderThanTheWindow", 500, 1.0, 15480},
                                           Strip{"NarrowerThanTheWindow", 5000, 1.0, 0},
                                           Strip{"NarrowerWhenScaled", 5000, 1.5, 0},
                                           Strip{"WiderWhenScaled", 500, 1.5, 15480}),
                         CaseName());

}  // namespace
}  // namespace zub::test
