// The magnitude map written as a BMP with no picture of it: the file is the
// bytes the map's picture would be saved as, for every alignment of its rows,
// for rows that take several pieces and pieces that take several bands, on
// one thread or a team; a failed write leaves nothing and says what saving the
// map's picture would have said.
#include "cli/difference_bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "../platform/file_size_limit.h"
#include "pipeline/difference_maps.h"
#include "pipeline/frame_store.h"
#include "platform/picture_file.h"
#include "program_pool.h"
#include "folder_files.h"
#include "temp_folder.h"
#include "transforms/failure.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;

// Every byte differs from its neighbours, the alignment bytes included, so
// that a map that copied any of them, or read a byte other than a pixel's
// first, would show it.
Picture scrambled(int width, int height, unsigned salt) {
  Picture p(width, height);
  for (int r = 0; r < height; ++r)
    for (int b = 0; b < p.stride(); ++b)
      p.row(r)[b] = static_cast<std::uint8_t>((r * 131u + b * 29u + salt * (r ^ b)) * 2654435761u >> 24);
  return p;
}

struct MapSize {
  std::string name;
  int width, height;
  unsigned threads;
};

class DifferenceBmpFile : public ::testing::TestWithParam<MapSize> {};

TEST_P(DifferenceBmpFile, IsTheFileOfTheMapsPicture) {
  const MapSize& c = GetParam();
  TempFolder folder;
  const Picture original = scrambled(c.width, c.height, 7), restored = scrambled(c.width, c.height, 101);
  ASSERT_FALSE(savePictureBmp(magnitudeMap(original, restored), folder / "mapa.bmp").has_value());
  PreparedWrite prepared = cli::prepareDifferenceBmpFile(original, restored, folder / "diferencia.bmp",
                                                         teamOf(c.threads));
  commitPictureFile(prepared, folder / "diferencia.bmp");
  EXPECT_EQ(fileBytes(folder / "diferencia.bmp"), fileBytes(folder / "mapa.bmp"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"diferencia.bmp", "mapa.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DifferenceBmpFile,
    ::testing::Values(MapSize{"OnePixel", 1, 1, 1}, MapSize{"SmallerThanABlock", 3, 3, 1},
                      MapSize{"WidthFourK", 8, 7, 1}, MapSize{"WidthFourKPlusOne", 9, 7, 1},
                      MapSize{"WidthFourKPlusTwo", 10, 9, 1}, MapSize{"WidthFourKPlusThree", 11, 13, 1},
                      MapSize{"WidthFourKPlusThreeOnATeam", 11, 13, 4},
                      // Rows of 12 003 and 12 004 bytes: ten or so to a piece, the last piece part-full.
                      MapSize{"ManyPiecesWidthFourKPlusOne", 4001, 61, 1}, MapSize{"ManyPiecesWidthFourK", 4000, 45, 1},
                      // Several bands of pieces, the last band and its last piece part-full.
                      MapSize{"ManyBandsWidthFourKPlusThree", 4003, 437, 1},
                      MapSize{"ManyBandsWidthFourKPlusTwoOnATeam", 4002, 437, 6},
                      // One row of 98 304 bytes to a piece, the widest there is.
                      MapSize{"WidestRows", 32767, 5, 3}),
    test::CaseName());

// Each failure says what saving the map's picture says, and leaves the folder
// as it was.
TEST(DifferenceBmpFileFailure, AMissingFolderFailsAsTheMapsSave) {
  TempFolder folder;
  const Picture original = scrambled(6, 5, 1), restored = scrambled(6, 5, 2);
  const fs::path file = folder / "no-hay" / "diferencia.bmp";
  EXPECT_EQ(saveFailureMessage([&] { cli::prepareDifferenceBmpFile(original, restored, file); }),
            saveFailureMessage([&] { preparePictureFile(magnitudeMap(original, restored), file); }));
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(DifferenceBmpFileFailure, AFullDiskFailsAsTheMapsSaveAndLeavesTheOldFile) {
  TempFolder folder;
  const Picture original = scrambled(301, 100, 1), restored = scrambled(301, 100, 2);
  std::ofstream(folder / "diferencia.bmp") << "anterior";
  std::string made, saved;
  {
    FileSizeLimit full(4096);
    made = saveFailureMessage([&] { cli::prepareDifferenceBmpFile(original, restored, folder / "diferencia.bmp"); });
    saved = saveFailureMessage([&] { preparePictureFile(magnitudeMap(original, restored), folder / "diferencia.bmp"); });
  }
  EXPECT_EQ(made, saved);
  EXPECT_EQ(fileBytes(folder / "diferencia.bmp"), "anterior");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"diferencia.bmp"});
}

TEST(DifferenceBmpFileFailure, DroppedWithoutACommitLeavesNothing) {
  TempFolder folder;
  const Picture original = scrambled(6, 5, 1), restored = scrambled(6, 5, 2);
  { PreparedWrite prepared = cli::prepareDifferenceBmpFile(original, restored, folder / "diferencia.bmp"); }
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(DifferenceBmpFileFailure, ReferencesOfDifferentSizesHaveNoMap) {
  TempFolder folder;
  EXPECT_THROW(cli::prepareDifferenceBmpFile(scrambled(6, 5, 1), scrambled(6, 6, 2), folder / "diferencia.bmp"),
               std::invalid_argument);
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

}  // namespace
}  // namespace zub::test
