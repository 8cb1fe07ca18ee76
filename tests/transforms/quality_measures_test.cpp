// The quality measures: cases worked out by hand, a direct window-by-window
// account over random pictures, the working area, the failures, and the same
// bits for any number of threads and either kernel.
#include "transforms/quality_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "gray_fixtures.h"
#include "program_pool.h"
#include "quality_reference.h"
#include "transforms/ssim_rows.h"

namespace zub::test {
namespace {

using test::PrintTo;

// The constants written out: (0.01 * 255)^2 and (0.03 * 255)^2.
constexpr double kC1 = 6.5025, kC2 = 58.5225;

// The ratio must be positive and finite, so an mse of 0 never goes through here; the identical
// case lists no PSNR instead. psnrOf(65025) is 10 * log10(1) = 0.
double psnrOf(double mse) { return 10 * std::log10(255.0 * 255.0 / mse); }

// Weight (i, j) of the 11 x 11 window, i and j in 0..10, from the 2-D Gaussian.
double windowWeight(int i, int j) {
  // The middle of 0..10 is 5, and 4.5 is 2 * 1.5^2. So e(5, 5) is 1, and a corner gives exp(-50 /
  // 4.5), about 1.5e-5.
  auto e = [](int a, int b) { return std::exp(-((a - 5.0) * (a - 5.0) + (b - 5.0) * (b - 5.0)) / 4.5); };
  // Dividing by the sum of all 121 values makes the weights add up to 1, so a constant picture
  // keeps its level as its weighted mean.
  double sum = 0;
  for (int a = 0; a < 11; ++a)
    for (int b = 0; b < 11; ++b) sum += e(a, b);
  return e(i, j) / sum;
}

// A candidate close to the reference: each level moved by up to `spread`.
GrayImage perturbed(const GrayImage& image, int spread, std::uint32_t seed) {
  // The generator is seeded from the argument alone, so a failing case can be run again with the
  // same picture.
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> step(-spread, spread);
  GrayImage out = image;
  // The sum is formed as an int and clamped before it is narrowed: 250 + 20 becomes 255, where a
  // bare cast would wrap it to 14.
  for (int r = 0; r < image.rows(); ++r)
    for (int c = 0; c < image.columns(); ++c)
      out.set(r, c, static_cast<std::uint8_t>(std::clamp(image.at(r, c) + step(generator), 0, 255)));
  return out;
}

// Keeps the top-left corner. The rows and columns asked for must not exceed those of the image,
// since each pixel is read at its own position.
GrayImage cropped(const GrayImage& image, int rows, int columns) {
  GrayImage out(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) out.set(r, c, image.at(r, c));
  return out;
}

// ---- Cases worked out by hand ---------------------------------------------

struct HandCase {
  std::string name;
  GrayImage reference, candidate;
  double mse;
  // An empty value is itself an expectation: the test then demands that the measure be absent,
  // rather than leaving it unchecked.
  std::optional<double> psnrDb, ssim;
};

// A constant picture a against a + d: no variance and no covariance, so only
// the luminance term is left.
double constantOffsetSsim(double a, double d) {
  // With variances and covariance 0 the other factor is kC2 / kC2 = 1. For a = 100 and d = 10 this
  // is 22006.5025 / 22106.5025, about 0.99548.
  return (2 * a * (a + d) + kC1) / (a * a + (a + d) * (a + d) + kC1);
}

// A constant picture a, and the same with one pixel raised by d: a window that
// holds the pixel with weight w has means a and a + w d, variances 0 and
// w (1 - w) d^2 and covariance 0; any other window scores 1.
double oneChangedPixelSsim(double a, double d, int rows, int columns, int pr, int pc) {
  double sum = 0;
  // A window starts wherever 11 rows and 11 columns still fit, so a 13 x 14 picture has 3 * 4 = 12
  // of them.
  for (int top = 0; top + 11 <= rows; ++top)
    for (int left = 0; left + 11 <= columns; ++left) {
      // The changed pixel's place inside this window. For pixel (0, 0) of a 12 x 12 picture only
      // the window at top 0, left 0 holds it; the other three get an index of -1 and score 1.
      const int i = pr - top, j = pc - left;
      if (i < 0 || i > 10 || j < 0 || j > 10) {
        sum += 1;
        continue;
      }
      const double w = windowWeight(i, j), my = a + w * d;
      // The covariance is 0, so the second factor of the numerator, 2 * cov + kC2, is just kC2.
      sum += ((2 * a * my + kC1) * kC2) / ((a * a + my * my + kC1) * (w * (1 - w) * d * d + kC2));
    }
  // The divisor is the number of windows. It is positive only from 11 rows and 11 columns up, so
  // smaller pictures must not be passed in.
  return sum / ((rows - 10.0) * (columns - 10.0));
}

std::vector<HandCase> handCases() {
  std::vector<HandCase> cases;
  const GrayImage random = test::randomImage(15, 19, 7);
  // With equal pictures numerator and denominator of every window agree, which gives SSIM 1, while
  // an mse of 0 leaves PSNR without a value.
  cases.push_back({"Identical", random, random, 0, std::nullopt, 1.0});
  cases.push_back({"ConstantOffset", test::filledImage(12, 16, 100), test::filledImage(12, 16, 110), 100,
                   psnrOf(100), constantOffsetSsim(100, 10)});
  // A negative offset, in a picture exactly one window wide: the error is (-15)^2 = 225 at every
  // pixel.
  cases.push_back({"ConstantOffsetDown", test::filledImage(14, 11, 200), test::filledImage(14, 11, 185), 225,
                   psnrOf(225), constantOffsetSsim(200, -15)});
  // The largest possible error. The mse equals the squared peak, hence 0 dB, and a mean of 0
  // leaves kC1 alone in the numerator, so SSIM is about 0.0001 rather than 0.
  cases.push_back({"BlackAgainstWhite", test::filledImage(11, 11, 0), test::filledImage(11, 11, 255), 65025,
                   0.0, kC1 / (65025 + kC1)});
  // Pixel (6, 7) lies in all twelve windows of this picture, at window rows 4 to 6 and columns 4
  // to 7, so each window has its own weight for it.
  GrayImage raised = test::filledImage(13, 14, 80);
  raised.set(6, 7, 120);
  cases.push_back({"OneChangedPixel", test::filledImage(13, 14, 80), raised, 1600.0 / (13 * 14),
                   psnrOf(1600.0 / (13 * 14)), oneChangedPixelSsim(80, 40, 13, 14, 6, 7)});
  // The opposite situation: one window of four sees the change, and there with the smallest
  // weight. The mse is 30^2 / 144 = 6.25.
  GrayImage corner = test::filledImage(12, 12, 30);
  corner.set(0, 0, 0);
  cases.push_back({"OneChangedCorner", test::filledImage(12, 12, 30), corner, 900.0 / 144,
                   psnrOf(900.0 / 144), oneChangedPixelSsim(30, -30, 12, 12, 0, 0)});
  // The mse and PSNR need no window, so they exist even for a single pixel; the difference of 4
  // gives 16.
  cases.push_back(
      {"OnePixel", test::filledImage(1, 1, 3), test::filledImage(1, 1, 7), 16, psnrOf(16), std::nullopt});
  // One row short of a window, however many columns there are; the next case does the same with
  // columns.
  cases.push_back({"TenRowsHaveNoSsim", test::filledImage(10, 30, 20), test::filledImage(10, 30, 26), 36,
                   psnrOf(36), std::nullopt});
  cases.push_back({"TenColumnsHaveNoSsim", test::filledImage(30, 10, 9), test::filledImage(30, 10, 12), 9,
                   psnrOf(9), std::nullopt});
  return cases;
}

class HandCaseTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandCaseTest, MeasuresAsWorkedOut) {
  const HandCase& c = GetParam();
  const QualityMeasures m =
      measureQuality(c.reference, c.candidate, c.reference.rows(), c.reference.columns(), test::teamOf(1u));
  // The tolerance is relative above 1 and absolute below it. For an mse of 65025 it allows about
  // 6.5e-8, and for 0 it stays at 1e-12.
  EXPECT_NEAR(m.mse, c.mse, 1e-12 * std::max(1.0, c.mse));
  // This has to stop the test on a mismatch, because the code below dereferences the measured
  // value whenever one is expected.
  ASSERT_EQ(m.psnrDb.has_value(), c.psnrDb.has_value());
  if (c.psnrDb) {
    EXPECT_NEAR(*m.psnrDb, *c.psnrDb, 1e-12);
  }
  ASSERT_EQ(m.ssim.has_value(), c.ssim.has_value());
  if (c.ssim) {
    EXPECT_NEAR(*m.ssim, *c.ssim, 1e-12);
  }
}

TEST_P(HandCaseTest, EachMeasureAloneAgrees) {
  const HandCase& c = GetParam();
  const GrayArea x(c.reference), y(c.candidate);
  const QualityMeasures m = measureQuality(x, y);
  // Exact equality, not nearness: each separate function must arrive at the same bits as the
  // combined one. Two empty optionals compare equal, so the cases without PSNR or SSIM are covered
  // as well.
  EXPECT_EQ(meanSquaredError(x, y), m.mse);
  EXPECT_EQ(psnrFromMse(m.mse), m.psnrDb);
  EXPECT_EQ(structuralSimilarity(x, y), m.ssim);
}

INSTANTIATE_TEST_SUITE_P(Hand, HandCaseTest, ::testing::ValuesIn(handCases()), test::CaseName());

// One window, its SSIM from the five weighted sums written out here.
TEST(QualityMeasures, ElevenByElevenIsItsOneWindow) {
  GrayImage x(11, 11), y(11, 11);
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      // The remainder keeps both patterns within a byte: at i = j = 10, x is 300 % 256 = 44 and y
      // is 541 % 256 = 29. The product i * j keeps y from being a plain linear function of x.
      x.set(i, j, static_cast<std::uint8_t>((23 * i + 7 * j) % 256));
      y.set(i, j, static_cast<std::uint8_t>((5 * i * j + 3 * i + 11) % 256));
    }
  double mx = 0, my = 0, exx = 0, eyy = 0, exy = 0;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      const double w = windowWeight(i, j), a = x.at(i, j), b = y.at(i, j);
      mx += w * a;
      my += w * b;
      exx += w * a * a;
      eyy += w * b * b;
      exy += w * a * b;
    }
  // Variance as the mean of squares less the square of the mean, and the covariance likewise. This
  // holds only because the weights sum to 1.
  const double varX = exx - mx * mx, varY = eyy - my * my, cov = exy - mx * my;
  const double expected =
      ((2 * mx * my + kC1) * (2 * cov + kC2)) / ((mx * mx + my * my + kC1) * (varX + varY + kC2));
  const std::optional<double> ssim = structuralSimilarity(GrayArea(x), GrayArea(y));
  ASSERT_TRUE(ssim.has_value());
  EXPECT_NEAR(*ssim, expected, 1e-12);
  EXPECT_NEAR(*ssim, test::referenceWindowSsim(x, y, 0, 0), 1e-12);
}

