// The halved copies the compare view draws from well below 1 x: each pixel
// the rounded mean of the 2 x 2 it covers, odd edges included, from every
// format the view shows; made once per change of the stages.
#include "shell/compare/compare_reduced_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "shell/compare/compare_stages.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// 3 x 3 levels, rows as stored: the halving is 2 x 2 and its pixels average
// 4, 2 (right column, bottom row) and 1 (corner) of them.
const std::uint8_t levels[3][3] = {{10, 20, 30}, {40, 51, 60}, {70, 80, 90}};
const int expected[2][2] = {{(10 + 20 + 40 + 51 + 2) / 4, (30 + 60 + 1) / 2}, {(70 + 80 + 1) / 2, 90}};

struct FormatCase {
  const char* name;
  QImage::Format format;
};

class HalvedTest : public ::testing::TestWithParam<FormatCase> {};

QImage levelImage(QImage::Format format) {
  QImage gray(3, 3, QImage::Format_Grayscale8);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) gray.scanLine(r)[c] = levels[r][c];
  return gray.convertToFormat(format);
}

TEST_P(HalvedTest, AveragesEachTwoByTwoAndTheOddEdges) {
  const QImage half = halved(levelImage(GetParam().format));
  ASSERT_EQ(half.size(), QSize(2, 2));
  EXPECT_EQ(half.format(), QImage::Format_RGB32);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      const int v = expected[r][c];
      EXPECT_EQ(half.pixel(c, r), qRgb(v, v, v)) << r << ", " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, HalvedTest,
                         ::testing::Values(FormatCase{"Bgr888", QImage::Format_BGR888},
                                           FormatCase{"Grayscale8", QImage::Format_Grayscale8},
                                           FormatCase{"Rgb32", QImage::Format_RGB32}),
                         CaseName());

// Each channel on its own, in the byte order of the stage pictures.
TEST(Halved, KeepsTheChannelsApart) {
  std::vector<uchar> bytes = {10, 20, 30, 50, 60, 70, 0, 0,  // blue, green, red; two alignment bytes
                              90, 100, 110, 130, 140, 150, 0, 0};
  const QImage bgr(bytes.data(), 2, 2, 8, QImage::Format_BGR888);
  EXPECT_EQ(halved(bgr).pixel(0, 0),
            qRgb((30 + 70 + 110 + 150) / 4, (20 + 60 + 100 + 140) / 4, (10 + 50 + 90 + 130) / 4));
}

class NoStages final : public StageSources {
 public:
  Picture picture = gradientPicture(64, 48);
  const Picture* colourOriginal() const override { return &picture; }
  const Picture* originalGray() const override { return nullptr; }
  const Picture* expandedGray() const override { return nullptr; }
  const Picture* restored() const override { return nullptr; }
  const GrayImage* zoomAveraged() const override { return nullptr; }
  const GrayImage* zoomBilinear() const override { return nullptr; }
};

struct LevelCase {
  const char* name;
  double zoom;
  int scale;
  QSize size;
};

class ImageAtZoom : public ::testing::TestWithParam<LevelCase> {};

// The picture itself down to 1/sqrt(2) x, then the halving nearest the zoom.
TEST_P(ImageAtZoom, DrawsFromTheNearestHalving) {
  NoStages sources;
  CompareStages model(sources);
  const auto drawn = model.imageAt(PaneContent::ColourOriginal, GetParam().zoom);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->scale, GetParam().scale);
  EXPECT_EQ(drawn->image.size(), GetParam().size);
  if (GetParam().scale == 1) {
    EXPECT_EQ(drawn->image.constBits(), sources.picture.bytes().data()) << "drawn from the picture itself";
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ImageAtZoom,
                         ::testing::Values(LevelCase{"Eight", 8, 1, {64, 48}},
                                           LevelCase{"One", 1, 1, {64, 48}},
                                           LevelCase{"JustAboveOneOverRootTwo", 0.71, 1, {64, 48}},
                                           LevelCase{"Half", 0.5, 2, {32, 24}},
                                           LevelCase{"Quarter", 0.25, 4, {16, 12}},
                                           LevelCase{"Fifth", 0.2, 4, {16, 12}},
                                           LevelCase{"Eighth", 0.125, 8, {8, 6}}),
                         CaseName());

TEST(ImageAtZoomCache, AHalvingIsMadeOncePerChangeOfTheStages) {
  NoStages sources;
  CompareStages model(sources);
  const uchar* first = model.imageAt(PaneContent::ColourOriginal, 0.25)->image.constBits();
  EXPECT_EQ(model.imageAt(PaneContent::ColourOriginal, 0.25)->image.constBits(), first);
  sources.picture = gradientPicture(40, 40);
  model.stagesChanged();
  EXPECT_EQ(model.imageAt(PaneContent::ColourOriginal, 0.25)->image.size(), QSize(10, 10));
}

}  // namespace
}  // namespace zub::test
