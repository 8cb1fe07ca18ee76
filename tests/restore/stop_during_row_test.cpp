// A stop asked for while a row of blocks is being restored: the calling thread
// is asked at short intervals, the blocks in progress give up between
// generations, and the run ends as a stop between rows ends. A run that asks
// but is never stopped restores the same picture as one that does not ask.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "case_name.h"
#include "program_pool.h"
#include "restore/inicbloques.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using test::PrintTo;

// Asks for a stop from `after` on, counted from the start of the run; notes
// whether every question came on the calling thread and what was reported.
class StopAfterTime final : public RestoreProgress {
 public:
  explicit StopAfterTime(std::chrono::milliseconds after) : after_(after) {}
  int rowsReported = 0;
  int questionsDuringRows = 0;
  bool otherThread = false;
  bool finishedCalled = false;

  void started(int) override { start_ = std::chrono::steady_clock::now(); }
  void rowFinished(int) override { ++rowsReported; }
  void finished() override { finishedCalled = true; }
  bool asksDuringRows() const override { return true; }
  bool stopRequestedDuringRow() override {
    ++questionsDuringRows;
    otherThread = otherThread || std::this_thread::get_id() != caller_;
    return after_.count() >= 0 && std::chrono::steady_clock::now() - start_ >= after_;
  }

 private:
  std::chrono::milliseconds after_;
  std::chrono::steady_clock::time_point start_;
  std::thread::id caller_ = std::this_thread::get_id();
};

GrayImage levels(int rows, int columns, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> level(0, 255);
  return pictureOf(rows, columns, [&](int, int) { return level(engine); });
}

struct LongRowCase {
  const char* name;
  int columns;  // one row of blocks, 4 high
  unsigned threads;
};

class StopDuringRow : public ::testing::TestWithParam<LongRowCase> {};

// The largest population and number of generations the fields accept: one
// row of blocks would take hours.
TEST_P(StopDuringRow, TheLargestSearchEndsSoonAfterTheStop) {
  const LongRowCase& c = GetParam();
  const GrayImage reference = levels(4, c.columns, 1);
  const GrayImage seedB = levels(4, c.columns, 2), seedC = levels(4, c.columns, 3);
  StopAfterTime progress(100ms);
  const RestoreRun run{32767, 7, c.threads, nullptr, teamOf(c.threads)};
  try {
    (void)inicbloques(4, static_cast<int16>(c.columns), reference, 1.0f, 1.0f, 32767, seedB, seedC, run,
                      progress);
    FAIL() << "the run was not stopped";
  } catch (const RestorationStopped& stopped) {
    EXPECT_EQ(stopped.rowsFinished(), 0);
  }
  EXPECT_EQ(progress.rowsReported, 0);
  EXPECT_FALSE(progress.finishedCalled);
  EXPECT_GE(progress.questionsDuringRows, 1);
  EXPECT_FALSE(progress.otherThread) << "asked on the calling thread only";
}

INSTANTIATE_TEST_SUITE_P(Threads, StopDuringRow,
                         ::testing::Values(LongRowCase{"OneBlockOneThread", 4, 1},
                                           LongRowCase{"EightBlocksOneThread", 32, 1},
                                           LongRowCase{"EightBlocksFourThreads", 32, 4},
                                           LongRowCase{"TwoPartsFourThreads", 160, 4}),
                         test::CaseName());

struct SameBytesCase {
  const char* name;
  int rows, columns;
  unsigned threads;
};

class AskingRun : public ::testing::TestWithParam<SameBytesCase> {};

// Asked all along but never stopped: the picture of a run that is not asked.
TEST_P(AskingRun, RestoresTheSamePictureAsOneThatIsNotAsked) {
  const SameBytesCase& c = GetParam();
  const auto rows = static_cast<int16>(c.rows), columns = static_cast<int16>(c.columns);
  const GrayImage reference = levels(c.rows, c.columns, 4);
  const GrayImage seedB = levels(c.rows, c.columns, 5), seedC = levels(c.rows, c.columns, 6);
  const RestoreRun run{60, 11, c.threads, nullptr, teamOf(c.threads)};
  RestoreProgress silent;
  const GrayImage expected = inicbloques(rows, columns, reference, 2.0f, 1.5f, 100, seedB, seedC, run, silent);
  StopAfterTime asking(-1ms);
  const GrayImage asked = inicbloques(rows, columns, reference, 2.0f, 1.5f, 100, seedB, seedC, run, asking);
  EXPECT_TRUE(asked == expected);
  EXPECT_TRUE(asking.finishedCalled);
  EXPECT_EQ(asking.rowsReported, c.rows / 4);
}

INSTANTIATE_TEST_SUITE_P(Threads, AskingRun,
                         ::testing::Values(SameBytesCase{"OneThread", 40, 36, 1},
                                           SameBytesCase{"FourThreads", 40, 36, 4},
                                           SameBytesCase{"RowsOfTwoPartsOnThreeThreads", 8, 200, 3}),
                         test::CaseName());

}  // namespace
}  // namespace zub::test
