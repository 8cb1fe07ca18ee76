// Where a failing operation stops: what it has already written stays, what it
// has not reached yet is untouched, and the window hears of it in the usual
// order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "expected_stages.h"
#include "picture_fixtures.h"
#include "pipeline/operations.h"
#include "pipeline/texts.h"
#include "stage_fixture.h"
#include "transforms/zoom.h"

namespace zub::test {
namespace {

using test::PrintTo;

using FailurePoints = StageFixture;

// The contraction's rows as its steps read, one byte at a time: every source
// index is formed in 16 bits and checked against the row before it is used,
// and the step-4 byte counter is 16-bit. Returns false at the first failure,
// with the bytes written before it left in place.
bool contractByteByByte(Picture& p, int pictureWidth) {
  const int H = workingRows(p), B = workingBytes(p);
  const auto fits16 = [](long long v) { return v >= -32768 && v <= 32767; };
  int d = 0;
  for (int s = 0; s < H; s += 2, ++d) {
    long long x = 0;
    for (long long c = 0; c < pictureWidth; c += 2, x += 3)
      for (int k = 0; k < 3; ++k) {
        const long long from = 3 * c + k;
        if (!fits16(from) || from >= p.stride()) return false;
        p.row(d)[x + k] = p.row(s)[from];
      }
    for (; x < B; ++x) p.row(d)[x] = 255;
  }
  for (; d < H; ++d)
    for (long long x = 0; x < B; ++x) {
      p.row(d)[x] = 255;
      if (!fits16(x + 1)) return false;
    }
  return true;
}

class ContractionStops : public FailurePoints, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ContractionStops, WhereItsStepsDoWithTheBytesBeforeKept) {
  const OperationCase& c = GetParam();
  const Picture original = patternPicture(c.width, c.height);
  Picture expected = original;
  const bool rowsDone = contractByteByByte(expected, c.pictureWidth);
  open(original);
  run(Contract, static_cast<int16>(c.pictureWidth));
  EXPECT_EQ(frame(Frame::Picture2), expected);
  // Only rows that were finished get a repaint; the beep and the stage follow
  // the last row.
  EXPECT_EQ(window.count("beep"), rowsDone ? 1 : 0);
  EXPECT_EQ(principal.stage(), rowsDone ? 1 : 0);
  if (!rowsDone) {
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  }
}

// Rows whose stride is 2 more than a multiple of 6 stop inside a pixel: the
// blue and green bytes of the last source pixel are still in the row, its red
// byte is not, so two bytes are copied before the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContractionStops,
    ::testing::Values(OperationCase{"Fits8x8", 8, 8, 8}, OperationCase{"Fits5x6", 5, 6, 5},
                      OperationCase{"Fits7x4", 7, 4, 7}, OperationCase{"Narrower8x8", 8, 8, 3},
                      OperationCase{"NoWidth", 8, 8, 0}, OperationCase{"NoRows", 8, 3, 8},
                      OperationCase{"OnePixelWide", 1, 8, 1},
                      OperationCase{"PastTheRowAtABlueByte", 8, 8, 12},
                      OperationCase{"PastTheRowAtABlueByte5", 5, 6, 7},
                      OperationCase{"PastTheRowAtARedByte6", 6, 8, 7},
                      OperationCase{"PastTheRowAtARedByte6Even", 6, 8, 8},
                      OperationCase{"PastTheRowAtARedByte10", 10, 4, 11},
                      OperationCase{"PastTheRowAtARedByte14", 14, 8, 15},
                      // 3c = 32766 and 3c + 1 = 32767 are copied, 3c + 2 overflows.
                      OperationCase{"SourceOffsetOverflowsAtARedByte", 11000, 4, 11000},
                      // Rows of 33000 bytes: the white fill of step 4 overflows after byte 32767.
                      OperationCase{"WhiteFillCounterOverflows", 11000, 8, 100}),
    CaseName());

// Every small size against the byte-by-byte steps, with picture widths around
// the picture's own, beyond it and below zero: the same bytes, and a failure
// exactly where the steps fail.
TEST_F(FailurePoints, ContractionOfEverySmallSizeMatchesItsStepsByteByByte) {
  for (int width = 1; width <= 26; ++width)
    for (int height : {1, 3, 4, 5, 8, 9})
      for (int pictureWidth : {-1, 0, 1, width - 1, width, width + 1, width + 2, width + 3, 2 * width}) {
        const Picture original = patternPicture(width, height);
        Picture expected = original;
        const bool rowsDone = contractByteByByte(expected, pictureWidth);
        window.frames.set(Frame::Picture2, original);
        window.log.clear();
        PipelineState state;
        try {
          contractPicture(window, window, nullptr, Frame::Picture2, static_cast<int16>(pictureWidth), state);
        } catch (const ImageFailure&) {
        }
        const std::string where = std::to_string(width) + "x" + std::to_string(height) + ", W " +
                                  std::to_string(pictureWidth);
        ASSERT_EQ(frame(Frame::Picture2), expected) << where;
        ASSERT_EQ(window.count("beep"), rowsDone ? 1 : 0) << where;
        ASSERT_EQ(window.count("repaint Picture2"), rowsDone ? workingRows(original) : 0) << where;
      }
}

