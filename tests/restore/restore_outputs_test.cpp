// What the driver fills beside the restored picture: every block's best before
// its smoothing, and how close each point's row 0 came to the original. Asking
// for them changes no byte of the restoration, on any number of threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "case_name.h"
#include "failure_of.h"
#include "program_pool.h"
#include "restore/algoritmo_genetico.h"
#include "restore/block_grid.h"
#include "restore/block_smoothing.h"
#include "restore/inicbloques.h"
#include "restore/quality_tally.h"
#include "restore_fixtures.h"
#include "transforms/gray_conversion.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct Inputs {
  RowBytes pixelRows;
  GrayImage zoomAveraged, zoomBilinear;
  GrayImage original;
};

// The original is drawn apart from the picture being restored, as a picture
// before its contraction has little to do with its expansion, and a few rows
// and columns larger than the grid needs.
Inputs randomInputs(int H, int W, std::mt19937& engine) {
  Inputs in{RowBytes(H, 3 * W), test::randomPicture(H, W, engine), test::randomPicture(H, W, engine),
            test::randomPicture(H + 2, W + 3, engine)};
  std::uniform_int_distribution<int> byte(0, 255);
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < 3 * W; ++x) in.pixelRows.set(r, x, static_cast<std::uint8_t>(byte(engine)));
  return in;
}

struct Shape {
  const char* name;
  int16 H, W;
  int16 generations, population;
};

constexpr float kUmbral = 0.8f, kWs = 1.3f;
constexpr std::uint64_t kSeed = 4242;

// What one restoration was asked for and gave.
struct Outcome {
  GrayImage restored;
  ConvergenceRecord convergence;
  GrayImage unsmoothed;
  QualityRecord quality;
};

Outcome restore(const Inputs& in, const Shape& shape, unsigned threads, bool withOutputs) {
  Outcome out;
  RestoreProgress progress;
  RestoreRun run{shape.population, kSeed, threads, &out.convergence, test::teamOf(threads)};
  if (withOutputs) {
    run.unsmoothed = &out.unsmoothed;
    run.original = &in.original;
    run.quality = &out.quality;
  }
  out.restored = inicbloques(shape.H, shape.W, in.pixelRows, kUmbral, kWs, shape.generations, in.zoomAveraged,
                             in.zoomBilinear, run, progress);
  return out;
}

// Every block of the grid run on its own, in order, into one tally.
QualityRecord blockByBlock(const Inputs& in, const Shape& shape) {
  const GrayImage reference = GrayFromRowBytes(shape.H, shape.W, in.pixelRows);
  const GeneticSetup setup{reference,       shape.H,         shape.W,         SmoothnessKernel(kUmbral, kWs),
                           shape.generations, in.zoomAveraged, in.zoomBilinear, shape.population};
  QualityTally tally(in.original, shape.generations);
  GeneticWorkspace work;
  work.quality = &tally;
  RandomSource random(kSeed);
  const BlockGrid grid = blockGridOf(shape.H, shape.W);
  for (int bi = 0; bi < grid.rows; ++bi)
    for (int bj = 0; bj < grid.columns; ++bj) restoreBlock(setup, 4 * bi, 4 * bj, random, work);
  return tally.record();
}

using OutputsCase = std::tuple<Shape, unsigned>;

class RestoreOutputs : public ::testing::TestWithParam<OutputsCase> {
 protected:
  const Shape& shape() const { return std::get<0>(GetParam()); }
  unsigned threads() const { return std::get<1>(GetParam()); }
  // The same inputs for every thread count of a shape.
  Inputs inputs() const {
    std::mt19937 engine(static_cast<unsigned>(shape().H * 100 + shape().W));
    return randomInputs(shape().H, shape().W, engine);
  }
};

TEST_P(RestoreOutputs, LeaveThePictureAndTheConvergenceAsTheyAre) {
  const Inputs in = inputs();
  const Outcome plain = restore(in, shape(), 1, false);
  const Outcome full = restore(in, shape(), threads(), true);
  EXPECT_EQ(full.restored, plain.restored);
  EXPECT_EQ(full.convergence, plain.convergence);
  EXPECT_EQ(restore(in, shape(), threads(), false).restored, plain.restored);
}

