// The summary the dispatcher keeps of the last completed restoration: what it
// ran with, the stage times, the seven candidates measured against the opened
// picture in gray, and the convergence record; none before the first
// restoration, nor after a failed one.
#include <gtest/gtest.h>

#include "fake_window.h"
#include "program_pool.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "pipeline/run_measures.h"
#include "pipeline/texts.h"
#include "resize/standard_enlargement.h"
#include "temp_folder.h"
#include "transforms/gray_conversion.h"

namespace zub::test {
namespace {

using test::FakeWindow;
using test::TempFolder;

// 37 pixels wide: the working area is 36 pixels wide and 24 rows high.
constexpr int kWidth = 37, kHeight = 26, kRows = 24, kColumns = 36;

// Level j of row r, read from the blue byte: the gray step writes the same
// level in all three.
GrayImage blueLevels(const Picture& picture, int rows, int columns) {
  // The result covers only the rows and columns asked for, so pixels of the picture outside the
  // working area are left out. A pixel takes three bytes: level 5 of a row is its byte 15.
  GrayImage levels(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j < columns; ++j) levels.set(r, j, picture.row(r)[3 * j]);
  return levels;
}

// Equality is exact, with no tolerance, so both sides must come from the same levels by the same
// arithmetic. Two missing PSNR or SSIM values count as equal; a missing one and a present one do
// not.
void expectSameMeasures(const QualityMeasures& actual, const QualityMeasures& expected, const char* name) {
  EXPECT_EQ(actual.mse, expected.mse) << name;
  EXPECT_EQ(actual.psnrDb, expected.psnrDb) << name;
  EXPECT_EQ(actual.ssim, expected.ssim) << name;
}

// Members are built in the order they are declared, so the folder exists before the window takes
// its path, and the window before the dispatcher is set on it. Keep that order.
class RunSummaryTest : public ::testing::Test {
 protected:
  RunSummaryTest() : window(folder.path()), principal(test::dispatcherOn(window)) {
    window.parameters = {"0,5", "5", "1,5", "12"};
    // Too large for 32 bits, and odd beyond 2^53, so a seed narrowed or passed through a double on
    // its way to the summary would no longer compare equal.
    window.seed = 987654321987654321ull;
    // The thread count and the pool are set as a pair, here and where a test changes them.
    principal.controls().threads = 3;
    principal.controls().threadPool = teamOf(3);
  }
  void open() {
    window.open(test::patternPicture(kWidth, kHeight));
    // Hands over the seconds the opening took. 0.25 is exact in binary, so the summary can be
    // compared with it by plain equality.
    principal.pictureOpened(0.25);
  }
  void run(int16 op) { principal.RunImageOperation(Frame::Picture2, kWidth, op, folder.path()); }
  void runAll() {
    for (int16 op : {Contract, Expand, ToGray, Restore}) run(op);
  }
  // The frame must already hold a picture, since the pointer is dereferenced unchecked; Picture3
  // has one only after a restoration has completed.
  const Picture& frame(Frame f) { return *window.frames.picture(f); }

