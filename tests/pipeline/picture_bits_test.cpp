/*
 * Checks how a picture's bytes are described and reached: a record is queried from the picture,
 * the working area is computed from the record, and a view built on the record reads or writes
 * single bytes and runs of bytes. The view works on the picture's own memory, so the picture must
 * outlive it, and a write shows up in the picture at once. The writable and the read-only forms
 * are held to the same results and the same failures, and compile-time checks keep the read-only
 * one from leading back to a writable one.
 */
#include "pipeline/picture_bits.h"

#include <gtest/gtest.h>

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "case_name.h"
#include "picture_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct AreaCase {
  const char* name;
  int width, height;
  // stride counts all bytes of a row with its alignment, byteWidth those of the working area, and
  // pixelWidth the working pixels.
  int stride, rows, byteWidth, pixelWidth;
};

class WorkingAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Rows are padded to a multiple of 4 bytes, and that stride is cut down to a multiple of 12. Width
// 5 has 15 bytes, padded to 16 and cut to 12, so 4 pixels. Width 7 has 21, padded to 24 with
// nothing to cut, and counts 7 pixels, not 8. A height of 10 is cut to 8 rows.
TEST_P(WorkingAreaTest, CutsHeightToFourAndBytesToTwelve) {
  const AreaCase& c = GetParam();
  Picture picture(c.width, c.height);
  const BitmapRecord record = queryPicture(&picture);
  EXPECT_EQ(record.widthBytes, c.stride);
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
  // The cast chooses the writable form of queryPicture; a bare nullptr would fit the read-only one
  // as well.
  const BitmapRecord record = queryPicture(static_cast<Picture*>(nullptr));
  EXPECT_EQ(record.width, 0);
  EXPECT_EQ(record.bits, nullptr);
  EXPECT_EQ(workingAreaOf(record), (WorkingArea{0, 0, 0}));
  // Building a view on an empty record is allowed; it is the access that fails.
  PictureBits bits(record);
  EXPECT_THROW(bits.at(0, 0), ImageFailure);
  EXPECT_THROW(bits.set(0, 0, 1), ImageFailure);
}

// at() takes the byte's place in the row first and the row second. The 5-pixel row has 16 bytes,
// 15 of colour and one for alignment, and the loop reads all of them.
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
  // Column and row are each checked on their own. Column 16 of row 0 would land on the first byte
  // of row 1 if only the total offset counted, and it must fail all the same.
  for (auto [c, r] : {std::pair{16, 0}, {0, 3}, {-1, 0}, {0, -1}, {16, 2}}) {
    EXPECT_THROW(bits.set(c, r, 9), ImageFailure) << c << "," << r;
    EXPECT_THROW(bits.at(c, r), ImageFailure);
  }
  EXPECT_EQ(picture, before);
}

TEST(PictureBitsView, ByteRunsAreCheckedAsAWhole) {
  Picture picture = patternPicture(5, 3);
  PictureBits bits(queryPicture(&picture));
  // bytes() takes the row first and then the column, the other way round from at() and set().
  // Bytes 4 to 15 just fill the row; from column 5 the run would end one byte past it and fails as
  // a whole, though its first 11 bytes lie inside.
  EXPECT_EQ(bits.bytes(1, 4, 12).size(), 12u);
  EXPECT_THROW(bits.bytes(1, 5, 12), ImageFailure);
  EXPECT_THROW(bits.bytes(3, 0, 1), ImageFailure);
  EXPECT_THROW(bits.bytes(0, -1, 2), ImageFailure);
}

TEST(PictureBitsView, ReleaseDetaches) {
  Picture picture = patternPicture(4, 4);
  PictureBits bits(queryPicture(&picture));
  // Ends the view's access and leaves the picture's bytes as they were.
  bits.release();
  EXPECT_THROW(bits.at(0, 0), ImageFailure);
  EXPECT_EQ(picture, patternPicture(4, 4));
}

// The read-only view reads what the writable one reads and has no way to
// write: no set(), byte runs of const bytes, and no way back to a writable
// view. A writable view (or record) converts to it, not the other way round.
template <class View>
concept WritesBytes = requires(View view) { view.set(0, 0, std::uint8_t{1}); };

// Shows that the concept can hold at all; without this line the next one would also pass if the
// expression were wrong for both views.
static_assert(WritesBytes<PictureBits>);
static_assert(!WritesBytes<ConstPictureBits>);
// decltype does not evaluate the call, so the empty view is never accessed here.
static_assert(std::is_same_v<decltype(ConstPictureBits().bytes(0, 0, 0)), std::span<const std::uint8_t>>);
static_assert(std::is_same_v<decltype(PictureBits().bytes(0, 0, 0)), std::span<std::uint8_t>>);
static_assert(std::is_convertible_v<PictureBits, ConstPictureBits>);
static_assert(!std::is_convertible_v<ConstPictureBits, PictureBits>);
// The line above rules out the implicit conversion, this one an explicit construction too.
static_assert(!std::is_constructible_v<PictureBits, ConstPictureBits>);
static_assert(std::is_constructible_v<ConstPictureBits, BitmapRecord>);
static_assert(!std::is_constructible_v<PictureBits, ConstBitmapRecord>);
// The constness of the pointer decides the record's type, and with it which views can be built.
static_assert(std::is_same_v<decltype(queryPicture(std::declval<const Picture*>())), ConstBitmapRecord>);
static_assert(std::is_same_v<decltype(std::declval<const Picture&>().record().bits), const std::uint8_t*>);

