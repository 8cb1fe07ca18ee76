// The four operations against an independent account of what they leave.
#include <gtest/gtest.h>

#include "expected_stages.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/operations.h"
#include "pipeline/principal.h"
#include "pipeline/texts.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub {
namespace {

using testing::FakeWindow;
using testing::TempFolder;

struct Size {
  int width, height;
};
std::string sizeName(const ::testing::TestParamInfo<Size>& info) {
  return "w" + std::to_string(info.param.width) + "h" + std::to_string(info.param.height);
}

class StageFixture : public ::testing::Test {
 protected:
  StageFixture() : window(folder.path()), principal(window) {}
  void open(const Picture& p) {
    window.frames.set(Frame::Picture1, p);
    window.frames.set(Frame::Picture2, p);
  }
  void run(int16 op, int16 width) { principal.RunImageOperation(Frame::Picture2, width, op, folder.path()); }
  const Picture& frame(Frame f) { return *window.frames.picture(f); }
  Picture fileOf(const char* name) {
    LoadResult r = loadPictureFile(folder / name);
    EXPECT_TRUE(r) << name << ": " << r.error.message;
    return r ? *r.picture : Picture(1, 1);
  }

  TempFolder folder;
  FakeWindow window;
  Principal principal;
};

class Stages : public StageFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(Stages, ContractExpandAndGrayLeaveWhatTheyPromise) {
  const auto [w, h] = GetParam();
  const Picture original = testing::patternPicture(w, h);
  open(original);
  run(Contract, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture contracted = testing::expectedContraction(original, w);
  EXPECT_EQ(frame(Frame::Picture2), contracted);
  EXPECT_EQ(fileOf("contraida.bmp"), contracted);
  EXPECT_EQ(window.count("repaint Picture2"), testing::workingRows(original));

  run(Expand, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  const Picture expanded = testing::expectedExpansion(contracted);
  EXPECT_EQ(frame(Frame::Picture2), expanded);
  EXPECT_EQ(fileOf("expandida.bmp"), expanded);
  EXPECT_EQ(principal.state().zoomAveraged.rows(), testing::workingRows(original));
  EXPECT_EQ(principal.state().zoomBilinear.columns(), testing::workingPixels(original));

  run(ToGray, static_cast<int16>(w));
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_EQ(frame(Frame::Picture4), testing::expectedGray(expanded));
  EXPECT_EQ(fileOf("grises.bmp"), testing::expectedGray(expanded));
  EXPECT_EQ(frame(Frame::Picture1), testing::expectedGray(original));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Stages,
                         ::testing::Values(Size{8, 8}, Size{5, 6}, Size{7, 4}, Size{3, 4}, Size{4, 4},
                                           Size{6, 9}, Size{9, 5}, Size{10, 11}, Size{11, 12},
                                           Size{12, 7}, Size{13, 8}, Size{16, 16}, Size{15, 4}),
                         sizeName);

using Operations = StageFixture;

TEST_F(Operations, EightByEightContractionKeepsEverySecondPixel) {
  open(testing::patternPicture(8, 8));
  run(Contract, 8);
  const Picture& p = frame(Frame::Picture2);
  for (int d = 0; d < 4; ++d) {
    for (int k = 0; k < 4; ++k)
      for (int b = 0; b < 3; ++b) EXPECT_EQ(p.row(d)[3 * k + b], testing::patternByte(2 * d, 6 * k + b));
    for (int x = 12; x < 24; ++x) EXPECT_EQ(p.row(d)[x], 255);
  }
  for (int d = 4; d < 8; ++d)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(p.row(d)[x], 255);
}

TEST_F(Operations, ContractionOrderBeepsAfterRowsThenSaves) {
  open(testing::patternPicture(8, 8));
  run(Contract, 8);
  std::vector<std::string> tail(window.log.end() - 2, window.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"beep", "save Picture2 contraida.bmp"}));
  EXPECT_EQ(principal.stage(), 1);
  EXPECT_EQ(principal.state().contractedGray.rows(), 8);
  EXPECT_EQ(principal.state().contractedGray.at(0, 0),
            PixelLuminance(testing::patternByte(0, 0), testing::patternByte(0, 1), testing::patternByte(0, 2)));
}

TEST_F(Operations, NarrowerPictureWidthCopiesFewerPixels) {
  for (int width : {8, 5, 3, 1, 0, -4}) {
    const Picture original = testing::patternPicture(8, 8);
    open(original);
    run(Contract, static_cast<int16>(width));
    EXPECT_EQ(frame(Frame::Picture2), testing::expectedContraction(original, width)) << width;
  }
}

TEST_F(Operations, PictureWidthBeyondTheRowFailsOnTheErrorPath) {
  open(testing::patternPicture(8, 8));
  run(Contract, 12);  // bytes 3c + 2 reach past the 24-byte row
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  EXPECT_EQ(principal.stage(), 0);
}

TEST_F(Operations, SixteenBitByteCounterOverflowFailsInsteadOfWrapping) {
  // 3c for the last pixel of an 11000-pixel row is past 32767.
  Picture wide(11000, 4);
  PipelineState state;
  window.frames.set(Frame::Picture2, wide);
  try {
    contractPicture(window, Frame::Picture2, 11000, state);
    FAIL() << "no failure";
  } catch (const ImageFailure& e) {
    EXPECT_EQ(e.kind(), FailureKind::Overflow);
  }
  // Through the dispatcher: the message, busy cleared.
  open(wide);
  run(Contract, 11000);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(principal.busy(), 0);
}

TEST_F(Operations, ExpansionRepaintsPerSourceRowAndBeepsLast) {
  open(testing::patternPicture(8, 8));
  run(Contract, 8);
  window.log.clear();
  run(Expand, 8);
  EXPECT_EQ(window.count("repaint Picture2"), 4);
  EXPECT_EQ(window.log.back(), "beep");
  EXPECT_EQ(window.log[window.log.size() - 2], "save Picture2 expandida.bmp");
}

TEST_F(Operations, GrayStepUnlocksTheFieldsAndSavesOnlyPicture4) {
  open(testing::patternPicture(8, 8));
  run(Contract, 8);
  run(Expand, 8);
  window.log.clear();
  run(ToGray, 8);
  std::vector<std::string> fields, saves;
  for (const auto& e : window.log) {
    if (e.rfind("enable", 0) == 0 || e.rfind("focus", 0) == 0) fields.push_back(e);
    if (e.rfind("save", 0) == 0) saves.push_back(e);
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"enable txtUmbral", "enable txtIter", "enable txtWS",
                                               "enable txtPoblacion", "focus txtUmbral"}));
  EXPECT_EQ(saves, (std::vector<std::string>{"save Picture4 grises.bmp"}));
  EXPECT_EQ(window.log.front(), "load Picture4 expandida.bmp");
  EXPECT_EQ(window.count("repaint Picture4"), 8);
  EXPECT_EQ(window.count("repaint Picture1"), 8);
}