// ---- PSNR -------------------------------------------------------------------

struct PsnrCase {
  const char* name;
  double mse;
  std::optional<double> psnrDb;
};

class PsnrTest : public ::testing::TestWithParam<PsnrCase> {};

TEST_P(PsnrTest, TenLogOfPeakSquaredOverMse) {
  const PsnrCase& c = GetParam();
  const std::optional<double> psnr = psnrFromMse(c.mse);
  ASSERT_EQ(psnr.has_value(), c.psnrDb.has_value());
  if (c.psnrDb) {
    EXPECT_NEAR(*psnr, *c.psnrDb, 1e-12);
  }
}

// Each factor of 10 in the mse is worth 10 dB: 650.25 is a hundredth of 65025, giving 20, and
// going from 1 to 0.001 adds 30 to 48.13.
INSTANTIATE_TEST_SUITE_P(Psnr, PsnrTest,
                         ::testing::Values(PsnrCase{"EqualPicturesHaveNone", 0, std::nullopt},
                                           PsnrCase{"PeakSquaredIsZero", 65025, 0.0},
                                           PsnrCase{"HundredthOfPeakSquaredIsTwenty", 650.25, 20.0},
                                           PsnrCase{"OneIsFortyEightDecibels", 1, 48.130803608679102},
                                           PsnrCase{"ThousandthIsSeventyEight", 0.001, 78.130803608679102}),
                         test::CaseName());