  TempFolder folder;
  FakeWindow window;
  Principal principal;
};

TEST_F(RunSummaryTest, AWholeRunKeepsWhatItRanWithAndItsStageTimes) {
  open();
  // Stops short of the restoration, to show that the earlier stages alone make no summary.
  for (int16 op : {Contract, Expand, ToGray}) run(op);
  EXPECT_EQ(principal.lastRun(), nullptr);
  run(Restore);
  ASSERT_TRUE(window.failures.empty());
  const RunSummary* summary = principal.lastRun();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->pictureWidth, kWidth);
  EXPECT_EQ(summary->pictureHeight, kHeight);
  EXPECT_EQ(summary->rows, kRows);
  EXPECT_EQ(summary->columns, kColumns);
  EXPECT_EQ(summary->parameters, (RestorationTexts{"0,5", "5", "1,5", "12"}));
  EXPECT_EQ(summary->seed, 987654321987654321ull);
  EXPECT_EQ(summary->threads, 3u);
  EXPECT_EQ(summary->seconds.opening, 0.25);
  for (const auto& stage : {summary->seconds.contraction, summary->seconds.expansion, summary->seconds.gray,
                            summary->seconds.restoration}) {
    // The assertion guards the dereference below it. A time of 0 is accepted, as a stage may be
    // shorter than the clock can tell.
    ASSERT_TRUE(stage.has_value());
    EXPECT_GE(*stage, 0.0);
  }
}

TEST_F(RunSummaryTest, TheCandidatesAreMeasuredAgainstTheOpenedPictureInGray) {
  open();
  runAll();
  const RunSummary* summary = principal.lastRun();
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(summary->measures.has_value());
  // The gray step has rewritten Picture1 by now, so its blue bytes are the gray levels of the
  // opened picture.
  const GrayImage reference = blueLevels(frame(Frame::Picture1), kRows, kColumns);
  const auto& state = principal.state();
  // Each candidate's levels are rebuilt here apart from the summary: two from the frames, three
  // from the arrays the dispatcher keeps, and two by enlarging the kept half-size gray again.
  const struct {
    Candidate which;
    const char* name;
    GrayImage levels;
  } candidates[] = {
      {Candidate::ExpandedGray, "expanded gray", blueLevels(frame(Frame::Picture4), kRows, kColumns)},
      {Candidate::ZoomAveraged, "averaging zoom", state.zoomAveraged},
      {Candidate::ZoomBilinear, "bilinear zoom", state.zoomBilinear},
      {Candidate::Bicubic, "bicubic", enlargeTwice(state.halfSizeGray, StandardFilter::Bicubic)},
      {Candidate::Lanczos, "Lanczos", enlargeTwice(state.halfSizeGray, StandardFilter::Lanczos)},
      {Candidate::RestoredUnsmoothed, "unsmoothed", state.unsmoothed},
      {Candidate::Restored, "restored", blueLevels(frame(Frame::Picture3), kRows, kColumns)},
  };
  for (const auto& c : candidates)
    expectSameMeasures(measuresOf(*summary->measures, c.which),
                       measureQuality(reference, c.levels, kRows, kColumns), c.name);
  // The area is large enough for SSIM, and no candidate is the reference.
  for (Candidate which : allCandidates) {
    EXPECT_TRUE(measuresOf(*summary->measures, which).ssim.has_value());
    EXPECT_TRUE(measuresOf(*summary->measures, which).psnrDb.has_value());
  }
}

TEST_F(RunSummaryTest, TheConvergenceRecordCoversEveryBlockAndGeneration) {
  open();
  runAll();
  // This refers into the dispatcher's own summary, which the second run replaces, so the record is
  // copied before that run starts.
  const ConvergenceRecord& record = principal.lastRun()->convergence;
  // Blocks are 4 by 4 pixels: 24 / 4 = 6 rows of 9 blocks, 54 in all.
  EXPECT_EQ(record.blocks, (kRows / 4) * (kColumns / 4));
  EXPECT_EQ(record.population, 12);
  ASSERT_EQ(record.best.size(), 6u);
  ASSERT_EQ(record.total.size(), 6u);
  // Lower is better, and the best value may stay level from one entry to the next but never rise.
  for (std::size_t p = 1; p < record.best.size(); ++p) EXPECT_LE(record.best[p], record.best[p - 1]);

  // The same run on one thread keeps the same record.
  const ConvergenceRecord onThree = record;
  principal.controls().threads = 1;
  principal.controls().threadPool = teamOf(1);
  // The first run wrote over the frames, so the picture is opened afresh; the seed stays the one
  // set in the constructor, without which the records could differ.
  open();
  runAll();
  EXPECT_EQ(principal.lastRun()->convergence, onThree);
}

TEST_F(RunSummaryTest, AFailedRestorationLeavesNoSummary) {
  open();
  runAll();
  ASSERT_NE(principal.lastRun(), nullptr);
  // The completed run before this left a summary, so the null pointer below shows that the failure
  // removed it.
  window.parameters[3] = "2";  // too small a population: the run fails
  run(Restore);
  ASSERT_EQ(window.failures.size(), 1u);
  EXPECT_EQ(principal.lastRun(), nullptr);
}

TEST_F(RunSummaryTest, OpeningAPictureStartsTheStageTimesAfresh) {
  open();
  runAll();
  principal.pictureOpened(1.5);
  const StageSeconds& seconds = principal.state().seconds;
  EXPECT_EQ(seconds.opening, 1.5);
  // An optional is true whenever it holds a value, even 0 seconds, so this checks that all four
  // times are absent.
  EXPECT_FALSE(seconds.contraction || seconds.expansion || seconds.gray || seconds.restoration);
}

TEST_F(RunSummaryTest, ARefusedExpansionKeepsNoTime) {
  open();
  run(Expand);  // nothing contracted yet
  EXPECT_FALSE(principal.state().seconds.expansion.has_value());
}

TEST_F(RunSummaryTest, AnOpenedPictureThatNoLongerCoversTheAreaIsNotMeasured) {
  open();
  runAll();
  // An outcome made by hand for the 24 by 36 area. Its levels do not matter, only its sizes: the
  // test asks whether measures are made, not what they are.
  RestorationOutcome outcome{kWidth, kHeight, kRows, kColumns, {}, 1, 1, GrayImage(kRows, kColumns),
                             GrayImage(kRows, kColumns), GrayImage(kRows, kColumns), {}};
  // 23 rows, one fewer than the area needs.
  const Picture small = test::patternPicture(kWidth, kRows - 1);
  EXPECT_FALSE(measureCandidates(&small, outcome, principal.state()).has_value());
  EXPECT_FALSE(measureCandidates(nullptr, outcome, principal.state()).has_value());
  const Picture whole = test::patternPicture(kWidth, kHeight);
  EXPECT_TRUE(measureCandidates(&whole, outcome, principal.state()).has_value());
}

// A window that will not use the summary is spared its measures: the
// restoration still completes and writes its picture.
class WindowWithoutSummary final : public FakeWindow {
 public:
  using FakeWindow::FakeWindow;
  RunControls controls() override {
    RunControls c = FakeWindow::controls();
    c.wantsRunSummary = false;
    return c;
  }
};

TEST(RunSummaryNotWanted, IsNotMade) {
  TempFolder folder;
  WindowWithoutSummary window(folder.path());
  window.parameters = {"1", "1", "1", "4"};
  Principal principal = test::dispatcherOn(window);
  window.open(test::patternPicture(kWidth, kHeight));
  for (int16 op : {Contract, Expand, ToGray, Restore}) principal.RunImageOperation(Frame::Picture2, kWidth, op, folder.path());
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(principal.lastRun(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / "genetico.bmp"));
  // The stage time is kept in the dispatcher's state, apart from the summary, so it is there even
  // when no summary is wanted.
  EXPECT_TRUE(principal.state().seconds.restoration.has_value());
}

TEST(GrayLevelsOf, IsTheGrayStepsLevelOfEveryPixelInTheArea) {
  const Picture colour = test::patternPicture(13, 9);
  const GrayImage levels = grayLevelsOf(colour, 8, 12);
  ASSERT_EQ(levels.rows(), 8);
  ASSERT_EQ(levels.columns(), 12);
  for (int r = 0; r < 8; ++r)
    for (int j = 0; j < 12; ++j) {
      const std::uint8_t* pixel = colour.row(r) + 3 * j;
      ASSERT_EQ(levels.at(r, j), PixelLuminance(pixel[0], pixel[1], pixel[2])) << r << ", " << j;
    }
  // The picture has 9 rows and 13 columns: 10 rows, or 14 columns, would reach outside it, and
  // each is refused on its own.
  EXPECT_THROW(grayLevelsOf(colour, 10, 12), ImageFailure);
  EXPECT_THROW(grayLevelsOf(colour, 8, 14), ImageFailure);
}

}  // namespace
}  // namespace zub::test
