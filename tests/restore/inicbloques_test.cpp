// The restoration driver: the block grid, blocks that are the genetic
// algorithm's own, progress reported in order on the calling thread, the same
// picture for any number of threads, and failures that stop it part way.
#include "restore/inicbloques.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "program_pool.h"
#include "restore/algoritmo_genetico.h"
#include "restore/block_grid.h"
#include "restore/reference/text_genetic_algorithm.h"
#include "restore_fixtures.h"
#include "transforms/gray_conversion.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Logs what the driver reports, and where it reports it; asks to stop once
// `stopAfter` rows are finished.
class RecordingProgress final : public RestoreProgress {
 public:
  std::vector<std::string> log;
  float value = -1;  // rows finished so far
  bool otherThread = false;
  int stopAfter = -1;

  void started(int rows) override {
    value = 0;
    note("start " + std::to_string(rows));
  }
  void rowFinished(int row) override {
    value += 1;
    note("row " + std::to_string(row));
  }
  void finished() override { note("finish"); }
  bool stopRequested() override { return static_cast<int>(value) == stopAfter; }

 private:
  void note(std::string entry) {
    otherThread = otherThread || std::this_thread::get_id() != caller_;
    log.push_back(std::move(entry));
  }
  std::thread::id caller_ = std::this_thread::get_id();
};

std::vector<std::string> expectedLog(int blockRows) {
  std::vector<std::string> log{"start " + std::to_string(blockRows)};
  for (int row = 0; row < blockRows; ++row) log.push_back("row " + std::to_string(row));
  log.push_back("finish");
  return log;
}

// Colour pixel bytes and the two seed pictures of an H x W restoration.
struct Parameters {
  float umbral = 1.0f, ws = 1.0f;
  int16 iterations = 3;
  int16 population = 30;
};

GrayImage restore(const RestoreInputs& in, int H, int W, std::uint64_t seed, unsigned threads,
                  RestoreProgress& progress, const Parameters& p = {}) {
  return inicbloques(static_cast<int16>(H), static_cast<int16>(W), in.pixelRows, p.umbral, p.ws, p.iterations,
                     in.zoomAveraged, in.zoomBilinear,
                     RestoreRun{p.population, seed, threads, nullptr, test::teamOf(threads)}, progress);
}

struct GridCase {
  const char* name;
  int H, W;
  int blockRows, blockColumns;
};

class BlockGridOf : public ::testing::TestWithParam<GridCase> {};

TEST_P(BlockGridOf, TilesWholeBlocksAndLeavesTheLastColumnsBlack) {
  const GridCase& c = GetParam();
  const BlockGrid grid = blockGridOf(static_cast<int16>(c.H), static_cast<int16>(c.W));
  EXPECT_EQ(grid.rows, c.blockRows);
  EXPECT_EQ(grid.columns, c.blockColumns);

  std::mt19937 engine(static_cast<unsigned>(c.H * 100 + c.W));
  const RestoreInputs in = randomRestoreInputs(c.H, c.W, engine);
  RecordingProgress progress;
  const std::uint64_t seed = 777;
  const GrayImage out = restore(in, c.H, c.W, seed, 1, progress);
  ASSERT_EQ(out.rows(), c.H);
  ASSERT_EQ(out.columns(), c.W);
  EXPECT_EQ(progress.log, expectedLog(c.blockRows));

  // Each block is exactly what its own run returns, smoothing included and no
  // filtering across block borders; whatever lies beyond the grid is 0.
  const GrayImage reference = GrayFromRowBytes(static_cast<int16>(c.H), static_cast<int16>(c.W), in.pixelRows);
  for (int bi = 0; bi < c.blockRows; ++bi)
    for (int bj = 0; bj < c.blockColumns; ++bj) {
      RandomSource random(seed);
      const Block block = AlgoritmoGenetico(static_cast<int16>(4 * bi), static_cast<int16>(4 * bj), static_cast<int16>(c.H),
                                            static_cast<int16>(c.W), reference, 1.0f, 1.0f, 3, in.zoomAveraged,
                                            in.zoomBilinear, 30, random);
      EXPECT_EQ(blockOf(out, 4 * bi, 4 * bj), block) << "block " << bi << ", " << bj;
    }
  for (int i = 0; i < c.H; ++i)
    for (int j = 4 * c.blockColumns; j < c.W; ++j) ASSERT_EQ(out.at(i, j), 0) << i << ", " << j;
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockGridOf,
                         ::testing::Values(GridCase{"EightByEight", 8, 8, 2, 2},
                                           GridCase{"ElevenWide", 8, 11, 2, 2},
                                           GridCase{"ThreeWide", 8, 3, 2, 0},
                                           GridCase{"OneBlock", 4, 4, 1, 1},
                                           GridCase{"ThirteenWide", 12, 13, 3, 3},
                                           GridCase{"OneWide", 4, 1, 1, 0}),
                         CaseName());

class ThreadCount : public ::testing::TestWithParam<unsigned> {};

