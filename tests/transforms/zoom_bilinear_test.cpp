// ZoomBilinear: interpolation at half-step positions up to 2 hr - 2 and
// 2 hc - 2; every failure is reported once through showError and gives no image.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "gray_fixtures.h"
#include "transforms/zoom.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Counts the messages the zoom asks for.
struct MessageCounter {
  int shown = 0;
  std::function<void()> callback() {
    return [this] { ++shown; };
  }
};

TEST(ZoomBilinear, WorkedExample) {
  const GrayImage source = imageOf({{10, 20, 99, 99}, {30, 41, 99, 99}, {99, 99, 99, 99}, {99, 99, 99, 99}});
  MessageCounter messages;
  // The centre is 101 / 4 = 25.25, rounded to 25; 35.5 rounds to 36. Source
  // row and column 2 are read with weight 0 only.
  EXPECT_EQ(ZoomBilinear(source, 4, 4, messages.callback()),
            imageOf({{10, 15, 20, 0}, {20, 25, 30, 0}, {30, 36, 41, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(messages.shown, 0);
}

TEST(ZoomBilinear, SourceIsNotChanged) {
  const GrayImage source = randomImage(6, 6, 12);
  const GrayImage copy = source;
  MessageCounter messages;
  (void)ZoomBilinear(source, 6, 6, messages.callback());
  EXPECT_EQ(source, copy);
}

// ---- Which pixels are computed ---------------------------------------------

struct ExtentCase {
  const char* name;
  int rows;
  int columns;
  int computedRows;  // rows 0..computedRows - 1 are computed, = 2 hr - 1
  int computedColumns;
};

class ZoomBilinearExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(ZoomBilinearExtentTest, ComputesUpToTwiceTheRoundedHalfLessTwo) {
  const ExtentCase& c = GetParam();
  const GrayImage source = randomImage(c.rows, c.columns, 3, 1);  // no level 0
  MessageCounter messages;
  const std::optional<GrayImage> result =
      ZoomBilinear(source, static_cast<int16>(c.rows), static_cast<int16>(c.columns), messages.callback());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(messages.shown, 0);
  ASSERT_EQ(result->rows(), c.rows);
  ASSERT_EQ(result->columns(), c.columns);
  for (int i = 0; i < c.rows; ++i) {
    for (int j = 0; j < c.columns; ++j) {
      const bool computed = i < c.computedRows && j < c.computedColumns;
      EXPECT_EQ(result->at(i, j) != 0, computed) << "(" << i << ", " << j << ")";
    }
  }
}

// hr = round(rows / 2): 5 gives 2 (2.5), 7 gives 4 (3.5), 9 gives 4, 11 gives 6.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ZoomBilinearExtentTest,
    ::testing::Values(ExtentCase{"Even4x4", 4, 4, 3, 3}, ExtentCase{"Smallest2x2", 2, 2, 1, 1},
                      ExtentCase{"FiveColumns", 4, 5, 3, 3}, ExtentCase{"SevenColumns", 4, 7, 3, 7},
                      ExtentCase{"FiveRows", 5, 4, 3, 3}, ExtentCase{"SevenRows", 7, 4, 7, 3},
                      ExtentCase{"Odd3x3", 3, 3, 3, 3}, ExtentCase{"Odd9x9", 9, 9, 7, 7},
                      ExtentCase{"Odd11x11", 11, 11, 11, 11}, ExtentCase{"SingleRow", 1, 4, 0, 0},
                      ExtentCase{"SingleColumn", 4, 1, 0, 0}, ExtentCase{"SinglePixel", 1, 1, 0, 0}),
    CaseName());

// ---- Failures: one message, no image ---------------------------------------

struct FailureCase {
  const char* name;
  int rows;
  int columns;
  int sourceRows;  // 0: the empty image
  int sourceColumns;
  bool expands;
};

class ZoomBilinearFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ZoomBilinearFailureTest, ShowsOneMessageAndGivesNoImage) {
  const FailureCase& c = GetParam();
  const GrayImage source = c.sourceRows == 0 ? GrayImage() : filledImage(c.sourceRows, c.sourceColumns, 9);
  MessageCounter messages;
  const std::optional<GrayImage> result =
      ZoomBilinear(source, static_cast<int16>(c.rows), static_cast<int16>(c.columns), messages.callback());
  EXPECT_EQ(result.has_value(), c.expands);
  EXPECT_EQ(messages.shown, c.expands ? 0 : 1);
}

// A computed pixel at source position (hr - 1, hc - 1) also reads (hr, hc).
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomBilinearFailureTest,
    ::testing::Values(
        FailureCase{"Even4x4NeedsThreeByThree", 4, 4, 3, 3, true},
        FailureCase{"Even4x4RowShort", 4, 4, 2, 3, false},
        FailureCase{"Even4x4ColumnShort", 4, 4, 3, 2, false},
        FailureCase{"EmptySource", 4, 4, 0, 0, false},
        FailureCase{"Odd7x7NeedsFiveByFive", 7, 7, 5, 5, true},
        FailureCase{"Odd7x7RowShort", 7, 7, 4, 5, false},
        FailureCase{"SingleRowReadsNothing", 1, 4, 0, 0, true},
        FailureCase{"SingleColumnReadsNothing", 4, 1, 0, 0, true},
        FailureCase{"NoRows", 0, 4, 3, 3, false},
        FailureCase{"NegativeColumns", 4, -1, 3, 3, false},
        // 2 hr is 16-bit: 32767 rows give hr = 16384 and 2 hr = 32768.
        FailureCase{"NextToHighestRowCount", 32766, 2, 16384, 2, true},
        FailureCase{"HighestRowCountOverflows", 32767, 2, 16385, 2, false},
        FailureCase{"HighestColumnCountOverflows", 2, 32767, 2, 16385, false},
        // With no row to compute, the column bound is never formed.
        FailureCase{"HighestColumnCountOfOneRow", 1, 32767, 0, 0, true}),
    CaseName());

}  // namespace
}  // namespace zub::test
