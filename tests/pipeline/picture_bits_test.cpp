/*
 * Checks how a picture is reached through the record that queryPicture takes of it: the working
 * area cut from that record, and the byte view laid over its bits. The area tests go from picture
 * to record to workingAreaOf, while the view tests write through PictureBits and look for the
 * result in the picture itself. The view shares the picture's storage, so the picture has to
 * outlive it.
 */
#include "pipeline/picture_bits.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "picture_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct AreaCase {
  const char* name;
  int width, height;
  int stride, rows, byteWidth, pixelWidth;
};

class WorkingAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(WorkingAreaTest, CutsHeightToFourAndBytesToTwelve) {
  const AreaCase& c = GetParam();
  Picture picture(c.width, c.height);
  const BitmapRecord record = queryPicture(&picture);
  EXPECT_EQ(record.widthBytes, c.stride);
  // Rows drop to a multiple of 4 and row bytes to a multiple of 12. Width 6 has a stride of 20,
  // cut to 12 bytes or 4 pixels; width 7 has 24, which stays whole, yet the pixel width is 7 and
  // not 24 / 3 = 8.
  EXPECT_EQ(workingAreaOf(record), (WorkingArea{c.rows, c.byteWidth, c.pixelWidth}));
}

// Widths 4k .. 4k + 3: the last keeps its full width and takes in the three
// alignment bytes of the row.
INSTANTIATE_TEST_SUITE_P(
    Widths, WorkingAreaTest,
    ::testing::Values(AreaCase{"w8", 8, 8, 24, 8, 24, 8}, AreaCase{"w5", 5, 6, 16, 4, 12, 4},
                      AreaCase{"w6", 6, 4, 20, 4, 12, 4}, AreaCase{"w7", 7, 4, 24, 4, 24, 7},
                      AreaCase{"w12", 12, 4, 36, 4, 36, 12}, AreaCase{"w13", 13, 4, 40, 4, 36, 12},
                      AreaCase{"w14", 14, 4, 44, 4, 36, 12}, AreaCase{"w15", 15, 4, 48, 4, 48, 15},
                      AreaCase{"w1", 1, 4, 4, 4, 0, 0}, AreaCase{"w2", 2, 4, 8, 4, 0, 0},
                      AreaCase{"w3", 3, 4, 12, 4, 12, 3}, AreaCase{"h3", 4, 3, 12, 0, 12, 4},
                      AreaCase{"h10", 4, 10, 12, 8, 12, 4}, AreaCase{"h13", 4, 13, 12, 12, 12, 4},
                      AreaCase{"h1", 4, 1, 12, 0, 12, 4}),
    CaseName());

TEST(QueryPicture, NoPictureGivesZeroRecordAndEmptyArea) {
  const BitmapRecord record = queryPicture(nullptr);
  EXPECT_EQ(record.width, 0);
  EXPECT_EQ(record.bits, nullptr);
  EXPECT_EQ(workingAreaOf(record), (WorkingArea{0, 0, 0}));
  PictureBits bits(record);
  EXPECT_THROW(bits.at(0, 0), ImageFailure);
  EXPECT_THROW(bits.set(0, 0, 1), ImageFailure);
}

TEST(PictureBitsView, ElementIsByteOfRowFirstIndexFastest) {
  Picture picture = patternPicture(5, 3);
  PictureBits bits(queryPicture(&picture));
  EXPECT_EQ(bits.stride(), 16);
  EXPECT_EQ(bits.height(), 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 16; ++c) EXPECT_EQ(bits.at(c, r), patternByte(r, c));
  bits.set(15, 2, 200);  // an alignment byte is still inside the view
  EXPECT_EQ(picture.row(2)[15], 200);
}

TEST(PictureBitsView, AccessOutsideFailsAndTouchesNothing) {
  Picture picture = patternPicture(5, 3);
  const Picture before = picture;
  PictureBits bits(queryPicture(&picture));
  // Column 16 equals the stride and row 3 the height, so both are one past the end. A check on the
  // flat offset alone would let (16, 0) through as the first byte of row 1.
  for (auto [c, r] : {std::pair{16, 0}, {0, 3}, {-1, 0}, {0, -1}, {16, 2}}) {
    EXPECT_THROW(bits.set(c, r, 9), ImageFailure) << c << "," << r;
    EXPECT_THROW(bits.at(c, r), ImageFailure);
  }
  EXPECT_EQ(picture, before);
}

TEST(PictureBitsView, ByteRunsAreCheckedAsAWhole) {
  Picture picture = patternPicture(5, 3);
  PictureBits bits(queryPicture(&picture));
  // The run ends at 4 + 12 = 16, exactly the stride; starting one byte later it would end at 17
  // and is refused.
  EXPECT_EQ(bits.bytes(1, 4, 12).size(), 12u);
  EXPECT_THROW(bits.bytes(1, 5, 12), ImageFailure);
  EXPECT_THROW(bits.bytes(3, 0, 1), ImageFailure);
  EXPECT_THROW(bits.bytes(0, -1, 2), ImageFailure);
}

TEST(PictureBitsView, ReleaseDetaches) {
  Picture picture = patternPicture(4, 4);
  PictureBits bits(queryPicture(&picture));
  bits.release();
  EXPECT_THROW(bits.at(0, 0), ImageFailure);
  EXPECT_EQ(picture, patternPicture(4, 4));
}

}  // namespace
}  // namespace zub::test
