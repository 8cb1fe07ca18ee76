// The four operations against an independent account of what they leave.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "case_name.h"
#include "expected_stages.h"
#include "picture_fixtures.h"
#include "pipeline/operations.h"
#include "pipeline/texts.h"
#include "platform/picture_file.h"
#include "stage_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// StageFixture brings the gtest base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class Stages : public StageFixture, public ::testing::WithParamInterface<PictureSize> {};

// Runs the three steps in a row on one dispatcher, since each works on what the step before left.
// The expected pictures form a chain of their own, original to contracted to expanded to gray, and
// never take a frame as their input, so an error in one step cannot slip into the expectation for
// the next.
TEST_P(Stages, ContractExpandAndGrayLeaveWhatTheyPromise) {
  const auto [w, h] = GetParam();
  const Picture original = patternPicture(w, h);
  open(original);
  run(Contract, static_cast<int16>(w));
  // The streamed text is evaluated only when the assertion fails, so messages[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture contracted = expectedContraction(original, w);
  EXPECT_EQ(frame(Frame::Picture2), contracted);
  EXPECT_EQ(fileOf("contraida.bmp"), contracted);
  // One repaint for each working row, not for each row of the picture: a height of 6 has 4 working
  // rows and so gives 4.
  EXPECT_EQ(window.count("repaint Picture2"), workingRows(original));

  run(Expand, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture expanded = expectedExpansion(contracted);
  EXPECT_EQ(frame(Frame::Picture2), expanded);
  EXPECT_EQ(fileOf("expandida.bmp"), expanded);
  EXPECT_EQ(principal.state().zoomAveraged.rows(), workingRows(original));
  EXPECT_EQ(principal.state().zoomBilinear.columns(), workingPixels(original));

  run(ToGray, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_EQ(frame(Frame::Picture4), expectedGray(expanded));
  EXPECT_EQ(fileOf("grises.bmp"), expectedGray(expanded));
  // Picture1 gets the gray of the original, whereas Picture4 above gets the gray of the expansion.
  EXPECT_EQ(frame(Frame::Picture1), expectedGray(original));
}

// The widths take in all four remainders by 4, on which the alignment bytes and the working width
// depend, and heights such as 5, 9 and 11 leave rows below the working area.
INSTANTIATE_TEST_SUITE_P(Sizes, Stages,
                         ::testing::Values(PictureSize{8, 8}, PictureSize{5, 6}, PictureSize{7, 4}, PictureSize{3, 4}, PictureSize{4, 4},
                                           PictureSize{6, 9}, PictureSize{9, 5}, PictureSize{10, 11}, PictureSize{11, 12},
                                           PictureSize{12, 7}, PictureSize{13, 8}, PictureSize{16, 16}, PictureSize{15, 4}),
                         CaseName());

using Operations = StageFixture;

// Works the expected bytes out from the pattern directly, without expectedContraction. Pixel k of
// row d comes from pixel 2k of row 2d, whose first byte is 6k: row 1, pixel 2 takes bytes 12 to 14
// of row 2.
TEST_F(Operations, EightByEightContractionKeepsEverySecondPixel) {
  open(patternPicture(8, 8));
  run(Contract, 8);
  const Picture& p = frame(Frame::Picture2);
  for (int d = 0; d < 4; ++d) {
    for (int k = 0; k < 4; ++k)
      for (int b = 0; b < 3; ++b) EXPECT_EQ(p.row(d)[3 * k + b], patternByte(2 * d, 6 * k + b));
    // Four packed pixels fill bytes 0 to 11; the right half of the 24-byte row is white.
    for (int x = 12; x < 24; ++x) EXPECT_EQ(p.row(d)[x], 255);
  }
  // The rows below the four packed ones are white over their full width.
  for (int d = 4; d < 8; ++d)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(p.row(d)[x], 255);
}

TEST_F(Operations, ContractionOrderBeepsAfterRowsThenSaves) {
  open(patternPicture(8, 8));
  run(Contract, 8);
  // Takes the last two entries, so the earlier repaints do not matter, only what ends the step.
  std::vector<std::string> tail(window.log.end() - 2, window.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"beep", "save Picture2 contraida.bmp"}));
  EXPECT_EQ(principal.stage(), 1);
  // The kept gray levels cover all 8 working rows, the white ones included, and not just the 4
  // packed rows.
  EXPECT_EQ(principal.state().contractedGray.rows(), 8);
  // Pixel (0, 0) is copied from the source's pixel (0, 0), so its luminance can be computed from
  // the pattern; the three bytes go in as blue, green, red.
  EXPECT_EQ(principal.state().contractedGray.at(0, 0),
            PixelLuminance(patternByte(0, 0), patternByte(0, 1), patternByte(0, 2)));
}