// ---- Against the direct account ----------------------------------------------

struct RandomCase {
  const char* name;
  int rows, columns;
  int spread;  // how far the candidate strays from the reference; 255: unrelated
};

class DirectAccountTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(DirectAccountTest, SeparablePassesMatchWindowByWindowSums) {
  const RandomCase& c = GetParam();
  for (std::uint32_t seed = 0; seed < 3; ++seed) {
    // The seeds for x, for an unrelated y and for the perturbation come from separate ranges. With
    // equal seeds an unrelated y would be the same picture as x.
    const GrayImage x = test::randomImage(c.rows, c.columns, 100 + seed);
    // Unrelated pictures are drawn afresh, because moving x by up to 255 and clamping would pile
    // levels up at 0 and 255 and still leave y dependent on x.
    const GrayImage y = c.spread >= 255 ? test::randomImage(c.rows, c.columns, 200 + seed)
                                        : perturbed(x, c.spread, 300 + seed);
    const QualityMeasures m = measureQuality(x, y, c.rows, c.columns, test::teamOf(1u));
    // Squared level differences are whole numbers, and at these sizes a double holds their sum
    // exactly, so the mse can be compared without a tolerance.
    EXPECT_EQ(m.mse, test::referenceMse(x, y, c.rows, c.columns)) << "seed " << seed;
    const std::optional<double> expected = test::referenceSsim(x, y, c.rows, c.columns);
    ASSERT_EQ(m.ssim.has_value(), expected.has_value());
    if (expected) {
      // SSIM needs a tolerance, since separable passes and window-by-window sums round in
      // different places.
      EXPECT_NEAR(*m.ssim, *expected, 1e-9) << "seed " << seed;
    }
  }
}

