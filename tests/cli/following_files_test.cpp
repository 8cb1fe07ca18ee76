// The three files written while the restoration runs, following its rows as
// they become final: the restored picture (the expanded picture with the
// levels written back), the magnitude map against the original, and the
// blocks' best before the final smoothing. Their bytes are those of the files
// written from the final pictures, for every alignment of the width and the
// height, rows that take several pieces, and any number of threads; a stop
// leaves nothing beside the places.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "cli/difference_bmp_file.h"
#include "cli/gray_bmp_file.h"
#include "cli/restored_bmp_file.h"
#include "pipeline/frame_store.h"
#include "program_pool.h"
#include "restore/inicbloques.h"
#include "pipeline/difference_maps.h"
#include "folder_files.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;

// The pictures of width x height the run would have: the expanded one it
// restores and the original in gray; the restoration's own inputs, over the
// working area of the expanded picture.
struct Inputs {
  Picture expanded, original;
  int16 rows = 0, columns = 0;
  RowBytes pixelRows;
  GrayImage zoomAveraged, zoomBilinear;
};

Picture patterned(std::int32_t width, std::int32_t height, int seed) {
  Picture picture(width, height);
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < 3 * width; ++x) picture.row(r)[x] = static_cast<std::uint8_t>((r * seed + x * 13 + r * x) & 0xFF);
  return picture;
}

Inputs inputsOf(std::int32_t width, std::int32_t height) {
  Inputs in{patterned(width, height, 29), patterned(width, height, 17), 0, 0, RowBytes(0, 0), {}, {}};
  const WorkingArea area = workingAreaOf(in.expanded);
  in.rows = static_cast<int16>(area.rows);
  in.columns = static_cast<int16>(area.pixelWidth);
  in.pixelRows = RowBytes(in.rows, 3 * in.columns);
  in.zoomAveraged = GrayImage::unfilled(in.rows, in.columns);
  in.zoomBilinear = GrayImage::unfilled(in.rows, in.columns);
  for (int r = 0; r < in.rows; ++r) {
    for (int x = 0; x < 3 * in.columns; ++x) in.pixelRows.set(r, x, in.expanded.row(r)[x]);
    for (int c = 0; c < in.columns; ++c) {
      in.zoomAveraged.set(r, c, static_cast<std::uint8_t>((r * 7 + c * 3) & 0xFF));
      in.zoomBilinear.set(r, c, static_cast<std::uint8_t>((r * 5 + c * 11) & 0xFF));
    }
  }
  return in;
}

// The restored picture as the restoration leaves it in its frame: the
// expanded picture with each level in the three bytes of its pixel.
Picture writtenBack(const Picture& expanded, const GrayImage& levels) {
  Picture picture = expanded;
  for (int r = 0; r < levels.rows(); ++r)
    for (int c = 0; c < levels.columns(); ++c)
      for (int k = 0; k < 3; ++k) picture.row(r)[3 * c + k] = levels.at(r, c);
  return picture;
}

// Starts restoring once the three files follow the rows (the restoration
// has begun by then), and stops after the given row of blocks, if any.
class Progress : public RestoreProgress {
 public:
  Progress(std::vector<FinishedRows*> followed, int stopAfter) : followed_(std::move(followed)), stopAfter_(stopAfter) {}
  void started(int) override {
    for (FinishedRows* rows : followed_)
      while (!rows->followed()) std::this_thread::yield();
  }
  void rowFinished(int row) override { last_ = row; }
  bool stopRequested() override { return stopAfter_ >= 0 && last_ >= stopAfter_; }

 private:
  std::vector<FinishedRows*> followed_;
  int stopAfter_;
  int last_ = -1;
};

// A file prepared while the restoration runs, on a thread of its own, and
// how it ended.
struct Writing {
  std::optional<PreparedWrite> prepared;
  std::exception_ptr error;
};

enum FileKind { RestoredFile, MapFile, UnsmoothedFile };
const char* const fileNames[] = {"genetico.bmp", "diferencia.bmp", "sin_suavizar.bmp"};

struct Restored {
  GrayImage levels, unsmoothed;
  std::array<Writing, 3> writings;
  bool stopped = false;
};

template <class Prepare>
std::thread writing(Writing& into, Prepare prepare) {
  return std::thread([&into, prepare] {
    try {
      into.prepared.emplace(prepare());
    } catch (...) {
      into.error = std::current_exception();
    }
  });
}