TEST_F(Operations, NarrowerPictureWidthCopiesFewerPixels) {
  // The picture stays 8 x 8 and only the width handed to the operation changes, down to zero and a
  // negative one.
  for (int width : {8, 5, 3, 1, 0, -4}) {
    const Picture original = patternPicture(8, 8);
    open(original);
    run(Contract, static_cast<int16>(width));
    EXPECT_EQ(frame(Frame::Picture2), expectedContraction(original, width)) << width;
  }
}

TEST_F(Operations, PictureWidthBeyondTheRowFailsOnTheErrorPath) {
  open(patternPicture(8, 8));
  run(Contract, 12);  // bytes 3c + 2 reach past the 24-byte row
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  // The stage stays 0, where a finished contraction gives 1.
  EXPECT_EQ(principal.stage(), 0);
}

// Checks the same failure twice: called directly, contractPicture throws and its kind can be seen;
// called through the dispatcher, the exception has become a message. The first pixel whose 3c no
// longer fits is 10923, with 32769.
TEST_F(Operations, SixteenBitByteCounterOverflowFailsInsteadOfWrapping) {
  // 3c for the last pixel of an 11000-pixel row is past 32767.
  Picture wide(11000, 4);
  PipelineState state;
  window.frames.set(Frame::Picture2, wide);
  try {
    contractPicture(window, window, nullptr, Frame::Picture2, 11000, state);
    // FAIL returns from the test at once, so the dispatcher half below runs only after the direct
    // call has thrown.
    FAIL() << "no failure";
  } catch (const ImageFailure& e) {
    EXPECT_EQ(e.kind(), FailureKind::Overflow);
  }
  // Through the dispatcher: the message, busy cleared.
  open(wide);
  run(Contract, 11000);
  ASSERT_EQ(window.messages.size(), 1u);
  // A dispatcher left busy by the exception would show here; the counter has to be back at 0 on
  // the error path too.
  EXPECT_EQ(principal.busy(), 0);
}

TEST_F(Operations, ExpansionRepaintsPerSourceRowAndBeepsLast) {
  open(patternPicture(8, 8));
  run(Contract, 8);
  // The contraction repaints Picture2 as well, once per working row, so its entries are dropped
  // before the expansion's are counted.
  window.log.clear();
  run(Expand, 8);
  // The contraction packed 8 rows into 4, and those 4 are the source rows of the expansion.
  EXPECT_EQ(window.count("repaint Picture2"), 4);
  EXPECT_EQ(window.log.back(), "beep");
  // The order is the reverse of the contraction's, which beeps first and then saves.
  EXPECT_EQ(window.log[window.log.size() - 2], "save Picture2 expandida.bmp");
}

TEST_F(Operations, GrayStepUnlocksTheFieldsAndSavesOnlyPicture4) {
  open(patternPicture(8, 8));
  run(Contract, 8);
  run(Expand, 8);
  window.log.clear();
  run(ToGray, 8);
  std::vector<std::string> fields, saves;
  for (const auto& e : window.log) {
    // rfind with position 0 tries only the start of the text, so this tests for a prefix. Entries
    // are kept in log order, and the comparisons below therefore check the order and that there
    // are no others.
    if (e.rfind("enable", 0) == 0 || e.rfind("focus", 0) == 0) fields.push_back(e);
    if (e.rfind("save", 0) == 0) saves.push_back(e);
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"enable txtUmbral", "enable txtIter", "enable txtWS",
                                               "enable txtPoblacion", "focus txtUmbral"}));
  EXPECT_EQ(saves, (std::vector<std::string>{"save Picture4 grises.bmp"}));
  // The step begins by loading the file the expansion saved, so that file has to exist before
  // ToGray runs.
  EXPECT_EQ(window.log.front(), "load Picture4 expandida.bmp");
  EXPECT_EQ(window.count("repaint Picture4"), 8);
  EXPECT_EQ(window.count("repaint Picture1"), 8);
}