// The first three sizes are the narrow ones: 11 x 40 has one row of 30 windows and 40 x 11 one
// column of 30, so each direction is tried at its minimum.
INSTANTIATE_TEST_SUITE_P(
    Random, DirectAccountTest,
    ::testing::Values(RandomCase{"OneWindow", 11, 11, 255}, RandomCase{"OneRowOfWindows", 11, 40, 40},
                      RandomCase{"OneColumnOfWindows", 40, 11, 40}, RandomCase{"Unrelated", 23, 17, 255},
                      RandomCase{"Close", 33, 64, 6}, RandomCase{"WideAndClose", 19, 77, 2},
                      RandomCase{"Tall", 70, 29, 30}),
    test::CaseName());

// ---- The working area ----------------------------------------------------------

TEST(QualityMeasures, OnlyTheAreaCounts) {
  const GrayImage x = test::randomImage(30, 40, 1), y = perturbed(x, 20, 2);
  GrayImage yOutside = y;  // differs from y only outside the area
  // No whole number equals 255 minus itself, so every pixel outside the area really changes; one
  // read beyond row 16 or column 22 could then show in the results.
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 40; ++c)
      if (r >= 17 || c >= 23) yOutside.set(r, c, static_cast<std::uint8_t>(255 - y.at(r, c)));
  // The same area measured twice, here as the corner of 30 x 40 arrays and below in arrays of
  // exactly its size. The results must agree to the bit.
  const QualityMeasures inArrays = measureQuality(x, yOutside, 17, 23, test::teamOf(1u));
  const GrayImage xc = cropped(x, 17, 23), yc = cropped(y, 17, 23);
  const QualityMeasures alone = measureQuality(xc, yc, 17, 23, test::teamOf(1u));
  EXPECT_EQ(inArrays.mse, alone.mse);
  EXPECT_EQ(inArrays.psnrDb, alone.psnrDb);
  EXPECT_EQ(inArrays.ssim, alone.ssim);
  ASSERT_TRUE(alone.ssim.has_value());
  EXPECT_NEAR(*alone.ssim, *test::referenceSsim(xc, yc, 17, 23), 1e-9);
}

