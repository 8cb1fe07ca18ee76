// The files the tool writes: the list the tool keeps is what a whole run
// leaves in DIR, --help gives each of them its line, and the pictures of the
// run's own that no frame shows (the two zooms and the unsmoothed restoration)
// are 24-bit, gray, and the levels a dispatcher keeps for the same run.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "case_name.h"
#include "cli/gray_picture.h"
#include "cli/options.h"
#include "cli/run_files.h"
#include "cli/run_stages.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "program_pool.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

constexpr int kWidth = 43, kHeight = 30, kRows = 28, kColumns = 43;

cli::Options runOptions(const TempFolder& folder) {
  cli::Options options;
  options.picture = folder / "entrada.bmp";
  options.outputFolder = folder / "etapas";
  options.seed = 31;
  options.threads = 3;
  options.iteraciones = "2";
  options.poblacion = "6";
  options.quiet = true;
  return options;
}

class RunFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(savePictureBmp(patternPicture(kWidth, kHeight), folder / "entrada.bmp").has_value());
    ASSERT_EQ(cli::runStages(runOptions(folder)), 0);
  }
  TempFolder folder;
};

TEST_F(RunFiles, AWholeRunLeavesEveryFileOfTheListAndNoOther) {
  std::set<std::string> written, listed;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "etapas"))
    written.insert(entry.path().filename().string());
  for (const cli::RunFile& file : cli::runFileList) listed.insert(file.name);
  EXPECT_EQ(written, listed);
  EXPECT_EQ(listed.size(), cli::runFileList.size()) << "no name twice";
}

// The same run through a dispatcher of its own: the levels it keeps.
struct KeptLevels {
  GrayImage zoomAveraged, zoomBilinear, unsmoothed;
};

KeptLevels keptBySameRun(const TempFolder& folder) {
  FakeWindow window(folder / "trabajo");
  std::filesystem::create_directories(folder / "trabajo");
  window.parameters = {"1", "2", "1", "6"};
  window.seed = 31;
  Principal principal = test::dispatcherOn(window);
  principal.controls().threads = 3;
  principal.controls().threadPool = teamOf(3);
  window.open(patternPicture(kWidth, kHeight));
  for (int16 op : {Contract, Expand, ToGray, Restore})
    principal.RunImageOperation(Frame::Picture2, kWidth, op, folder / "trabajo");
  EXPECT_TRUE(window.failures.empty());
  const PipelineState& state = principal.state();
  return {state.zoomAveraged, state.zoomBilinear, state.unsmoothed};
}

TEST_F(RunFiles, TheKeptPicturesAreGrayAndTheLevelsTheRunKept) {
  const KeptLevels kept = keptBySameRun(folder);
  const struct {
    const char* file;
    const GrayImage& levels;
  } pictures[] = {{cli::zoomAveragedFile, kept.zoomAveraged},
                  {cli::zoomBilinearFile, kept.zoomBilinear},
                  {cli::unsmoothedFile, kept.unsmoothed}};
  for (const auto& p : pictures) {
    const auto file = folder / "etapas" / p.file;
    LoadResult loaded = loadPictureFile(file);
    ASSERT_TRUE(loaded) << p.file << ": " << loaded.error.message;
    const Picture& picture = *loaded.picture;
    ASSERT_EQ(picture.width(), kColumns) << p.file;
    ASSERT_EQ(picture.height(), kRows) << p.file;
    ASSERT_EQ(p.levels.rows(), kRows) << p.file;
    ASSERT_EQ(p.levels.columns(), kColumns) << p.file;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const std::uint8_t* pixel = picture.row(r) + 3 * c;
        ASSERT_EQ(pixel[0], p.levels.at(r, c)) << p.file << " (" << r << ", " << c << ")";
        ASSERT_EQ(pixel[1], pixel[0]) << p.file << " (" << r << ", " << c << ")";
        ASSERT_EQ(pixel[2], pixel[0]) << p.file << " (" << r << ", " << c << ")";
      }
    const std::string bytes = [&] {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    }();
    ASSERT_GT(bytes.size(), 29u) << p.file;
    EXPECT_EQ(bytes[28], 24) << p.file << ": bits per pixel";
    // Written from the kept levels, the file is the picture made of them.
    EXPECT_EQ(picture, cli::grayPicture(p.levels, nullptr)) << p.file;
  }
}

// --help gives each file the tool writes a line of its own, within 80
// columns: its name and what it is.
class HelpNamesTheFile : public ::testing::TestWithParam<cli::RunFile> {};

TEST_P(HelpNamesTheFile, OnALineWithWhatItIs) {
  const cli::RunFile& file = GetParam();
  std::istringstream usage(cli::usageText());
  int lines = 0;
  for (std::string line; std::getline(usage, line);) {
    if (line.find(file.name) == std::string::npos || line.find(file.description) == std::string::npos) continue;
    ++lines;
    EXPECT_EQ(line.find(file.name), 2u) << line;
    // 80 columns, counted in characters rather than bytes.
    std::size_t characters = 0;
    for (const unsigned char byte : line) characters += (byte & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
  }
  EXPECT_EQ(lines, 1) << file.name;
}

std::string nameOfFile(const ::testing::TestParamInfo<cli::RunFile>& row) {
  std::string name;
  for (const char* c = row.param.name; *c && *c != '.'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HelpNamesTheFile, ::testing::ValuesIn(cli::runFileList), nameOfFile);

TEST(GrayPicture, HasTheLevelsInEveryByteAndZeroAlignment) {
  GrayImage levels(3, 5);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) levels.set(r, c, static_cast<std::uint8_t>(40 * r + 7 * c + 1));
  for (ParallelRows* team : {static_cast<ParallelRows*>(nullptr), teamOf(4)}) {
    const Picture picture = cli::grayPicture(levels, team);
    ASSERT_EQ(picture.width(), 5);
    ASSERT_EQ(picture.height(), 3);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 5; ++c)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(picture.row(r)[3 * c + b], levels.at(r, c)) << r << ", " << c;
      EXPECT_EQ(picture.row(r)[15], 0) << "alignment byte, row " << r;
    }
  }
  EXPECT_THROW(cli::grayPicture(GrayImage(), nullptr), ImageFailure);
}

}  // namespace
}  // namespace zub::test