TEST_F(Operations, GrayStepKeepsColoursOutsideTheWorkingArea) {
  // The working area of 9 x 7 is 8 pixels by 4 rows.
  const Picture original = patternPicture(9, 7);  // rows 4..6 and pixel 8 stay
  open(original);
  runUpToGray(9);
  const Picture& p = frame(Frame::Picture1);
  for (int r = 4; r < 7; ++r)
    for (int b = 0; b < p.stride(); ++b) EXPECT_EQ(p.row(r)[b], original.row(r)[b]);
  // The row has 28 bytes: 24 to 26 are pixel 8 and 27 is the alignment byte, and all four must
  // keep their values.
  for (int b = 24; b < p.stride(); ++b) EXPECT_EQ(p.row(0)[b], original.row(0)[b]);
}

// ---- Random pictures of many sizes against the plain per-pixel forms -------

// Random bytes everywhere (alignment bytes included), with a share of pixels
// whose luminance is an exact decimal half, where rounding is decided.
Picture randomPicture(int width, int height, std::uint32_t seed) {
  // A fixed seed makes a failing picture repeatable. The generator's sequence is set by the
  // standard but the distribution's is not, so the bytes may differ between standard libraries.
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  Picture p(width, height);
  for (int r = 0; r < height; ++r) {
    for (int b = 0; b < p.stride(); ++b) p.row(r)[b] = static_cast<std::uint8_t>(byte(generator));
    // One pixel in three is replaced, starting with the first of the row.
    for (int c = 0; c < width; c += 3) {
      int blue, green, red;
      // Draws until the weighted sum ends in 500 thousandths, which is an exact half. Blue 250
      // with green and red 0 gives 28500, a luminance of 28.5. The comma operator fixes the order
      // of the draws, so the same seed gives the same colours.
      do {
        blue = byte(generator), green = byte(generator), red = byte(generator);
      } while ((587 * green + 299 * red + 114 * blue) % 1000 != 500);
      std::uint8_t* px = p.row(r) + 3 * c;
      px[0] = static_cast<std::uint8_t>(blue), px[1] = static_cast<std::uint8_t>(green),
      px[2] = static_cast<std::uint8_t>(red);
    }
  }
  return p;
}

// The gray levels of a picture's working area, one PixelLuminance per pixel.
GrayImage plainGrayOf(const Picture& p) {
  // Sized by the working area, so rows and pixels outside it have no level here.
  GrayImage gray(workingRows(p), workingPixels(p));
  for (int r = 0; r < gray.rows(); ++r)
    for (int c = 0; c < gray.columns(); ++c) {
      const std::uint8_t* px = p.row(r) + 3 * c;
      gray.set(r, c, PixelLuminance(px[0], px[1], px[2]));
    }
  return gray;
}

// Widths 3 to 40 cover every remainder by 4, beginning with the narrowest that has a working area.
// The heights run from 4 to 12, so there is at least one group of four rows: width 3 gives 4 + 15
// % 9 = 10, width 9 gives 4 + 45 % 9 = 4. The larger sizes are added by hand.
std::vector<PictureSize> manySizes() {
  std::vector<PictureSize> sizes;
  for (int w = 3; w <= 40; ++w) sizes.push_back({w, 4 + (w * 5) % 9});
  for (PictureSize s : {PictureSize{47, 6}, PictureSize{64, 8}, PictureSize{95, 13}, PictureSize{130, 9}, PictureSize{257, 5}, PictureSize{1001, 4}})
    sizes.push_back(s);
  return sizes;
}

class RandomStages : public StageFixture, public ::testing::WithParamInterface<PictureSize> {};

