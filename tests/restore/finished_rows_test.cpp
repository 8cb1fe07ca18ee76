// The rows of the restored levels and of the blocks' best before the final
// smoothing, handed out while the restoration runs: readers following them
// from other threads read exactly the final arrays, for every alignment of
// the width and any number of threads; on a stop they are told no more rows
// will come, and the restoration waits until they are out of them; a reader
// that comes too late is shut out.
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

// Starts restoring only once the readers have their arrays' sizes (or have
// been told there are none), so that they follow from the first row.
class WaitsForTheReader : public RestoreProgress {
 public:
  explicit WaitsForTheReader(const std::atomic<int>& in, int readers = 1) : in_(in), readers_(readers) {}
  void started(int) override {
    while (in_.load() < readers_) std::this_thread::yield();
  }

 private:
  const std::atomic<int>& in_;
  int readers_;
};

Followed followFrom(FinishedRows& finished, int rowsAtATime, std::atomic<int>& in) {
  Followed out;
  bool counted = false;
  try {
    const FinishedRows::Shape shape = finished.follow();
    ++in;
    counted = true;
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
  if (!counted) ++in;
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

TEST_P(FollowingTheRows, ReadsTheFinalArrays) {
  const FollowCase& c = GetParam();
  std::mt19937 engine(static_cast<unsigned>(c.W * 31 + c.threads));
  const RestoreInputs in = randomRestoreInputs(c.H, c.W, engine);
  FinishedRows restoredRows, unsmoothedRows;
  const RowFollowers followers{{&restoredRows}, {&unsmoothedRows}};
  Followed restoredRead, unsmoothedRead;
  std::atomic<int> readersIn{0};
  std::thread restoredReader([&] { restoredRead = followFrom(restoredRows, c.rowsAtATime, readersIn); });
  std::thread unsmoothedReader([&] { unsmoothedRead = followFrom(unsmoothedRows, c.rowsAtATime + 1, readersIn); });
  GrayImage unsmoothed;
  WaitsForTheReader progress(readersIn, 2);
  RestoreRun run{40, 77, c.threads, nullptr, test::teamOf(c.threads)};
  run.unsmoothed = &unsmoothed;
  run.followers = &followers;
  const GrayImage restored =
      inicbloques(c.H, c.W, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear, run, progress);
  restoredReader.join();
  unsmoothedReader.join();
  for (const Followed* read : {&restoredRead, &unsmoothedRead}) {
    EXPECT_FALSE(read->notFinished);
    EXPECT_EQ(read->rows, c.H);
    EXPECT_EQ(read->columns, c.W);
  }
  EXPECT_TRUE(restoredRows.followed());
  EXPECT_TRUE(unsmoothedRows.followed());
  EXPECT_EQ(restoredRead.levels, bytesOf(restored));
  EXPECT_EQ(unsmoothedRead.levels, bytesOf(unsmoothed));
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
  StopsAfterRow(int row, const std::atomic<int>& in) : WaitsForTheReader(in), row_(row) {}
  void rowFinished(int row) override { last_ = row; }
  bool stopRequested() override { return last_ >= row_; }

 private:
  int row_;
  int last_ = -1;
};

TEST(FinishedRows, AStoppedRestorationTellsTheReaderNoMoreRowsWillCome) {
  std::mt19937 engine(5);
  const RestoreInputs in = randomRestoreInputs(24, 21, engine);
  FinishedRows finished;
  const RowFollowers followers{{}, {&finished}};
  Followed followed;
  std::atomic<int> readerIn{0};
  std::thread reader([&] { followed = followFrom(finished, 4, readerIn); });
  GrayImage unsmoothed;
  StopsAfterRow progress(1, readerIn);
  RestoreRun run{40, 77, 2, nullptr, test::teamOf(2)};
  run.unsmoothed = &unsmoothed;
  run.followers = &followers;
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
  const RestoreInputs in = randomRestoreInputs(8, 12, engine);
  FinishedRows finished;
  const RowFollowers followers{{&finished}, {}};
  GrayImage unsmoothed;
  RestoreProgress progress;
  RestoreRun run{40, 77, 1, nullptr, nullptr};
  run.unsmoothed = &unsmoothed;
  run.followers = &followers;
  inicbloques(8, 12, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear, run, progress);
  EXPECT_FALSE(finished.followed());
  EXPECT_THROW(finished.follow(), RowsNotFinished);
  EXPECT_EQ(unsmoothed.rows(), 8);
}

// A driver that keeps no unsmoothed array has no rows of it to hand out: its
// reader is told at once, and the restored levels' reader reads them all.
TEST(FinishedRows, ARunKeepingNoUnsmoothedArrayLetsItsReaderGo) {
  std::mt19937 engine(7);
  const RestoreInputs in = randomRestoreInputs(12, 14, engine);
  FinishedRows restoredRows, unsmoothedRows;
  const RowFollowers followers{{&restoredRows}, {&unsmoothedRows}};
  Followed restoredRead, unsmoothedRead;
  std::atomic<int> readersIn{0};
  std::thread restoredReader([&] { restoredRead = followFrom(restoredRows, 4, readersIn); });
  std::thread unsmoothedReader([&] { unsmoothedRead = followFrom(unsmoothedRows, 4, readersIn); });
  // Only the restored levels' reader is waited for: the other is let go
  // when the run starts.
  WaitsForTheReader progress(readersIn, 1);
  RestoreRun run{40, 77, 2, nullptr, test::teamOf(2)};
  run.followers = &followers;
  const GrayImage restored =
      inicbloques(12, 14, in.pixelRows, kUmbral, kWs, 3, in.zoomAveraged, in.zoomBilinear, run, progress);
  restoredReader.join();
  unsmoothedReader.join();
  EXPECT_TRUE(unsmoothedRead.notFinished);
  EXPECT_FALSE(unsmoothedRows.followed());
  EXPECT_FALSE(restoredRead.notFinished);
  EXPECT_EQ(restoredRead.levels, bytesOf(restored));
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