TEST_P(RestoreOutputs, SmoothingEachUnsmoothedBlockGivesTheRestoredBlock) {
  const Inputs in = inputs();
  const Outcome full = restore(in, shape(), threads(), true);
  ASSERT_EQ(full.unsmoothed.rows(), shape().H);
  ASSERT_EQ(full.unsmoothed.columns(), shape().W);
  const BlockGrid grid = blockGridOf(shape().H, shape().W);
  for (int bi = 0; bi < grid.rows; ++bi)
    for (int bj = 0; bj < grid.columns; ++bj) {
      Block block = test::blockOf(full.unsmoothed, 4 * bi, 4 * bj);
      if (shape().generations <= 0) {
        EXPECT_EQ(block, Block{}) << "block " << bi << ", " << bj;
      }
      smoothBlockRows(block);
      EXPECT_EQ(block, test::blockOf(full.restored, 4 * bi, 4 * bj)) << "block " << bi << ", " << bj;
    }
  // Pixels of no block stay 0, as in the restored picture.
  for (int i = 0; i < shape().H; ++i)
    for (int j = 4 * grid.columns; j < shape().W; ++j) EXPECT_EQ(full.unsmoothed.at(i, j), 0) << i << ", " << j;
}

TEST_P(RestoreOutputs, QualityIsTheBlocksOwnMeasuresAddedUp) {
  const Inputs in = inputs();
  const Outcome full = restore(in, shape(), threads(), true);
  const BlockGrid grid = blockGridOf(shape().H, shape().W);
  EXPECT_EQ(full.quality.pixels, 16 * grid.rows * grid.columns);
  EXPECT_EQ(full.quality.squaredErrors.size(), std::size_t(std::max<int>(shape().generations, 0)) + 1);
  EXPECT_EQ(full.quality, blockByBlock(in, shape()));
}

// After generation 0 row 0 is the same whatever the number of generations (the
// draws are the block's own, and the last sort leaves row 0 as a full sort
// would); with one generation it is also the best, what the unsmoothed picture
// holds. Summed here pixel by pixel, apart from the tally.
class RowZeroAfterTheFirstGeneration : public RestoreOutputs {};

TEST_P(RowZeroAfterTheFirstGeneration, IsTheOneGenerationRunsBest) {
  const Inputs in = inputs();
  const Outcome full = restore(in, shape(), threads(), true);
  Shape oneGeneration = shape();
  oneGeneration.generations = 1;
  const Outcome first = restore(in, oneGeneration, 1, true);
  const BlockGrid grid = blockGridOf(shape().H, shape().W);
  std::int64_t sum = 0;
  for (int i = 0; i < 4 * grid.rows; ++i)
    for (int j = 0; j < 4 * grid.columns; ++j) {
      const int d = int{first.unsmoothed.at(i, j)} - int{in.original.at(i, j)};
      sum += d * d;
    }
  ASSERT_GE(full.quality.squaredErrors.size(), 2u);
  EXPECT_EQ(full.quality.squaredErrors[1], sum);
  EXPECT_EQ(first.quality.squaredErrors[1], sum);
}

std::string nameOf(const ::testing::TestParamInfo<OutputsCase>& info) {
  return std::string(std::get<0>(info.param).name) + "_threads" + std::to_string(std::get<1>(info.param));
}

const Shape kDefaults{"Defaults", 28, 37, 3, 30};
const Shape kOneGeneration{"OneGeneration", 24, 40, 1, 9};
const Shape kFiveGenerations{"SevenMembersFiveGenerations", 20, 23, 5, 7};
const Shape kNoGeneration{"NoGeneration", 16, 18, 0, 5};
const Shape kNegativeGenerations{"NegativeGenerations", 12, 13, -2, 4};

INSTANTIATE_TEST_SUITE_P(Runs, RestoreOutputs,
                         ::testing::Combine(::testing::Values(kDefaults, kOneGeneration, kFiveGenerations,
                                                              kNoGeneration, kNegativeGenerations),
                                            ::testing::Values(1u, 2u, 7u)),
                         nameOf);

