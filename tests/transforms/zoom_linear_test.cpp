// ZoomLinear: spread, averages along even rows, averages down odd rows, last
// row and column copied; fails on sizes below 2 and too small sources.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "failure_of.h"
#include "gray_fixtures.h"
#include "transforms/zoom.h"

namespace zub::test {
namespace {

using test::PrintTo;

TEST(ZoomLinear, WorkedExample) {
  const GrayImage source = imageOf({{10, 20, 99, 99}, {30, 41, 99, 99}, {99, 99, 99, 99}, {99, 99, 99, 99}});
  // 35.5 rounds to 36, 30.5 to 30; the centre averages 15 and 36: 25.5 to 26.
  EXPECT_EQ(ZoomLinear(source, 4, 4),
            imageOf({{10, 15, 20, 20}, {20, 26, 30, 30}, {30, 36, 41, 41}, {30, 36, 41, 41}}));
}

TEST(ZoomLinear, SourceIsNotChanged) {
  const GrayImage source = randomImage(6, 6, 11);
  const GrayImage copy = source;
  (void)ZoomLinear(source, 6, 6);
  EXPECT_EQ(source, copy);
}

// ---- Odd sizes: the last two columns (rows) get nothing ---------------------

struct SizeCase {
  const char* name;
  int rows;
  int columns;
};

class ZoomLinearOddSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ZoomLinearOddSizeTest, LastTwoColumnsAndRowsOfAnOddSizeStayBlack) {
  const SizeCase& c = GetParam();
  const GrayImage source = randomImage(c.rows, c.columns, 5, 1);  // no level 0
  const GrayImage result = ZoomLinear(source, static_cast<int16>(c.rows), static_cast<int16>(c.columns));
  for (int i = 0; i < c.rows; ++i) {
    for (int j = 0; j < c.columns; ++j) {
      const bool lastTwoOfOdd = (c.columns % 2 == 1 && j >= c.columns - 2) ||
                                (c.rows % 2 == 1 && i >= c.rows - 2);
      if (lastTwoOfOdd)
        EXPECT_EQ(result.at(i, j), 0) << "(" << i << ", " << j << ")";
      else
        EXPECT_NE(result.at(i, j), 0) << "(" << i << ", " << j << ")";
    }
  }
}

// The odd sizes cover hr = rows / 2 - 1 rounding both ways (5: 1.5 to 2, 7:
// 2.5 to 2) and thus the spread that lands in the last row or column.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ZoomLinearOddSizeTest,
    ::testing::Values(SizeCase{"Even4x4", 4, 4}, SizeCase{"Smallest2x2", 2, 2},
                      SizeCase{"OddColumns4x5", 4, 5}, SizeCase{"OddColumns4x7", 4, 7},
                      SizeCase{"OddRows5x4", 5, 4}, SizeCase{"OddRows7x4", 7, 4},
                      SizeCase{"BothOdd3x3", 3, 3}, SizeCase{"BothOdd9x11", 9, 11},
                      SizeCase{"TwoByThree", 2, 3}, SizeCase{"ThreeByTwo", 3, 2}),
    CaseName());

// ---- Failures ---------------------------------------------------------------

struct FailureCase {
  const char* name;
  int rows;
  int columns;
  int sourceRows;  // 0: the empty image
  int sourceColumns;
  std::optional<FailureKind> failure;
};

class ZoomLinearFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ZoomLinearFailureTest, FailsOutOfRangeOrSucceeds) {
  const FailureCase& c = GetParam();
  const GrayImage source = c.sourceRows == 0 ? GrayImage() : filledImage(c.sourceRows, c.sourceColumns, 9);
  EXPECT_EQ(failureOf([&] {
              (void)ZoomLinear(source, static_cast<int16>(c.rows), static_cast<int16>(c.columns));
            }),
            c.failure);
}

constexpr std::optional<FailureKind> kExpands = std::nullopt;
constexpr FailureKind kOutOfRange = FailureKind::OutOfRange;

// The spread reads source rows 0..hr and columns 0..hc, hr = round(rows / 2 - 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomLinearFailureTest,
    ::testing::Values(
        FailureCase{"OneRow", 1, 4, 4, 4, kOutOfRange}, FailureCase{"OneColumn", 4, 1, 4, 4, kOutOfRange},
        FailureCase{"OnePixel", 1, 1, 4, 4, kOutOfRange}, FailureCase{"NoRows", 0, 4, 4, 4, kOutOfRange},
        FailureCase{"NegativeColumns", 4, -2, 4, 4, kOutOfRange},
        FailureCase{"EmptySource", 4, 4, 0, 0, kOutOfRange},
        FailureCase{"Even4x4NeedsTwoByTwo", 4, 4, 2, 2, kExpands},
        FailureCase{"Even4x4OneRowShort", 4, 4, 1, 2, kOutOfRange},
        FailureCase{"Even4x4OneColumnShort", 4, 4, 2, 1, kOutOfRange},
        FailureCase{"Odd5x5NeedsThreeByThree", 5, 5, 3, 3, kExpands},  // hr = round(1.5) = 2
        FailureCase{"Odd5x5TwoByThreeShort", 5, 5, 2, 3, kOutOfRange},
        FailureCase{"Odd7x7NeedsThreeByThree", 7, 7, 3, 3, kExpands},  // hr = round(2.5) = 2
        FailureCase{"Odd9x9NeedsFiveByFive", 9, 9, 5, 5, kExpands},    // hr = round(3.5) = 4
        FailureCase{"Odd9x9FourByFiveShort", 9, 9, 4, 5, kOutOfRange},
        // 2i, i + 1 and rows - 1 stay within 16 bits at the largest size.
        FailureCase{"HighestRowCount", 32767, 2, 16383, 1, kExpands},
        FailureCase{"HighestColumnCount", 2, 32767, 1, 16383, kExpands}),
    CaseName());

}  // namespace
}  // namespace zub::test
