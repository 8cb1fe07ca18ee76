// A gray array written as a BMP with no picture of it: the file is the bytes
// the picture of the levels would be saved as, for every alignment of its
// rows and for rows that take several pieces; a failed write leaves nothing,
// and says what saving the picture would have said.
#include "cli/gray_bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "cli/gray_picture.h"
#include "../platform/file_size_limit.h"
#include "pipeline/frame_store.h"
#include "platform/picture_file.h"
#include "folder_files.h"
#include "temp_folder.h"
#include "transforms/failure.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;

GrayImage levelsOf(int rows, int columns) {
  GrayImage levels = GrayImage::unfilled(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) levels.set(r, c, static_cast<std::uint8_t>((r * 37 + c * 11 + r * c) & 0xFF));
  return levels;
}

struct GraySize {
  std::string name;
  int rows, columns;
};

class GrayBmpFile : public ::testing::TestWithParam<GraySize> {};

TEST_P(GrayBmpFile, IsTheFileOfThePictureOfTheLevels) {
  const GraySize& c = GetParam();
  TempFolder folder;
  const GrayImage levels = levelsOf(c.rows, c.columns);
  ASSERT_FALSE(savePictureBmp(cli::grayPicture(levels, nullptr), folder / "imagen.bmp").has_value());
  PreparedWrite prepared = cli::prepareGrayBmpFile(levels, folder / "niveles.bmp");
  commitPictureFile(prepared, folder / "niveles.bmp");
  EXPECT_EQ(fileBytes(folder / "niveles.bmp"), fileBytes(folder / "imagen.bmp"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"imagen.bmp", "niveles.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GrayBmpFile,
    ::testing::Values(GraySize{"OnePixel", 1, 1}, GraySize{"WidthFourK", 7, 8}, GraySize{"WidthFourKPlusOne", 7, 9},
                      GraySize{"WidthFourKPlusTwo", 7, 10}, GraySize{"WidthFourKPlusThree", 7, 11},
                      // Rows of 12 003 and 12 004 bytes: ten or so to a piece, the last piece part-full.
                      GraySize{"ManyPiecesWidthFourKPlusOne", 61, 4001}, GraySize{"ManyPiecesWidthFourK", 45, 4000},
                      // One row of 98 304 bytes to a piece, the widest there is.
                      GraySize{"WidestRows", 3, 32767}),
    test::CaseName());

// Each failure says what saving the picture of the levels says, and leaves
// the folder as it was.
TEST(GrayBmpFileFailure, AMissingFolderFailsAsThePicturesSave) {
  TempFolder folder;
  const GrayImage levels = levelsOf(5, 6);
  const fs::path file = folder / "no-hay" / "niveles.bmp";
  EXPECT_EQ(saveFailureMessage([&] { cli::prepareGrayBmpFile(levels, file); }),
            saveFailureMessage([&] { preparePictureFile(cli::grayPicture(levels, nullptr), file); }));
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(GrayBmpFileFailure, AFullDiskFailsAsThePicturesSaveAndLeavesTheOldFile) {
  TempFolder folder;
  const GrayImage levels = levelsOf(100, 301);
  std::ofstream(folder / "niveles.bmp") << "anterior";
  std::string made, saved;
  {
    FileSizeLimit full(4096);
    made = saveFailureMessage([&] { cli::prepareGrayBmpFile(levels, folder / "niveles.bmp"); });
    saved = saveFailureMessage([&] { preparePictureFile(cli::grayPicture(levels, nullptr), folder / "niveles.bmp"); });
  }
  EXPECT_EQ(made, saved);
  EXPECT_EQ(fileBytes(folder / "niveles.bmp"), "anterior");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"niveles.bmp"});
}

TEST(GrayBmpFileFailure, AFolderInTheWayFailsAtTheCommitAndLeavesNothing) {
  TempFolder folder;
  fs::create_directories(folder / "niveles.bmp" / "dentro");
  PreparedWrite prepared = cli::prepareGrayBmpFile(levelsOf(5, 6), folder / "niveles.bmp");
  EXPECT_THROW(commitPictureFile(prepared, folder / "niveles.bmp"), ImageFailure);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"niveles.bmp"});
  EXPECT_TRUE(fs::is_directory(folder / "niveles.bmp" / "dentro"));
}

TEST(GrayBmpFileFailure, DroppedWithoutACommitLeavesNothing) {
  TempFolder folder;
  { PreparedWrite prepared = cli::prepareGrayBmpFile(levelsOf(5, 6), folder / "niveles.bmp"); }
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(GrayBmpFileFailure, AnEmptyArrayHasNoPicture) {
  TempFolder folder;
  EXPECT_THROW(cli::prepareGrayBmpFile(GrayImage(), folder / "niveles.bmp"), ImageFailure);
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

}  // namespace
}  // namespace zub::test