Restored restoreWhileWriting(const Inputs& in, unsigned threads, int stopAfter, const fs::path& folder) {
  std::array<FinishedRows, 3> rows;
  const RowFollowers followers{{&rows[RestoredFile], &rows[MapFile]}, {&rows[UnsmoothedFile]}};
  Restored out;
  const auto expanded = std::make_shared<const Picture>(in.expanded);
  const auto original = std::make_shared<const Picture>(in.original);
  std::vector<std::thread> writers;
  writers.push_back(writing(out.writings[RestoredFile], [&, expanded] {
    return cli::prepareRestoredBmpFileFollowing(rows[RestoredFile], expanded, folder / fileNames[RestoredFile]);
  }));
  writers.push_back(writing(out.writings[MapFile], [&, original] {
    return cli::prepareDifferenceBmpFileFollowing(rows[MapFile], original, folder / fileNames[MapFile]);
  }));
  writers.push_back(writing(out.writings[UnsmoothedFile], [&] {
    return cli::prepareGrayBmpFileFollowing(rows[UnsmoothedFile], folder / fileNames[UnsmoothedFile]);
  }));
  Progress progress({&rows[0], &rows[1], &rows[2]}, stopAfter);
  RestoreRun run{40, 99, threads, nullptr, test::teamOf(threads)};
  run.unsmoothed = &out.unsmoothed;
  run.followers = &followers;
  try {
    out.levels = inicbloques(in.rows, in.columns, in.pixelRows, 0.8f, 1.3f, 2, in.zoomAveraged, in.zoomBilinear,
                             run, progress);
  } catch (const RestorationStopped&) {
    out.stopped = true;
  }
  for (std::thread& writer : writers) writer.join();
  return out;
}

struct FollowCase {
  std::string name;
  std::int32_t width, height;
  unsigned threads;
};

class FollowingFiles : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowingFiles, AreTheFilesOfTheFinalPictures) {
  const FollowCase& c = GetParam();
  TempFolder folder;
  const Inputs in = inputsOf(c.width, c.height);
  Restored run = restoreWhileWriting(in, c.threads, -1, folder.path());
  ASSERT_FALSE(run.stopped);
  for (int kind : {RestoredFile, MapFile, UnsmoothedFile}) {
    ASSERT_FALSE(run.writings[kind].error) << fileNames[kind];
    ASSERT_TRUE(run.writings[kind].prepared);
    commitPictureFile(*run.writings[kind].prepared, folder / fileNames[kind]);
  }
  const Picture restored = writtenBack(in.expanded, run.levels);
  PreparedWrite restoredAfter = preparePictureFile(restored, folder / "genetico_despues.bmp");
  commitPictureFile(restoredAfter, folder / "genetico_despues.bmp");
  PreparedWrite mapAfter = cli::prepareDifferenceBmpFile(in.original, restored, folder / "diferencia_despues.bmp");
  commitPictureFile(mapAfter, folder / "diferencia_despues.bmp");
  PreparedWrite unsmoothedAfter = cli::prepareGrayBmpFile(run.unsmoothed, folder / "sin_suavizar_despues.bmp");
  commitPictureFile(unsmoothedAfter, folder / "sin_suavizar_despues.bmp");
  EXPECT_EQ(fileBytes(folder / "genetico.bmp"), fileBytes(folder / "genetico_despues.bmp"));
  EXPECT_EQ(fileBytes(folder / "diferencia.bmp"), fileBytes(folder / "diferencia_despues.bmp"));
  EXPECT_EQ(fileBytes(folder / "sin_suavizar.bmp"), fileBytes(folder / "sin_suavizar_despues.bmp"));
  EXPECT_EQ(namesIn(folder.path()).size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    WidthsHeightsAndThreads, FollowingFiles,
    ::testing::Values(FollowCase{"WidthFourKOneThread", 16, 12, 1}, FollowCase{"WidthFourKPlusOneTwoThreads", 17, 13, 2},
                      FollowCase{"WidthFourKPlusTwoFourThreads", 18, 18, 4},
                      FollowCase{"WidthFourKPlusThreeThreeThreads", 19, 15, 3},
                      // Rows of 12 000 and 12 004 bytes: several pieces, each waiting for its rows.
                      FollowCase{"ManyPiecesWidthFourKFourThreads", 4000, 48, 4},
                      FollowCase{"ManyPiecesWidthFourKPlusOneOneThread", 4001, 27, 1},
                      FollowCase{"ManyPiecesWidthFourKPlusThreeTwoThreads", 4003, 26, 2},
                      // Ten rows to a piece: the last piece holds only the rows below the grid.
                      FollowCase{"LastPieceBelowTheGridOneRow", 4001, 41, 2},
                      FollowCase{"LastPieceBelowTheGridTwoRows", 4000, 22, 3}),
    test::CaseName());

TEST(FollowingFilesStop, AStoppedRestorationLeavesNothingBesideThePlaces) {
  TempFolder folder;
  for (const char* name : fileNames) std::ofstream(folder / name) << "anterior";
  Restored run = restoreWhileWriting(inputsOf(4001, 50), 2, 2, folder.path());
  EXPECT_TRUE(run.stopped);
  for (const Writing& file : run.writings) {
    EXPECT_FALSE(file.prepared);
    ASSERT_TRUE(file.error);
    EXPECT_THROW(std::rethrow_exception(file.error), RowsNotFinished);
  }
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"diferencia.bmp", "genetico.bmp", "sin_suavizar.bmp"}));
  for (const char* name : fileNames) EXPECT_EQ(fileBytes(folder / name), "anterior");
}

TEST(FollowingFilesStop, RowsThatNeverComeLeaveNothing) {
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