struct WideCase {
  const char* name;
  int width;
  bool expands;
};

class WideExpansion : public FailurePoints, public ::testing::WithParamInterface<WideCase> {};

// The snapshot is copied with a 16-bit byte counter, so a row of 32768 bytes
// (10922 pixels) stops the expansion before either zoom is computed, with the
// contracted picture still shown. 10921 pixels (32764 bytes) still expand.
TEST_P(WideExpansion, RowsOfMoreThan32767BytesStopBeforeTheZooms) {
  const WideCase& c = GetParam();
  const Picture original = patternPicture(c.width, 8);
  open(original);
  run(Contract, static_cast<int16>(c.width));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture contracted = frame(Frame::Picture2);
  window.log.clear();
  run(Expand, static_cast<int16>(c.width));
  if (c.expands) {
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(frame(Frame::Picture2), expectedExpansion(contracted));
    EXPECT_EQ(principal.stage(), 2);
    return;
  }
  EXPECT_EQ(window.log, (std::vector<std::string>{std::string("message ") + texts::imageProblem}));
  EXPECT_EQ(frame(Frame::Picture2), contracted);
  EXPECT_EQ(principal.stage(), 1);
  EXPECT_TRUE(principal.state().zoomAveraged.empty());
  EXPECT_TRUE(principal.state().zoomBilinear.empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, WideExpansion,
                         ::testing::Values(WideCase{"Stride32764", 10921, true},
                                           WideCase{"Stride32768", 10922, false}),
                         CaseName());

// A failed bilinear zoom has shown its own message; the expansion then stops on
// the error path: the averaged zoom it already made stays, no pixel is doubled.
TEST_F(FailurePoints, FailedBilinearZoomStopsTheExpansionOnTheErrorPath) {
  open(patternPicture(8, 8));
  run(Contract, 8);
  ASSERT_TRUE(window.messages.empty());
  // A picture twice the size in Picture2: the averaged zoom reaches only
  // source (7, 7) of the 8 x 8 gray levels, the bilinear one (8, 8).
  const Picture larger = patternPicture(16, 16);
  window.frames.set(Frame::Picture2, larger);
  window.log.clear();
  run(Expand, 8);
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.messages[0].text, ZoomMessage::text);
  EXPECT_EQ(window.messages[0].title, ZoomMessage::title);
  EXPECT_EQ(window.messages[0].icon, MessageIcon::Critical);
  EXPECT_EQ(window.messages[1].text, texts::imageProblem);
  EXPECT_EQ(window.messages[1].icon, MessageIcon::Critical);
  EXPECT_EQ(window.count("beep"), 0);
  EXPECT_EQ(window.count("repaint Picture2"), 0);
  EXPECT_EQ(frame(Frame::Picture2), larger);
  EXPECT_EQ(principal.stage(), 1);
  EXPECT_EQ(principal.state().zoomAveraged.rows(), 16);
  EXPECT_TRUE(principal.state().zoomBilinear.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "contraida.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder.path()));
}

// Every call the three operations make of the window, in order.
TEST_F(FailurePoints, EachOperationTalksToTheWindowInItsOrder) {
  open(patternPicture(8, 8));
  const auto times = [](int n, const std::string& entry) { return std::vector<std::string>(n, entry); };
  const auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  run(Contract, 8);
  EXPECT_EQ(window.log, join({times(8, "repaint Picture2"), {"beep", "save Picture2 contraida.bmp"}}));
  window.log.clear();
  run(Expand, 8);
  EXPECT_EQ(window.log, join({times(4, "repaint Picture2"), {"save Picture2 expandida.bmp", "beep"}}));
  window.log.clear();
  run(ToGray, 8);
  EXPECT_EQ(window.log, join({{"load Picture4 expandida.bmp"}, times(8, "repaint Picture4"),
                              times(8, "repaint Picture1"),
                              {"enable txtUmbral", "enable txtIter", "enable txtWS", "enable txtPoblacion",
                               "focus txtUmbral", "save Picture4 grises.bmp"}}));
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace zub::test
