// The blocks' best before the final smoothing written as its file while the
// restoration runs, following the rows as they become final: the bytes are
// those of the file written from the final array, for every alignment of the
// width, rows that take several pieces, and any number of threads; a stop
// leaves nothing beside the place.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "cli/gray_bmp_file.h"
#include "pipeline/frame_store.h"
#include "program_pool.h"
#include "restore/inicbloques.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Inputs {
  RowBytes pixelRows;
  GrayImage zoomAveraged, zoomBilinear;
};

Inputs inputsOf(int H, int W) {
  Inputs in{RowBytes(H, 3 * W), GrayImage::unfilled(H, W), GrayImage::unfilled(H, W)};
  for (int r = 0; r < H; ++r) {
    for (int x = 0; x < 3 * W; ++x) in.pixelRows.set(r, x, static_cast<std::uint8_t>((r * 29 + x * 13 + r * x) & 0xFF));
    for (int c = 0; c < W; ++c) {
      in.zoomAveraged.set(r, c, static_cast<std::uint8_t>((r * 7 + c * 3) & 0xFF));
      in.zoomBilinear.set(r, c, static_cast<std::uint8_t>((r * 5 + c * 11) & 0xFF));
    }
  }
  return in;
}

// Starts restoring once the file follows the rows (the restoration has
// begun by then), and stops after the given row of blocks, if any.
class Progress : public RestoreProgress {
 public:
  Progress(FinishedRows& finished, int stopAfter) : finished_(finished), stopAfter_(stopAfter) {}
  void started(int) override {
    while (!finished_.followed()) std::this_thread::yield();
  }
  void rowFinished(int row) override { last_ = row; }
  bool stopRequested() override { return stopAfter_ >= 0 && last_ >= stopAfter_; }

 private:
  FinishedRows& finished_;
  int stopAfter_;
  int last_ = -1;
};

// The file prepared while the restoration runs, on a thread of its own, and
// how it ended.
struct Writing {
  std::optional<PreparedWrite> prepared;
  std::exception_ptr error;
};

struct Restored {
  GrayImage unsmoothed;
  Writing writing;
  bool stopped = false;
};

Restored restoreWhileWriting(int16 H, int16 W, unsigned threads, int stopAfter, const fs::path& file) {
  const Inputs in = inputsOf(H, W);
  FinishedRows finished;
  Restored out;
  std::thread writer([&] {
    try {
      out.writing.prepared.emplace(cli::prepareGrayBmpFileFollowing(finished, file));
    } catch (...) {
      out.writing.error = std::current_exception();
    }
  });
  Progress progress(finished, stopAfter);
  RestoreRun run{40, 99, threads, nullptr, test::teamOf(threads)};
  run.unsmoothed = &out.unsmoothed;
  run.finishedRows = &finished;
  try {
    inicbloques(H, W, in.pixelRows, 0.8f, 1.3f, 2, in.zoomAveraged, in.zoomBilinear, run, progress);
  } catch (const RestorationStopped&) {
    out.stopped = true;
  }
  writer.join();
  return out;
}

struct FollowCase {
  std::string name;
  int16 H, W;
  unsigned threads;
};

class FollowingGrayBmpFile : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowingGrayBmpFile, IsTheFileOfTheFinalArray) {
  const FollowCase& c = GetParam();
  TempFolder folder;
  Restored run = restoreWhileWriting(c.H, c.W, c.threads, -1, folder / "siguiendo.bmp");
  ASSERT_FALSE(run.writing.error);
  ASSERT_TRUE(run.writing.prepared);
  commitPictureFile(*run.writing.prepared, folder / "siguiendo.bmp");
  PreparedWrite after = cli::prepareGrayBmpFile(run.unsmoothed, folder / "despues.bmp");
  commitPictureFile(after, folder / "despues.bmp");
  EXPECT_EQ(slurp(folder / "siguiendo.bmp"), slurp(folder / "despues.bmp"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"despues.bmp", "siguiendo.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    WidthsAndThreads, FollowingGrayBmpFile,
    ::testing::Values(FollowCase{"WidthFourKOneThread", 12, 16, 1}, FollowCase{"WidthFourKPlusOneTwoThreads", 12, 17, 2},
                      FollowCase{"WidthFourKPlusTwoFourThreads", 16, 18, 4},
                      FollowCase{"WidthFourKPlusThreeThreeThreads", 16, 19, 3},
                      // Rows of 12 000 and 12 003 bytes: several pieces, each waiting for its rows.
                      FollowCase{"ManyPiecesWidthFourKFourThreads", 48, 4000, 4},
                      FollowCase{"ManyPiecesWidthFourKPlusOneOneThread", 24, 4001, 1}),
    test::CaseName());

TEST(FollowingGrayBmpFileStop, AStoppedRestorationLeavesNothingBesideThePlace) {
  TempFolder folder;
  std::ofstream(folder / "siguiendo.bmp") << "anterior";
  Restored run = restoreWhileWriting(48, 4001, 2, 2, folder / "siguiendo.bmp");
  EXPECT_TRUE(run.stopped);
  EXPECT_FALSE(run.writing.prepared);
  ASSERT_TRUE(run.writing.error);
  EXPECT_THROW(std::rethrow_exception(run.writing.error), RowsNotFinished);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"siguiendo.bmp"});
  EXPECT_EQ(slurp(folder / "siguiendo.bmp"), "anterior");
}

TEST(FollowingGrayBmpFileStop, RowsThatNeverComeLeaveNothing) {
  TempFolder folder;
  FinishedRows finished;
  std::exception_ptr error;
  std::thread writer([&] {
    try {
      cli::prepareGrayBmpFileFollowing(finished, folder / "siguiendo.bmp");
    } catch (...) {
      error = std::current_exception();
    }
  });
  finished.close();
  writer.join();
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), RowsNotFinished);
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

}  // namespace
}  // namespace zub::test