TEST_P(ThreadCount, GivesTheOneThreadPictureAndReportsRowsInOrderOnTheCallingThread) {
  std::mt19937 engine(8);
  const RestoreInputs in = randomRestoreInputs(28, 37, engine);
  RecordingProgress alone;
  const GrayImage expected = restore(in, 28, 37, 4242, 1, alone);
  RecordingProgress progress;
  EXPECT_EQ(restore(in, 28, 37, 4242, GetParam(), progress), expected);
  EXPECT_EQ(progress.log, expectedLog(7));
  EXPECT_FALSE(progress.otherThread);
  RecordingProgress other;
  EXPECT_NE(restore(in, 28, 37, 4243, GetParam(), other), expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadCount, ::testing::Values(0u, 1u, 2u, 7u, 64u),
                         [](const auto& p) { return "threads" + std::to_string(p.param); });

class FailurePart : public ::testing::TestWithParam<unsigned> {};

// The bilinear seed reaches only the first two rows of blocks: the third row
// fails, the two before it are still reported, and nothing after it.
TEST_P(FailurePart, StopsAtTheFirstFailingRowOfBlocks) {
  std::mt19937 engine(10);
  RestoreInputs in = randomRestoreInputs(24, 16, engine);
  in.zoomBilinear = randomPicture(8, 16, engine);
  RecordingProgress progress;
  EXPECT_EQ(failureOf([&] { restore(in, 24, 16, 1, GetParam(), progress); }), FailureKind::BadSeed);
  std::vector<std::string> expected = expectedLog(6);
  expected.resize(1 + 2);
  EXPECT_EQ(progress.log, expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, FailurePart, ::testing::Values(1u, 2u, 7u),
                         [](const auto& p) { return "threads" + std::to_string(p.param); });

class StopPart : public ::testing::TestWithParam<unsigned> {};

// A stop asked for after row k ends the run there: rows 0..k-1 are reported,
// nothing after them, and the run does not finish.
TEST_P(StopPart, EndsAfterTheRowInProgress) {
  std::mt19937 engine(11);
  const RestoreInputs in = randomRestoreInputs(40, 16, engine);
  for (int k : {1, 4, 10}) {
    RecordingProgress progress;
    progress.stopAfter = k;
    int finished = -1;
    try {
      restore(in, 40, 16, 3, GetParam(), progress);
    } catch (const RestorationStopped& stopped) {
      finished = stopped.rowsFinished();
    }
    EXPECT_EQ(finished, k);
    std::vector<std::string> expected = expectedLog(10);
    expected.resize(1 + static_cast<std::size_t>(k));
    EXPECT_EQ(progress.log, expected) << "stop after " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, StopPart, ::testing::Values(1u, 3u, 16u),
                         [](const auto& p) { return "threads" + std::to_string(p.param); });

TEST(Inicbloques, FailsBeforeAnyProgressOnRowsTooShortForTheWidth) {
  std::mt19937 engine(12);
  RestoreInputs in = randomRestoreInputs(8, 8, engine);
  RecordingProgress progress;
  EXPECT_EQ(failureOf([&] { restore(in, 8, 9, 1, 1, progress); }), FailureKind::OutOfRange);
  EXPECT_TRUE(progress.log.empty());
}

// Column counts are 16-bit and the gray conversion addresses bytes 3j + 2 in
// 16 bits: 10922 columns are the widest picture that can be restored.
TEST(Inicbloques, WidestAndTallestPicturesComplete) {
  std::mt19937 engine(13);
  const Parameters quick{1.0f, 1.0f, 1, 4};
  {
    const RestoreInputs in = randomRestoreInputs(4, 10922, engine);
    RecordingProgress progress;
    const GrayImage out = restore(in, 4, 10922, 5, 2, progress, quick);
    const GrayImage reference = GrayFromRowBytes(4, 10922, in.pixelRows);
    RandomSource random(5);
    EXPECT_EQ(blockOf(out, 0, 10916),
              AlgoritmoGenetico(0, 10916, 4, 10922, reference, 1.0f, 1.0f, 1, in.zoomAveraged, in.zoomBilinear, 4, random));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(out.at(i, 10920), 0);
      EXPECT_EQ(out.at(i, 10921), 0);
    }
    RecordingProgress wider;
    const RestoreInputs tooWide = randomRestoreInputs(4, 10923, engine);
    EXPECT_EQ(failureOf([&] { restore(tooWide, 4, 10923, 5, 2, wider, quick); }), FailureKind::Overflow);
  }
  {
    const RestoreInputs in = randomRestoreInputs(32764, 4, engine);
    RecordingProgress progress;
    restore(in, 32764, 4, 5, 2, progress, quick);
    EXPECT_EQ(progress.value, 8191.0f);
  }
}

// A high-contrast picture with a large Ws: best fitnesses far past 32767, and
// the restoration completes with the text form's blocks.
TEST(Inicbloques, HighContrastWithLargeWsCompletes) {
  const GrayImage board = checkerboard(16, 16);
  RestoreInputs in{RowBytes(16, 48), board, board};
  for (int r = 0; r < 16; ++r)
    for (int x = 0; x < 48; ++x) in.pixelRows.set(r, x, board.at(r, x / 3));
  RecordingProgress progress;
  const Parameters strong{1.9f, 1.9f, 3, 30};
  const GrayImage out = restore(in, 16, 16, 99, 2, progress, strong);
  for (int a = 0; a < 16; a += 4)
    for (int b = 0; b < 16; b += 4) {
      RandomSource random(99);
      EXPECT_EQ(blockOf(out, a, b),
                AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), 16, 16, board, 1.9f, 1.9f, 3,
                                       board, board, 30, random));
    }
}

}  // namespace
}  // namespace zub::test
