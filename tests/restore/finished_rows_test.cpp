// The rows of the blocks' best before the final smoothing, handed out while
// the restoration runs: a reader following them from another thread reads
// exactly the final array, for every alignment of the width and any number of
// threads; on a stop it is told no more rows will come, and the restoration
// waits until it is out of them; a reader that comes too late is shut out.
#include "restore/finished_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "program_pool.h"
#include "restore/inicbloques.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

constexpr float kUmbral = 0.8f, kWs = 1.3f;

struct Inputs {
  RowBytes pixelRows;
  GrayImage zoomAveraged, zoomBilinear;
};

Inputs randomInputs(int H, int W, std::mt19937& engine) {
  Inputs in{RowBytes(H, 3 * W), test::randomPicture(H, W, engine), test::randomPicture(H, W, engine)};
  std::uniform_int_distribution<int> byte(0, 255);
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < 3 * W; ++x) in.pixelRows.set(r, x, static_cast<std::uint8_t>(byte(engine)));
  return in;
}

// What a reader took of the rows, a few at a time, and how it ended.
struct Followed {
  std::vector<std::uint8_t> levels;
  int rows = 0, columns = 0;
  bool notFinished = false;
};

std::vector<std::uint8_t> bytesOf(const GrayImage& levels) {
  std::vector<std::uint8_t> bytes;
  for (int r = 0; r < levels.rows(); ++r) bytes.insert(bytes.end(), levels.row(r), levels.row(r) + levels.columns());
  return bytes;
}

// Starts restoring only once the reader has the array's size, so that it
// follows from the first row.
class WaitsForTheReader : public RestoreProgress {
 public:
  explicit WaitsForTheReader(const std::atomic<bool>& in) : in_(in) {}
  void started(int) override {
    while (!in_.load()) std::this_thread::yield();
  }

 private:
  const std::atomic<bool>& in_;
};

Followed followFrom(FinishedRows& finished, int rowsAtATime, std::atomic<bool>& in) {
  Followed out;
  try {
    const FinishedRows::Shape shape = finished.follow();
    in = true;
    out.rows = shape.rows;
    out.columns = shape.columns;
    for (int first = 0; first < shape.rows; first += rowsAtATime) {
      const int end = std::min(first + rowsAtATime, shape.rows);
      const GrayImage& levels = finished.read(end);
      for (int r = first; r < end; ++r) out.levels.insert(out.levels.end(), levels.row(r), levels.row(r) + shape.columns);
      finished.done();
    }
  } catch (const RowsNotFinished&) {
    out.notFinished = true;
  }
  in = true;
  finished.leave();
  return out;
}

struct FollowCase {
  std::string name;
  int16 H, W;
  unsigned threads;
  int rowsAtATime;
};

class FollowingTheRows : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowingTheRows, ReadsTheFinalArray) {
  const FollowCase& c = GetParam();
  std::mt19937 engine(static_cast<unsigned>(c.W * 31 + c.threads));
  const Inputs in = randomInputs(c.H, c.W, engine);
  FinishedRows finished;
  Followed followed;
  std::atomic<bool> readerIn{false};
  std::thread reader([&] { followed = followFrom(finished, c.rowsAtATime, readerIn); });
  GrayImage unsmoothed;
  WaitsForTheReader progress(readerIn);
  RestoreRun run{40, 77, c.threads, nullptr, test::teamOf(c.threads)};
  run.unsmoothed = &unsmoothed;
  run.finishedRows = &finished;
  inicbloques(c.H, c.W, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear, run, progress);
  reader.join();
  EXPECT_FALSE(followed.notFinished);
  EXPECT_TRUE(finished.followed());
  EXPECT_EQ(followed.rows, c.H);
  EXPECT_EQ(followed.columns, c.W);
  EXPECT_EQ(followed.levels, bytesOf(unsmoothed));
}

INSTANTIATE_TEST_SUITE_P(
    WidthsAndThreads, FollowingTheRows,
    ::testing::Values(FollowCase{"Width4kOneThread", 12, 16, 1, 3}, FollowCase{"Width4kPlus1TwoThreads", 12, 17, 2, 5},
                      FollowCase{"Width4kPlus2FourThreads", 16, 18, 4, 1},
                      FollowCase{"Width4kPlus3FourThreads", 16, 19, 4, 7},
                      FollowCase{"ManyRowsOfBlocksAllAtOnce", 40, 141, 4, 40},
                      FollowCase{"ManyRowsOfBlocksTwoAtATime", 40, 139, 3, 2}),
    test::CaseName());

// Stops after the given row of blocks.
class StopsAfterRow : public WaitsForTheReader {
 public:
  StopsAfterRow(int row, const std::atomic<bool>& in) : WaitsForTheReader(in), row_(row) {}
  void rowFinished(int row) override { last_ = row; }
  bool stopRequested() override { return last_ >= row_; }

 private:
  int row_;
  int last_ = -1;
};

TEST(FinishedRows, AStoppedRestorationTellsTheReaderNoMoreRowsWillCome) {
  std::mt19937 engine(5);
  const Inputs in = randomInputs(24, 21, engine);
  FinishedRows finished;
  Followed followed;
  std::atomic<bool> readerIn{false};
  std::thread reader([&] { followed = followFrom(finished, 4, readerIn); });
  GrayImage unsmoothed;
  StopsAfterRow progress(1, readerIn);
  RestoreRun run{40, 77, 2, nullptr, test::teamOf(2)};
  run.unsmoothed = &unsmoothed;
  run.finishedRows = &finished;
  EXPECT_THROW(inicbloques(24, 21, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear, run, progress),
               RestorationStopped);
  reader.join();
  EXPECT_TRUE(followed.notFinished);
  // The rows of the two rows of blocks reported, at most, were read.
  EXPECT_LE(followed.levels.size(), std::size_t{8 * 21});
  EXPECT_TRUE(unsmoothed.empty());
}

TEST(FinishedRows, AReaderThatComesAfterTheEndIsShutOut) {
  std::mt19937 engine(6);
  const Inputs in = randomInputs(8, 12, engine);
  FinishedRows finished;
  GrayImage unsmoothed;
  RestoreProgress progress;
  RestoreRun run{40, 77, 1, nullptr, nullptr};
  run.unsmoothed = &unsmoothed;
  run.finishedRows = &finished;
  inicbloques(8, 12, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear, run, progress);
  EXPECT_FALSE(finished.followed());
  EXPECT_THROW(finished.follow(), RowsNotFinished);
  EXPECT_EQ(unsmoothed.rows(), 8);
}

TEST(FinishedRows, ClosedBeforeAnyRestorationTheReaderIsLetGo) {
  FinishedRows finished;
  std::exception_ptr thrown;
  std::thread reader([&] {
    try {
      finished.follow();
    } catch (...) {
      thrown = std::current_exception();
    }
  });
  finished.close();
  reader.join();
  ASSERT_TRUE(thrown);
  EXPECT_THROW(std::rethrow_exception(thrown), RowsNotFinished);
  EXPECT_FALSE(finished.followed());
}

}  // namespace
}  // namespace zub::test
