// The seven candidates measured over the block grid, checked against an
// independent account: the image library's own squared norm and PSNR over the
// grid of the opened picture in gray and of each candidate, the bicubic and
// Lanczos candidates made here by the library from a half-size picture taken
// straight from the opened one. The grid for every width modulo 4, the
// half-size picture the expansion keeps, and what the restoration keeps with
// and without a summary.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "case_name.h"
#include "expected_stages.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/operations.h"
#include "pipeline/principal.h"
#include "pipeline/run_measures.h"
#include "program_pool.h"
#include "temp_folder.h"
#include "transforms/pixel_luminance.h"

namespace zub::test {
namespace {

using test::PrintTo;

constexpr int kHeight = 30, kRows = 28;

// The levels of a gray picture, read from its blue bytes.
GrayImage blueLevels(const Picture& picture, int rows, int columns) {
  GrayImage levels(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) levels.set(r, c, picture.row(r)[3 * c]);
  return levels;
}

// Every second pixel of every second row of the opened picture, in gray:
// what the contraction packs into the corner, floor(P / 2) pixels a row.
GrayImage halfSizeOfOpened(const Picture& opened, int rows, int pixelWidth) {
  GrayImage half(rows / 2, pixelWidth / 2);
  for (int z = 0; z < rows / 2; ++z)
    for (int c = 0; c < pixelWidth / 2; ++c) {
      const std::uint8_t* pixel = opened.row(2 * z) + 6 * c;
      half.set(z, c, PixelLuminance(pixel[0], pixel[1], pixel[2]));
    }
  return half;
}

// A matrix of the library over the image's own bytes.
cv::Mat matOver(const GrayImage& image) {
  return cv::Mat(image.rows(), image.columns(), CV_8UC1, const_cast<std::uint8_t*>(image.row(0)));
}

GrayImage fromMat(const cv::Mat& mat) {
  GrayImage image(mat.rows, mat.cols);
  for (int r = 0; r < mat.rows; ++r)
    for (int c = 0; c < mat.cols; ++c) image.set(r, c, mat.at<std::uint8_t>(r, c));
  return image;
}

GrayImage libraryEnlargement(const GrayImage& half, int interpolation) {
  cv::Mat enlarged;
  cv::resize(matOver(half), enlarged, cv::Size(), 2, 2, interpolation);
  return fromMat(enlarged);
}

double libraryMse(const GrayImage& reference, const GrayImage& candidate, int rows, int columns) {
  const cv::Rect area(0, 0, columns, rows);
  return cv::norm(matOver(reference)(area), matOver(candidate)(area), cv::NORM_L2SQR) / (double(rows) * columns);
}

double libraryPsnr(const GrayImage& reference, const GrayImage& candidate, int rows, int columns) {
  const cv::Rect area(0, 0, columns, rows);
  return cv::PSNR(matOver(reference)(area), matOver(candidate)(area), 255);
}

struct WidthCase {
  const char* name;
  int width;
  int pixelWidth;   // P of the working area
  int gridColumns;  // 4 floor(P / 4)
};

class CandidateMeasures : public ::testing::TestWithParam<WidthCase> {
 protected:
  CandidateMeasures() : window(folder.path()), principal(test::dispatcherOn(window)) {
    window.parameters = {"1", "3", "1", "8"};
    window.seed = 4242;
    principal.controls().threads = 2;
    principal.controls().threadPool = teamOf(2);
  }
  void runAll() {
    window.open(original);
    for (int16 op : {Contract, Expand, ToGray, Restore})
      principal.RunImageOperation(Frame::Picture2, static_cast<int16>(GetParam().width), op, folder.path());
    ASSERT_TRUE(window.failures.empty());
  }
  const Picture& frame(Frame f) { return *window.frames.picture(f); }