struct AreaCase {
  const char* name;
  int referenceRows, referenceColumns, candidateRows, candidateColumns;
  int rows, columns;
  // Empty when the call must succeed.
  std::optional<FailureKind> failure;
};

class AreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, AreaMustLieInBothArrays) {
  const AreaCase& c = GetParam();
  const GrayImage x = test::randomImage(c.referenceRows, c.referenceColumns, 3);
  const GrayImage y = test::randomImage(c.candidateRows, c.candidateColumns, 4);
  EXPECT_EQ(test::failureOf([&] { (void)measureQuality(x, y, c.rows, c.columns, test::teamOf(1u)); }), c.failure);
  // The seven-thread team must report the same outcome as the single thread.
  EXPECT_EQ(test::failureOf([&] { (void)measureQuality(x, y, c.rows, c.columns, test::teamOf(7u)); }), c.failure);
}

// The two oversized cases break one array each: 13 rows exceed the reference's 12 but fit the
// candidate's 20, and 13 columns exceed the candidate's 12 but fit the reference's 20. Checking a
// single array would miss one of them.
INSTANTIATE_TEST_SUITE_P(
    Areas, AreaTest,
    ::testing::Values(AreaCase{"WholeArrays", 12, 12, 12, 12, 12, 12, std::nullopt},
                      AreaCase{"CornerOfLargerArrays", 20, 30, 25, 14, 12, 13, std::nullopt},
                      AreaCase{"TallerThanReference", 12, 20, 20, 20, 13, 12, FailureKind::OutOfRange},
                      AreaCase{"WiderThanCandidate", 20, 20, 20, 12, 12, 13, FailureKind::OutOfRange},
                      AreaCase{"NoRows", 12, 12, 12, 12, 0, 12, FailureKind::OutOfRange},
                      AreaCase{"NegativeColumns", 12, 12, 12, 12, 12, -1, FailureKind::OutOfRange}),
    test::CaseName());

TEST(QualityMeasures, AreasOfDifferentSizesFail) {
  const GrayImage x = test::randomImage(20, 20, 5), y = test::randomImage(20, 20, 6);
  // Each area fits its own 20 x 20 picture, so building them succeeds and the failures below can
  // come only from the sizes differing.
  const GrayArea area(x, 12, 12), taller(y, 13, 12), wider(y, 12, 13);
  for (const GrayArea& other : {taller, wider}) {
    EXPECT_EQ(test::failureOf([&] { (void)measureQuality(area, other); }), FailureKind::OutOfRange);
    EXPECT_EQ(test::failureOf([&] { (void)meanSquaredError(area, other); }), FailureKind::OutOfRange);
    EXPECT_EQ(test::failureOf([&] { (void)structuralSimilarity(area, other); }), FailureKind::OutOfRange);
    // The odd one sits in the middle, so checking just the first or the last candidate would not
    // find it.
    const std::array<GrayArea, 3> candidates{GrayArea(y, 12, 12), other, GrayArea(x, 12, 12)};
    EXPECT_EQ(test::failureOf([&] { (void)measureQualities(area, candidates, test::teamOf(4u)); }),
              FailureKind::OutOfRange);
  }
}

TEST(QualityMeasures, AnEmptyArrayHasNoArea) {
  const GrayImage empty;
  // The cast is needed: without it, GrayArea(empty); would declare a new variable named empty
  // instead of building an area from the picture.
  EXPECT_EQ(test::failureOf([&] { (void)GrayArea(empty); }), FailureKind::OutOfRange);
  EXPECT_EQ(test::failureOf([&] { (void)measureQuality(empty, empty, 1, 1); }), FailureKind::OutOfRange);
}

// ---- The same bits whatever runs it ---------------------------------------------

