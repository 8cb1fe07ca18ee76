// The two whole-picture conversions: a PictureBits-like view read as
// (byte column, row) and a RowBytes copy read as (row, byte).
#include "transforms/gray_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "gray_fixtures.h"
#include "transforms/row_bytes.h"

namespace zub::test {
namespace {

using test::PrintTo;

// A view like the pipeline's: (byte column, row), bounds-checked.
class FakeBits {
 public:
  explicit FakeBits(const RowBytes& rows)
      : stride_(rows.bytesPerRow()), height_(rows.rows()) {
    for (int r = 0; r < height_; ++r)
      for (int c = 0; c < stride_; ++c) bytes_.push_back(rows.at(r, c));
  }
  std::uint8_t at(int column, int row) const {
    if (column < 0 || column >= stride_ || row < 0 || row >= height_)
      failOutOfRange("fuera de la vista");
    return bytes_[static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) +
                  static_cast<std::size_t>(column)];
  }

 private:
  int stride_;
  int height_;
  std::vector<std::uint8_t> bytes_;
};

struct Colour {
  int blue;
  int green;
  int red;
};

void setPixel(RowBytes& bytes, int row, int pixel, Colour colour) {
  bytes.set(row, 3 * pixel, static_cast<std::uint8_t>(colour.blue));
  bytes.set(row, 3 * pixel + 1, static_cast<std::uint8_t>(colour.green));
  bytes.set(row, 3 * pixel + 2, static_cast<std::uint8_t>(colour.red));
}

// ---- Both sources, different surroundings ---------------------------------

struct LayoutCase {
  const char* name;
  int paddingBytes;  // after the 3 x 3 pixel bytes of each row
  int extraRows;     // beyond the 2 converted
  int filler;        // every byte that is not a pixel of the 2 x 3 picture
};

class GrayConversionLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // Rows: white, black, red / blue, blue 250 (a tie), green.
  static RowBytes picture(const LayoutCase& c) {
    RowBytes bytes(2 + c.extraRows, 9 + c.paddingBytes);
    for (int r = 0; r < bytes.rows(); ++r)
      for (int b = 0; b < bytes.bytesPerRow(); ++b) bytes.set(r, b, static_cast<std::uint8_t>(c.filler));
    setPixel(bytes, 0, 0, {255, 255, 255});
    setPixel(bytes, 0, 1, {0, 0, 0});
    setPixel(bytes, 0, 2, {0, 0, 255});
    setPixel(bytes, 1, 0, {255, 0, 0});
    setPixel(bytes, 1, 1, {250, 0, 0});
    setPixel(bytes, 1, 2, {0, 255, 0});
    return bytes;
  }
  const GrayImage expected = imageOf({{255, 0, 76}, {29, 28, 150}});
};

TEST_P(GrayConversionLayoutTest, RowBytesGivesTheLevelsInSourceOrder) {
  EXPECT_EQ(GrayFromRowBytes(2, 3, picture(GetParam())), expected);
}

TEST_P(GrayConversionLayoutTest, PictureBitsGivesTheSameImage) {
  EXPECT_EQ(GrayFromPictureBits(2, 3, FakeBits(picture(GetParam()))), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GrayConversionLayoutTest,
    ::testing::Values(LayoutCase{"Exact", 0, 0, 0}, LayoutCase{"PaddingOfZeros", 3, 0, 0},
                      LayoutCase{"PaddingOfOnes", 3, 0, 255}, LayoutCase{"ExtraRows", 0, 2, 77},
                      LayoutCase{"PaddingAndExtraRows", 1, 1, 200}),
    CaseName());

// A source holding exactly bytes 0..2 of row 0: any other read would fail.
TEST(GrayConversion, OnePixelReadsOnlyItsThreeBytes) {
  RowBytes bytes(1, 3);
  setPixel(bytes, 0, 0, {43, 0, 2});
  EXPECT_EQ(GrayFromRowBytes(1, 1, bytes), imageOf({{6}}));
  EXPECT_EQ(GrayFromPictureBits(1, 1, FakeBits(bytes)), imageOf({{6}}));
}

// ---- Failures ---------------------------------------------------------------

struct FailureCase {
  const char* name;
  int rows;
  int columns;
  int sourceRows;
  int sourceBytesPerRow;
  std::optional<FailureKind> failure;
};

class GrayConversionFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  static RowBytes source(const FailureCase& c) { return RowBytes(c.sourceRows, c.sourceBytesPerRow); }
  static int16 rows(const FailureCase& c) { return static_cast<int16>(c.rows); }
  static int16 columns(const FailureCase& c) { return static_cast<int16>(c.columns); }
};

TEST_P(GrayConversionFailureTest, RowBytes) {
  const FailureCase& c = GetParam();
  const RowBytes bytes = source(c);
  EXPECT_EQ(failureOf([&] { (void)GrayFromRowBytes(rows(c), columns(c), bytes); }), c.failure);
}

TEST_P(GrayConversionFailureTest, PictureBits) {
  const FailureCase& c = GetParam();
  const FakeBits bits(source(c));
  EXPECT_EQ(failureOf([&] { (void)GrayFromPictureBits(rows(c), columns(c), bits); }), c.failure);
}

constexpr std::optional<FailureKind> kConverts = std::nullopt;

// 3j + 2 is a 16-bit offset: 10922 columns end at byte 32765, the 10923rd
// column's red byte would be 32768.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrayConversionFailureTest,
    ::testing::Values(
        FailureCase{"NoRows", 0, 1, 1, 3, FailureKind::OutOfRange},
        FailureCase{"NoColumns", 1, 0, 1, 3, FailureKind::OutOfRange},
        FailureCase{"NegativeRows", -1, 1, 1, 3, FailureKind::OutOfRange},
        FailureCase{"FewerSourceRows", 3, 1, 2, 3, FailureKind::OutOfRange},
        FailureCase{"ShortSourceRows", 1, 2, 1, 5, FailureKind::OutOfRange},
        FailureCase{"WidestThatFits", 1, 10922, 1, 32766, kConverts},
        FailureCase{"ByteOffsetPastHighest", 1, 10923, 1, 32769, FailureKind::Overflow},
        // Byte 32767 (the green of column 10922) is read before 32768 is formed.
        FailureCase{"ShortRowFailsBeforeTheOverflow", 1, 10923, 1, 32767, FailureKind::OutOfRange},
        // Row 0 overflows before the missing row 1 is reached.
        FailureCase{"OverflowBeforeTheMissingRow", 2, 10923, 1, 32769, FailureKind::Overflow}),
    CaseName());

}  // namespace
}  // namespace zub::test
