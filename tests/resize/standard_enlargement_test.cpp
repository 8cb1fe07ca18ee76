// The standard enlargements are the library's own 2 x resize of the source,
// byte for byte, at twice its size; on a team or not, and with the library
// left to start no threads of its own.
#include "resize/standard_enlargement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

#include "case_name.h"
#include "random_levels.h"
#include "program_pool.h"

namespace zub::test {
namespace {

using test::PrintTo;

// The library's resize of a copy of the levels into a matrix of its own.
cv::Mat libraryResize(const GrayImage& source, int interpolation) {
  // One byte per level, in a matrix that allocates its own rows; they are copied one by one
  // because the two pictures need not have the same row stride.
  cv::Mat from(source.rows(), source.columns(), CV_8UC1);
  for (int r = 0; r < source.rows(); ++r) std::memcpy(from.ptr(r), source.row(r), std::size_t(source.columns()));
  cv::Mat to;
  // With an empty size, the library works out the result's size from the factors 2 and 2: a 13 x
  // 21 source gives 26 x 42.
  cv::resize(from, to, cv::Size(), 2, 2, interpolation);
  return to;
}

// Type and size come first because the row comparison reads enlarged.columns() bytes from both
// pictures. A failed ASSERT leaves only this function, so the calling test goes on to its next
// check.
void expectSameLevels(const GrayImage& enlarged, const cv::Mat& expected, const char* which) {
  ASSERT_EQ(expected.type(), CV_8UC1) << which;
  ASSERT_EQ(enlarged.rows(), expected.rows) << which;
  ASSERT_EQ(enlarged.columns(), expected.cols) << which;
  for (int r = 0; r < enlarged.rows(); ++r)
    ASSERT_EQ(std::memcmp(enlarged.row(r), expected.ptr(r), std::size_t(enlarged.columns())), 0)
        << which << ", row " << r;
}

unsigned threadsOfThisProcess() {
  // Linux keeps one entry per live thread in this directory. Counting uses the iterator up, so
  // each call opens a new one.
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<unsigned>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

struct SourceCase {
  const char* name;
  int rows, columns;
};

class StandardEnlargement : public ::testing::TestWithParam<SourceCase> {};

TEST_P(StandardEnlargement, IsTheLibrarysResizeAtTwiceTheSize) {
  const SourceCase& c = GetParam();
  // The seed comes from the size, so each case has its own repeatable levels: 13 x 21 uses seed
  // 13021.
  const GrayImage source = randomLevels(c.rows, c.columns, 1000u * c.rows + c.columns);
  const GrayImage bicubic = enlargeTwice(source, StandardFilter::Bicubic);
  const GrayImage lanczos = enlargeTwice(source, StandardFilter::Lanczos);
  EXPECT_EQ(bicubic.rows(), 2 * c.rows);
  EXPECT_EQ(bicubic.columns(), 2 * c.columns);
  expectSameLevels(bicubic, libraryResize(source, cv::INTER_CUBIC), "bicubic");
  expectSameLevels(lanczos, libraryResize(source, cv::INTER_LANCZOS4), "Lanczos");
  // A single pixel gives one flat level under either filter, so a difference is asked for only
  // when both sides have at least 4 pixels.
  if (c.rows >= 4 && c.columns >= 4) {
    EXPECT_NE(bicubic, lanczos) << "two filters, two pictures";
  }
}

TEST_P(StandardEnlargement, BothAtOnceAreEachAlone) {
  const SourceCase& c = GetParam();
  const GrayImage source = randomLevels(c.rows, c.columns, 7u * c.rows + c.columns);
  const GrayImage bicubic = enlargeTwice(source, StandardFilter::Bicubic);
  const GrayImage lanczos = enlargeTwice(source, StandardFilter::Lanczos);
  // The null team is the run without one, reported as 0 threads. The cast gives the braced list a
  // single element type, which the loop needs.
  for (ParallelRows* team : {static_cast<ParallelRows*>(nullptr), teamOf(1), teamOf(2), teamOf(4)}) {
    const StandardEnlargements both = standardEnlargements(source, team);
    EXPECT_EQ(both.bicubic, bicubic) << (team ? team->threads() : 0u) << " threads";
    EXPECT_EQ(both.lanczos, lanczos) << (team ? team->threads() : 0u) << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StandardEnlargement,
                         ::testing::Values(SourceCase{"OnePixel", 1, 1}, SourceCase{"OneRow", 1, 9},
                                           SourceCase{"OneColumn", 6, 1}, SourceCase{"Square", 16, 16},
                                           SourceCase{"OddSides", 13, 21}, SourceCase{"Wide", 24, 301},
                                           SourceCase{"Tall", 257, 18}),
                         CaseName());

TEST(StandardEnlargementThreads, TheLibraryStartsNoThreadsOfItsOwn) {
  // A source large enough that the library would share its rows out.
  const GrayImage source = randomLevels(600, 800, 3);
  // Threads left by earlier tests are in both counts, so only those that the two calls add and
  // leave alive make a difference.
  const unsigned before = threadsOfThisProcess();
  (void)enlargeTwice(source, StandardFilter::Lanczos);
  (void)standardEnlargements(source);
  EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(StandardEnlargementSize, TooLargeAResultFails) {
  // The result would be 32768 rows by 4 columns: few levels in all, so it is a long side that is
  // put to the test.
  const GrayImage source(16384, 2);
  EXPECT_THROW(enlargeTwice(source, StandardFilter::Bicubic), ImageFailure);
  // An empty picture must fail with the same exception type, not give an empty result.
  EXPECT_THROW(enlargeTwice(GrayImage(), StandardFilter::Bicubic), ImageFailure);
}

}  // namespace
}  // namespace zub::test