TEST(QualityMeasures, ThreadCountsGiveIdenticalResults) {
  const GrayImage x = test::randomImage(83, 97, 11);
  // The third candidate is the reference itself, so an mse of 0 and a missing PSNR are also
  // carried through every thread count.
  const std::array<GrayImage, 3> ys{perturbed(x, 10, 12), test::randomImage(83, 97, 13), x};
  const std::array<GrayArea, 3> areas{GrayArea(ys[0], 80, 90), GrayArea(ys[1], 80, 90),
                                      GrayArea(ys[2], 80, 90)};
  const std::vector<QualityMeasures> one = measureQualities(GrayArea(x, 80, 90), areas, test::teamOf(1u));
  // An area of 80 rows has 70 rows of windows, so these counts range from a few threads with many
  // rows each to nearly as many threads as rows.
  for (unsigned threads : {0u, 2u, 7u, 16u, 64u}) {
    const std::vector<QualityMeasures> many = measureQualities(GrayArea(x, 80, 90), areas, test::teamOf(threads));
    ASSERT_EQ(many.size(), one.size());
    // Floating-point addition depends on its order, so equal bits require that the way partial
    // sums are combined does not vary with the number of threads.
    for (std::size_t i = 0; i < one.size(); ++i) {
      EXPECT_EQ(many[i].mse, one[i].mse) << threads << " threads, candidate " << i;
      EXPECT_EQ(many[i].psnrDb, one[i].psnrDb) << threads << " threads, candidate " << i;
      EXPECT_EQ(many[i].ssim, one[i].ssim) << threads << " threads, candidate " << i;
    }
  }
  const QualityMeasures seven = measureQuality(x, ys[0], 80, 90, test::teamOf(7u));
  EXPECT_EQ(seven.mse, one[0].mse);
  EXPECT_EQ(seven.ssim, one[0].ssim);
}

TEST(QualityMeasures, TogetherEqualsOneByOne) {
  const GrayImage x = test::randomImage(40, 52, 21);
  // The last candidate is flat, with variance 0, beside a close, a distant and an unrelated one. A
  // result stored under the wrong index would show up.
  const std::array<GrayImage, 4> ys{perturbed(x, 3, 22), perturbed(x, 40, 23), test::randomImage(40, 52, 24),
                                    test::filledImage(40, 52, 128)};
  const std::array<GrayArea, 4> areas{GrayArea(ys[0]), GrayArea(ys[1]), GrayArea(ys[2]), GrayArea(ys[3])};
  const std::vector<QualityMeasures> together = measureQualities(GrayArea(x), areas, test::teamOf(3u));
  ASSERT_EQ(together.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const QualityMeasures alone = measureQuality(x, ys[i], 40, 52, test::teamOf(1u));
    EXPECT_EQ(together[i].mse, alone.mse) << "candidate " << i;
    EXPECT_EQ(together[i].psnrDb, alone.psnrDb) << "candidate " << i;
    EXPECT_EQ(together[i].ssim, alone.ssim) << "candidate " << i;
  }
  // No candidates is a valid request with an empty answer, not a failure.
  EXPECT_TRUE(measureQualities(GrayArea(x), {}, test::teamOf(4u)).empty());
}

// Every width from one window to a few vector steps past it, so that each
// count of left-over columns and positions is met.
TEST(SsimRows, BothKernelsGiveTheSameBits) {
  // Running AVX2 instructions on a processor without them would end the whole test program, so the
  // test is skipped there.
  if (!hasVectorPath(VectorPath::Avx2)) GTEST_SKIP() << "no AVX2 on this processor";
  // Widths 11 to 48 give 1 to 38 window positions.
  for (int columns = 11; columns <= 48; ++columns) {
    const GrayImage x = test::randomImage(11, columns, static_cast<std::uint32_t>(columns));
    const GrayImage y = perturbed(x, 25, static_cast<std::uint32_t>(1000 + columns));
    // The pictures have exactly 11 rows, so entry k is simply row k and there is a single row of
    // windows.
    ssim_rows::WindowRows xr{}, yr{};
    for (int k = 0; k < 11; ++k) {
      xr[static_cast<std::size_t>(k)] = x.row(k);
      yr[static_cast<std::size_t>(k)] = y.row(k);
    }
    ssim_rows::SsimRows portable(columns, VectorPath::Portable),
        vector(columns, VectorPath::Avx2);
    // The reference has to be set before candidateSum, which here relies on the means kept from
    // this call.
    portable.setReference(xr);
    vector.setReference(xr);
    const double expected = portable.candidateSum(xr, yr);
    EXPECT_EQ(vector.candidateSum(xr, yr), expected) << columns << " columns";
    double direct = 0;
    for (int left = 0; left + 11 <= columns; ++left) direct += test::referenceWindowSsim(x, y, 0, left);
    // candidateSum returns a sum over the columns - 10 positions, not their mean, so the tolerance
    // grows with the number of terms.
    EXPECT_NEAR(expected, direct, 1e-9 * (columns - 10)) << columns << " columns";
  }
}