  Picture original = test::patternPicture(GetParam().width, kHeight);
  TempFolder folder;
  FakeWindow window;
  Principal principal;
};

TEST_P(CandidateMeasures, TheWorkingAreaHasTheWidthTheTableSays) {
  EXPECT_EQ(test::workingPixels(original), GetParam().pixelWidth);
  EXPECT_EQ(test::workingRows(original), kRows);
}

TEST_P(CandidateMeasures, TheGridIsEveryRowAndTheColumnsOfWholeBlocks) {
  runAll();
  const RunSummary* summary = principal.lastRun();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->rows, kRows);
  EXPECT_EQ(summary->columns, GetParam().pixelWidth);
  EXPECT_EQ(summary->gridRows, kRows);
  EXPECT_EQ(summary->gridColumns, GetParam().gridColumns);
}

TEST_P(CandidateMeasures, TheExpansionKeepsTheHalfSizePictureTheZoomsStartFrom) {
  runAll();
  EXPECT_EQ(principal.state().halfSizeGray, halfSizeOfOpened(original, kRows, GetParam().pixelWidth));
}

TEST_P(CandidateMeasures, EveryCandidateIsTheLibrarysFigureOverTheGrid) {
  runAll();
  const RunSummary* summary = principal.lastRun();
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(summary->measures.has_value());
  const int P = GetParam().pixelWidth, grid = GetParam().gridColumns;
  const GrayImage reference = blueLevels(frame(Frame::Picture1), kRows, P);
  const GrayImage half = halfSizeOfOpened(original, kRows, P);
  const auto& state = principal.state();
  const struct {
    Candidate which;
    const char* name;
    GrayImage levels;
  } candidates[] = {
      {Candidate::ExpandedGray, "expanded gray", blueLevels(frame(Frame::Picture4), kRows, P)},
      {Candidate::ZoomAveraged, "averaging zoom", state.zoomAveraged},
      {Candidate::ZoomBilinear, "bilinear zoom", state.zoomBilinear},
      {Candidate::Bicubic, "bicubic", libraryEnlargement(half, cv::INTER_CUBIC)},
      {Candidate::Lanczos, "Lanczos", libraryEnlargement(half, cv::INTER_LANCZOS4)},
      {Candidate::RestoredUnsmoothed, "unsmoothed", state.unsmoothed},
      {Candidate::Restored, "restored", blueLevels(frame(Frame::Picture3), kRows, P)},
  };
  for (const auto& c : candidates) {
    ASSERT_GE(c.levels.rows(), kRows) << c.name;
    ASSERT_GE(c.levels.columns(), grid) << c.name;
    const QualityMeasures& m = measuresOf(*summary->measures, c.which);
    const double mse = libraryMse(reference, c.levels, kRows, grid);
    ASSERT_GT(mse, 0.0) << c.name;
    EXPECT_DOUBLE_EQ(m.mse, mse) << c.name;
    ASSERT_TRUE(m.psnrDb.has_value()) << c.name;
    EXPECT_NEAR(*m.psnrDb, libraryPsnr(reference, c.levels, kRows, grid), 1e-9) << c.name;
    EXPECT_TRUE(m.ssim.has_value()) << c.name;
  }
}

// The restored picture is black past the grid: measured there too, its error
// would be noticeably larger.
TEST_P(CandidateMeasures, TheColumnsPastTheGridAreLeftOut) {
  runAll();
  const RunSummary* summary = principal.lastRun();
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(summary->measures.has_value());
  const int P = GetParam().pixelWidth, grid = GetParam().gridColumns;
  const GrayImage reference = blueLevels(frame(Frame::Picture1), kRows, P);
  const GrayImage restored = blueLevels(frame(Frame::Picture3), kRows, P);
  const double measured = measuresOf(*summary->measures, Candidate::Restored).mse;
  EXPECT_DOUBLE_EQ(measured, libraryMse(reference, restored, kRows, grid));
  if (P == grid) return;
  for (int r = 0; r < kRows; ++r)
    for (int c = grid; c < P; ++c) ASSERT_EQ(restored.at(r, c), 0) << r << ", " << c;
  EXPECT_GT(libraryMse(reference, restored, kRows, P), 1.5 * measured);
}

TEST_P(CandidateMeasures, TheQualityRecordCoversTheGridAtEveryGeneration) {
  runAll();
  const RunSummary* summary = principal.lastRun();
  ASSERT_NE(summary, nullptr);
  const QualityRecord& quality = summary->quality;
  EXPECT_EQ(quality.pixels, std::int64_t{kRows} * GetParam().gridColumns);
  EXPECT_EQ(quality.squaredErrors.size(), 4u);  // G + 1
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CandidateMeasures,
    ::testing::Values(WidthCase{"FourK", 40, 40, 40}, WidthCase{"FourKPlusOne", 41, 40, 40},
                      WidthCase{"FourKPlusTwo", 42, 40, 40}, WidthCase{"FourKPlusThree", 43, 43, 40},
                      WidthCase{"ThreeLeftOverOfNine", 39, 39, 36}),
    CaseName());

// What the restoration keeps beside its picture: the unsmoothed picture
// always; the closeness to the original only for a summary and only when the
// opened picture covers the grid.
struct OutputsCase {
  const char* name;
  bool wantsSummary;
  int openedWidth, openedHeight;  // of the picture in Picture1 when the restoration runs
  bool tallied;
};

class RestorationOutputs : public ::testing::TestWithParam<OutputsCase> {};

TEST_P(RestorationOutputs, AreKeptAsTheRunAsksForThem) {
  const OutputsCase& c = GetParam();
  constexpr int kWidth = 43;  // P 43, a grid of 40 columns
  TempFolder folder;
  FakeWindow window(folder.path());
  window.parameters = {"1", "2", "1", "6"};
  Principal principal = test::dispatcherOn(window);
  window.open(test::patternPicture(kWidth, kHeight));
  for (int16 op : {Contract, Expand, ToGray}) principal.RunImageOperation(Frame::Picture2, kWidth, op, folder.path());
  window.frames.set(Frame::Picture1, test::patternPicture(c.openedWidth, c.openedHeight));
  RunControls controls = window.controls();
  controls.wantsRunSummary = c.wantsSummary;
  const RestorationOutcome outcome = restorePicture(window, window, window, controls, principal.state());
  EXPECT_EQ(outcome.unsmoothed.rows(), kRows);
  EXPECT_EQ(outcome.unsmoothed.columns(), kWidth);
  EXPECT_EQ(outcome.quality.empty(), !c.tallied);
  if (c.tallied) {
    EXPECT_EQ(outcome.quality.pixels, std::int64_t{kRows} * 40);
    EXPECT_EQ(outcome.quality.squaredErrors.size(), 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RestorationOutputs,
    ::testing::Values(OutputsCase{"WithASummary", true, 43, kHeight, true},
                      OutputsCase{"WithoutASummary", false, 43, kHeight, false},
                      OutputsCase{"WithAnOpenedPictureThatCoversTheGridAlone", true, 40, kRows, true},
                      OutputsCase{"WithAnOpenedPictureNarrowerThanTheGrid", true, 39, kHeight, false},
                      OutputsCase{"WithAnOpenedPictureBelowTheGrid", true, 43, kRows - 1, false}),
    CaseName());

}  // namespace
}  // namespace zub::test