TEST(QueryPicture, NoPictureHeldReadOnlyGivesZeroRecordAndEmptyArea) {
  // This cast chooses the read-only form, which has to treat a missing picture as the writable one
  // does.
  const ConstBitmapRecord record = queryPicture(static_cast<const Picture*>(nullptr));
  EXPECT_EQ(record.width, 0);
  EXPECT_EQ(record.bits, nullptr);
  EXPECT_EQ(workingAreaOf(record), (WorkingArea{0, 0, 0}));
  ConstPictureBits bits(record);
  EXPECT_THROW(bits.at(0, 0), ImageFailure);
}

// The same picture's record, held writable or read-only: the same fields and
// the same working area.
TEST_P(WorkingAreaTest, IsTheSameForAPictureHeldReadOnly) {
  const AreaCase& c = GetParam();
  Picture picture(c.width, c.height);
  const Picture& readOnly = picture;
  const ConstBitmapRecord record = queryPicture(&readOnly);
  EXPECT_EQ(record.widthBytes, c.stride);
  EXPECT_EQ(record.width, c.width);
  EXPECT_EQ(record.height, c.height);
  // The same address, so the record points at the picture's own bytes and not at a copy.
  EXPECT_EQ(record.bits, picture.bytes().data());
  EXPECT_EQ(workingAreaOf(record), workingAreaOf(queryPicture(&picture)));
}

TEST(ConstPictureBitsView, ReadsWhatTheWritableViewReads) {
  Picture picture = patternPicture(5, 3);
  const Picture& readOnly = picture;
  const ConstPictureBits bits(queryPicture(&readOnly));
  EXPECT_EQ(bits.stride(), 16);
  EXPECT_EQ(bits.height(), 3);
  EXPECT_EQ(bits.width(), 5);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 16; ++c) EXPECT_EQ(bits.at(c, r), patternByte(r, c));
  const auto run = bits.bytes(1, 4, 12);
  ASSERT_EQ(run.size(), 12u);
  // The run begins inside the picture's row 1; nothing is copied for it.
  EXPECT_EQ(run.data(), picture.row(1) + 4);
}

TEST(ConstPictureBitsView, AWritableViewConvertsAndSeesItsWrites) {
  Picture picture = patternPicture(5, 3);
  PictureBits writable(queryPicture(&picture));
  // Converted before the write below, so the check after it proves that both views share the
  // bytes.
  const ConstPictureBits readOnly = writable;
  writable.set(3, 2, 77);
  EXPECT_EQ(readOnly.at(3, 2), 77);
  EXPECT_EQ(readOnly.stride(), writable.stride());
  EXPECT_EQ(readOnly.height(), writable.height());
  EXPECT_EQ(readOnly.width(), writable.width());
}

TEST(ConstPictureBitsView, ReleaseDetaches) {
  // The picture is const from the start, so the read-only view is the one that can be built on it.
  const Picture picture = patternPicture(4, 4);
  ConstPictureBits bits(queryPicture(&picture));
  bits.release();
  EXPECT_THROW(bits.at(0, 0), ImageFailure);
  EXPECT_THROW(bits.bytes(0, 0, 1), ImageFailure);
}

// One access, tried on both views of the same 5 x 3 picture (16 x 3 bytes):
// each fails, or not, with the same kind and the same words.
struct AccessCase {
  const char* name;
  int column, row, count;  // count < 1: one byte through at(); else a run from column
  // What both views have to answer: true when the access must succeed.
  bool inside;
};

// Runs one access and gives the failure's text, or nothing when it succeeds. Another kind of
// exception is not caught here and fails the test by itself.
std::optional<std::string> failureText(auto access) {
  try {
    access();
  } catch (const ImageFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::OutOfRange);
    return failure.what();
  }
  return std::nullopt;
}

class BothViewsTest : public ::testing::TestWithParam<AccessCase> {};

TEST_P(BothViewsTest, AreCheckedTheSameWay) {
  const AccessCase& c = GetParam();
  Picture picture = patternPicture(5, 3);
  const Picture before = picture;
  const Picture& readOnly = picture;
  const PictureBits writable(queryPicture(&picture));
  const ConstPictureBits constant(queryPicture(&readOnly));
  // Generic, so the same calls are compiled for both views and the comparison does not rest on two
  // hand-written copies.
  const auto access = [&c](const auto& view) {
    return failureText([&] {
      if (c.count < 1) (void)view.at(c.column, c.row);
      else (void)view.bytes(c.row, c.column, c.count);
    });
  };
  const std::optional<std::string> onWritable = access(writable);
  // Equal optionals mean that both views succeeded, or that both failed with the same words; one
  // check against the row is then enough for the two.
  EXPECT_EQ(access(constant), onWritable);
  EXPECT_EQ(!onWritable.has_value(), c.inside);
  EXPECT_EQ(picture, before);
}

// The runs are tried at the edge of the 16 bytes: 4 + 12 ends exactly there, 5 + 12 is one too
// many. A negative start must fail even when part of the run would lie inside.
INSTANTIATE_TEST_SUITE_P(
    Accesses, BothViewsTest,
    ::testing::Values(AccessCase{"FirstByte", 0, 0, 0, true}, AccessCase{"AlignmentByte", 15, 2, 0, true},
                      AccessCase{"PastTheStride", 16, 0, 0, false}, AccessCase{"PastTheLastRow", 0, 3, 0, false},
                      AccessCase{"NegativeColumn", -1, 0, 0, false}, AccessCase{"NegativeRow", 0, -1, 0, false},
                      AccessCase{"WholeRow", 0, 2, 16, true}, AccessCase{"RunInside", 4, 1, 12, true},
                      AccessCase{"RunPastTheStride", 5, 1, 12, false},
                      AccessCase{"RunOnARowPastTheLast", 0, 3, 1, false},
                      AccessCase{"RunFromANegativeByte", -1, 0, 2, false}),
    CaseName());

}  // namespace
}  // namespace zub::test