// The reference's means saved and then read where they were saved (scratch
// of another row in between) give the bits of the means just made, on each
// path and for every count of left-over positions.
struct PathCase {
  const char* name;
  VectorPath path;
};

class SsimRowsKeptMeans : public ::testing::TestWithParam<PathCase> {};

TEST_P(SsimRowsKeptMeans, ReadInPlaceGiveTheBitsOfTheMeansJustMade) {
  if (!hasVectorPath(GetParam().path)) GTEST_SKIP() << "the processor lacks this path";
  for (int columns = 11; columns <= 48; ++columns) {
    const GrayImage x = test::randomImage(11, columns, static_cast<std::uint32_t>(columns));
    const GrayImage y = perturbed(x, 25, static_cast<std::uint32_t>(1000 + columns));
    // A third seed, so that the means which later replace those of x belong to a different
    // picture.
    const GrayImage other = test::randomImage(11, columns, static_cast<std::uint32_t>(500 + columns));
    ssim_rows::WindowRows xr{}, yr{}, otherRows{};
    for (int k = 0; k < 11; ++k) {
      xr[static_cast<std::size_t>(k)] = x.row(k);
      yr[static_cast<std::size_t>(k)] = y.row(k);
      otherRows[static_cast<std::size_t>(k)] = other.row(k);
    }
    ssim_rows::SsimRows rows(columns, GetParam().path);
    rows.setReference(xr);
    const double expected = rows.candidateSum(xr, yr);
    // meanX is declared first, so its size is already known when meanXX takes it. Both need one
    // entry per window position.
    std::vector<double> meanX(static_cast<std::size_t>(rows.positions())), meanXX(meanX.size());
    rows.saveReference(meanX.data(), meanXX.data());
    rows.setReference(otherRows);  // the row's own means are now another row's
    // If this call used the object's own means, those of otherRows would enter the score and the
    // result would miss the expected bits.
    EXPECT_EQ(rows.candidateSum(xr, yr, meanX.data(), meanXX.data()), expected) << columns << " columns";
  }
}

// Both paths are always listed; a processor without one skips it inside the test body.
const PathCase pathCases[] = {{"Portable", VectorPath::Portable}, {"Avx2", VectorPath::Avx2}};
INSTANTIATE_TEST_SUITE_P(Paths, SsimRowsKeptMeans, ::testing::ValuesIn(pathCases), CaseName());

TEST(SsimRows, NeedsRoomForOneWindow) {
  // Ten columns hold no window and must be refused, while eleven, the smallest width with one
  // position, must be accepted.
  EXPECT_EQ(test::failureOf([] { ssim_rows::SsimRows rows(10); }), FailureKind::OutOfRange);
  EXPECT_EQ(test::failureOf([] { ssim_rows::SsimRows rows(11); }), std::nullopt);
}

TEST(SsimRows, WeightsAreTheNormalisedGaussian) {
  const std::array<double, 11>& g = ssim_rows::gaussianWeights();
  double sum = 0;
  for (int k = 0; k < 11; ++k) {
    sum += g[static_cast<std::size_t>(k)];
    // The symmetry is exact, not approximate: entries k and 10 - k must be the same double.
    EXPECT_EQ(g[static_cast<std::size_t>(k)], g[static_cast<std::size_t>(10 - k)]);
    // The 2-D Gaussian is a product of two 1-D ones, and its normalising sum factors the same way,
    // so g[k] * g[j] must equal the window's weight. This is what allows the separable passes.
    for (int j = 0; j < 11; ++j)
      EXPECT_NEAR(g[static_cast<std::size_t>(k)] * g[static_cast<std::size_t>(j)], windowWeight(k, j), 1e-16);
  }
  EXPECT_NEAR(sum, 1.0, 1e-15);
}

}  // namespace
}  // namespace zub::test