INSTANTIATE_TEST_SUITE_P(Runs, RowZeroAfterTheFirstGeneration,
                         ::testing::Combine(::testing::Values(kDefaults, kOneGeneration, kFiveGenerations),
                                            ::testing::Values(1u, 2u, 7u)),
                         nameOf);

// ---- The original's size ---------------------------------------------------------------

class StartCounter final : public RestoreProgress {
 public:
  void started(int) override { ++starts; }
  int starts = 0;
};

struct OriginalCase {
  const char* name;
  int rows, columns;  // 0: an empty picture
  bool measured;      // a record asked for
  std::optional<FailureKind> failure;
};

// 12 x 23: 3 rows of 5 blocks, 20 columns; the original's levels are the same
// function of the position whatever its size.
constexpr int16 kH = 12, kW = 23;

GrayImage originalOf(int rows, int columns) {
  if (rows == 0) return GrayImage{};
  return test::pictureOf(rows, columns, [](int i, int j) { return (31 * i + 7 * j) % 256; });
}

class OriginalSize : public ::testing::TestWithParam<OriginalCase> {};

TEST_P(OriginalSize, MustCoverTheGridAndIsCheckedBeforeTheRun) {
  const OriginalCase& c = GetParam();
  std::mt19937 engine(9);
  const Inputs in = randomInputs(kH, kW, engine);
  const GrayImage original = originalOf(c.rows, c.columns);
  QualityRecord quality{-1, {}};
  StartCounter progress;
  const RestoreRun run{6, kSeed, 3, nullptr, test::teamOf(3), nullptr, &original, c.measured ? &quality : nullptr};
  EXPECT_EQ(failureOf([&] {
              inicbloques(kH, kW, in.pixelRows, kUmbral, kWs, 2, in.zoomAveraged, in.zoomBilinear, run, progress);
            }),
            c.failure);
  if (c.failure) {
    EXPECT_EQ(progress.starts, 0) << "the run began";
    EXPECT_EQ(quality.pixels, -1) << "the record was written";
  } else if (c.measured) {
    // Only the grid's pixels are read.
    QualityRecord exact;
    const GrayImage gridOnly = originalOf(kH, 20);
    RestoreProgress quiet;
    inicbloques(kH, kW, in.pixelRows, kUmbral, kWs, 2, in.zoomAveraged, in.zoomBilinear,
                RestoreRun{6, kSeed, 1, nullptr, nullptr, nullptr, &gridOnly, &exact}, quiet);
    EXPECT_EQ(quality, exact);
    EXPECT_EQ(quality.pixels, 16 * 15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Originals, OriginalSize,
    ::testing::Values(OriginalCase{"ExactlyTheGrid", kH, 20, true, std::nullopt},
                      OriginalCase{"LargerThanThePicture", kH + 5, kW + 9, true, std::nullopt},
                      OriginalCase{"OneRowShort", kH - 1, 20, true, FailureKind::OutOfRange},
                      OriginalCase{"OneColumnShort", kH, 19, true, FailureKind::OutOfRange},
                      OriginalCase{"Empty", 0, 0, true, FailureKind::OutOfRange},
                      OriginalCase{"TooSmallButNoRecordAsked", 4, 4, false, std::nullopt}),
    CaseName());

TEST(RestoreOutputsOfAStoppedRun, AreLeftUntouched) {
  std::mt19937 engine(23);
  const Inputs in = randomInputs(28, 37, engine);
  struct StopAtOnce final : RestoreProgress {
    bool stopRequested() override { return true; }
  } progress;
  GrayImage unsmoothed = test::flatPicture(2, 3, 77);
  QualityRecord quality{-1, {5}};
  EXPECT_THROW(inicbloques(28, 37, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear,
                           RestoreRun{9, kSeed, 3, nullptr, test::teamOf(3), &unsmoothed, &in.original, &quality},
                           progress),
               RestorationStopped);
  EXPECT_EQ(unsmoothed, test::flatPicture(2, 3, 77));
  EXPECT_EQ(quality, (QualityRecord{-1, {5}}));
}

}  // namespace
}  // namespace zub::test