TEST_F(Operations, GrayStepKeepsColoursOutsideTheWorkingArea) {
  const Picture original = testing::patternPicture(9, 7);  // rows 4..6 and pixel 8 stay
  open(original);
  run(Contract, 9);
  run(Expand, 9);
  run(ToGray, 9);
  const Picture& p = frame(Frame::Picture1);
  for (int r = 4; r < 7; ++r)
    for (int b = 0; b < p.stride(); ++b) EXPECT_EQ(p.row(r)[b], original.row(r)[b]);
  for (int b = 24; b < p.stride(); ++b) EXPECT_EQ(p.row(0)[b], original.row(0)[b]);
}

class Restoration : public StageFixture {
 protected:
  void prepare(int w, int h) {
    open(testing::patternPicture(w, h));
    run(Contract, static_cast<int16>(w));
    run(Expand, static_cast<int16>(w));
    run(ToGray, static_cast<int16>(w));
    ASSERT_TRUE(window.messages.empty());
    window.log.clear();
  }
};

TEST_F(Restoration, ReadsTheFieldsInOrderAndWritesTheRestoredPicture) {
  prepare(12, 8);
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
      EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << r << "," << c;
    }
  EXPECT_EQ(fileOf("genetico.bmp"), restored);
}

struct BadParameter {
  const char* name;
  std::array<std::string, 4> texts;
};

class RestorationBadParameter : public Restoration,
                                public ::testing::WithParamInterface<BadParameter> {};

TEST_P(RestorationBadParameter, EndsOnTheErrorPathWithTheExpansionShown) {
  prepare(8, 8);
  const Picture expanded = fileOf("expandida.bmp");
  window.parameters = GetParam().texts;
  run(Restore, 8);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  EXPECT_EQ(frame(Frame::Picture3), expanded);
  EXPECT_FALSE(std::filesystem::exists(folder / "expandida.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RestorationBadParameter,
    ::testing::Values(BadParameter{"WsLetters", {"1", "3", "abc", "30"}},
                      BadParameter{"UmbralEmpty", {"", "3", "1", "30"}},
                      BadParameter{"IterBeyond16Bits", {"1", "32768", "1", "30"}},
                      BadParameter{"IterRoundsBeyond16Bits", {"1", "32767,5", "1", "30"}},
                      BadParameter{"WsBeyondSingle", {"1", "3", "1e39", "30"}},
                      BadParameter{"PointInCommaLocale", {"1.5", "3", "1", "30"}},
                      BadParameter{"PopulationLetters", {"1", "3", "1", "x"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Restoration, WithoutTheZoomSeedsItFails) {
  // A fresh dispatcher has no zoom results: a restoration cannot seed its blocks.
  prepare(8, 8);
  FakeWindow other(folder.path());
  Principal fresh(other);
  fresh.RunImageOperation(Frame::Picture2, 8, Restore, folder.path());
  ASSERT_EQ(other.messages.size(), 1u);
  EXPECT_EQ(other.messages[0].text, texts::imageProblem);
}

}  // namespace
}  // namespace zub