// Goes through the same chain as the pattern test, but with random bytes and many exact halves, so
// a level rounded the other way shows up.
TEST_P(RandomStages, EveryStageMatchesThePlainForms) {
  const auto [w, h] = GetParam();
  // The seed follows from the size, 3010 for 3 x 10, so each size has its own picture and gets it
  // again on the next run.
  const Picture original = randomPicture(w, h, static_cast<std::uint32_t>(w * 1000 + h));
  open(original);
  run(Contract, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture contracted = expectedContraction(original, w);
  // Asserted rather than expected, because the following steps start from this picture and would
  // only repeat its error.
  ASSERT_EQ(frame(Frame::Picture2), contracted);
  EXPECT_EQ(principal.state().contractedGray, plainGrayOf(contracted));

  run(Expand, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture expanded = expectedExpansion(contracted);
  ASSERT_EQ(frame(Frame::Picture2), expanded);

  run(ToGray, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_EQ(frame(Frame::Picture4), expectedGray(expanded));
  EXPECT_EQ(frame(Frame::Picture1), expectedGray(original));
  EXPECT_EQ(window.count("repaint Picture1"), workingRows(original));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomStages, ::testing::ValuesIn(manySizes()), CaseName());

// A pictureWidth below the picture's leaves fewer packed pixels and more white:
// the kept gray levels are still those of every pixel of the working area.
TEST_F(Operations, ContractedGrayLevelsForAnyPictureWidth) {
  // For 37 the widths tried are 37, 36, 18, 19, 3, 1, 0 and -5: the full row, just under it,
  // around half of it, and nearly or wholly nothing.
  for (int w : {37, 40, 64})
    for (int pictureWidth : {w, w - 1, w / 2, w / 2 + 1, 3, 1, 0, -5}) {
      // The smallest sum is 37 - 5 = 32, so the seed never comes from a negative number.
      const Picture original = randomPicture(w, 8, static_cast<std::uint32_t>(w + pictureWidth));
      open(original);
      run(Contract, static_cast<int16>(pictureWidth));
      const Picture contracted = expectedContraction(original, pictureWidth);
      ASSERT_EQ(frame(Frame::Picture2), contracted) << w << ", " << pictureWidth;
      EXPECT_EQ(principal.state().contractedGray, plainGrayOf(contracted)) << w << ", " << pictureWidth;
    }
}

// Past 10922 columns a byte offset 3j + 2 leaves 16 bits: the conversion of
// Picture4 fails before the first byte is written back or repainted.
TEST_F(Operations, GrayStepTooWideForSixteenBitOffsetsChangesNoByte) {
  const Picture wide = randomPicture(11000, 4, 5);
  // Writes the file that ToGray loads, in place of running the first two steps: the contraction
  // already fails at this width. The result of savePictureBmp counts as success when it converts
  // to false.
  ASSERT_FALSE(savePictureBmp(wide, folder / "expandida.bmp"));
  window.frames.set(Frame::Picture1, wide);
  run(ToGray, 11000);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  // The file did reach Picture4, since the frame equals it, and its bytes are still in colour.
  EXPECT_EQ(frame(Frame::Picture4), wide);
  EXPECT_EQ(frame(Frame::Picture1), wide);
  EXPECT_EQ(window.count("repaint Picture4"), 0);
}

// The widest that fits: 10922 pixels (rows of 32768 bytes) give a working width
// of 10920, byte offsets up to 32759; the next width, 10923, overflows above.
TEST_F(Operations, GrayStepAtTheWidestSixteenBitOffsets) {
  const Picture wide = randomPicture(10922, 4, 6);
  ASSERT_FALSE(savePictureBmp(wide, folder / "expandida.bmp"));
  // Both frames start from the same picture, so one expected gray serves for the two.
  window.frames.set(Frame::Picture1, wide);
  run(ToGray, 10922);
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_EQ(frame(Frame::Picture4), expectedGray(wide));
  EXPECT_EQ(frame(Frame::Picture1), expectedGray(wide));
}

// Picture4 is finished, row by row, before Picture1 is looked at; without a
// picture in Picture1 the step then ends on the error path.
TEST_F(Operations, GrayStepFinishesPicture4BeforePicture1Fails) {
  const Picture expanded = randomPicture(9, 8, 7);
  ASSERT_FALSE(savePictureBmp(expanded, folder / "expandida.bmp"));
  // open() is not called here, so nothing has been put in Picture1 when the step comes to it.
  run(ToGray, 9);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(frame(Frame::Picture4), expectedGray(expanded));
  EXPECT_EQ(window.count("repaint Picture4"), 8);
  EXPECT_EQ(window.count("repaint Picture1"), 0);
}

// Base for the restoration tests, which need the saved expansion and the zoom results of the
// earlier steps before they can start.
class Restoration : public StageFixture {
 protected:
  void prepare(int w, int h) {
    open(patternPicture(w, h));
    runUpToGray(static_cast<int16>(w));
    // An ASSERT needs a function that returns void, and it leaves prepare() alone: the calling
    // test goes on after it.
    ASSERT_TRUE(window.messages.empty());
    // Without this the log would still begin with the earlier steps, and front() could not show
    // how the restoration starts.
    window.log.clear();
  }
};

TEST_F(Restoration, ReadsTheFieldsInOrderAndWritesTheRestoredPicture) {
  prepare(12, 8);
  // The texts stand in the order umbral, iterations, ws, population, which is not the order of
  // reading: ws is read before the iterations, as the list below shows.
  window.parameters = {"0,5", "2", "1,5", "8"};  // the window's locale has a decimal comma
  run(Restore, 12);
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  std::vector<std::string> reads;
  for (const auto& e : window.log)
    if (e.rfind("read", 0) == 0) reads.push_back(e);
  EXPECT_EQ(reads, (std::vector<std::string>{"read txtUmbral", "read txtWS", "read txtIter",
                                              "read txtPoblacion"}));
  EXPECT_EQ(window.log.front(), "load Picture3 expandida.bmp");
  EXPECT_EQ(window.count("repaint Picture3"), 8);
  const Picture& restored = frame(Frame::Picture3);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 12; ++c) {
      const std::uint8_t* px = restored.row(r) + 3 * c;
      // Asks only that the three bytes of a pixel are equal, which makes it gray; which level it
      // has is not checked.
      EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << r << "," << c;
    }
  EXPECT_EQ(fileOf("genetico.bmp"), restored);
}

// One way to spoil the four texts, in the order umbral, iterations, ws, population. Each row has
// one bad text among valid ones, so the failure can be put down to it.
struct BadParameter {
  const char* name;
  std::array<std::string, 4> texts;
};

class RestorationBadParameter : public Restoration,
                                public ::testing::WithParamInterface<BadParameter> {};

TEST_P(RestorationBadParameter, EndsOnTheErrorPathWithTheExpansionShown) {
  prepare(8, 8);
  // Has to be read before the run, because the file no longer exists after it.
  const Picture expanded = fileOf("expandida.bmp");
  window.parameters = GetParam().texts;
  run(Restore, 8);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  // The loaded expansion stays in Picture3 unchanged: the bad text stops the step before any
  // restored byte is written.
  EXPECT_EQ(frame(Frame::Picture3), expanded);
  // The file is removed on the error path too, so another restoration would need a new expansion
  // first.
  EXPECT_FALSE(std::filesystem::exists(folder / "expandida.bmp"));
}

// In the comma locale "32767,5" is a number, but it rounds to 32768, one past the 16 bits, and
// "1.5" is none at all. 1e39 is a valid number beyond the largest single, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, RestorationBadParameter,
    ::testing::Values(BadParameter{"WsLetters", {"1", "3", "abc", "30"}},
                      BadParameter{"UmbralEmpty", {"", "3", "1", "30"}},
                      BadParameter{"IterBeyond16Bits", {"1", "32768", "1", "30"}},
                      BadParameter{"IterRoundsBeyond16Bits", {"1", "32767,5", "1", "30"}},
                      BadParameter{"WsBeyondSingle", {"1", "3", "1e39", "30"}},
                      BadParameter{"PointInCommaLocale", {"1.5", "3", "1", "30"}},
                      BadParameter{"PopulationLetters", {"1", "3", "1", "x"}}),
    CaseName());

TEST_F(Restoration, WithoutTheZoomSeedsItFails) {
  // A fresh dispatcher has no zoom results: a restoration cannot seed its blocks.
  prepare(8, 8);
  // Uses the same folder, so the expansion saved by prepare() is there; what the new dispatcher
  // lacks is the state kept in the first one.
  FakeWindow other(folder.path());
  Principal fresh = dispatcherOn(other);
  fresh.RunImageOperation(Frame::Picture2, 8, Restore, folder.path());
  ASSERT_EQ(other.messages.size(), 1u);
  EXPECT_EQ(other.messages[0].text, texts::imageProblem);
}

}  // namespace
}  // namespace zub::test
