// The tool starts without Qt or the image-processing library: it links
// neither, and maps each only through its module, when a run needs it (a
// picture only Qt decodes, the measures of a report). The loader's own account
// (LD_DEBUG=files) says what a whole run mapped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "program_output.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct LibraryCase {
  const char* name;
  const char* fileName;  // what the library's file names begin with
};

const LibraryCase heavyLibraries[] = {{"Qt", "libQt6"}, {"TheImageLibrary", "libopencv"}};

class ToolLinks : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(ToolLinks, NotThisLibrary) {
  const ProgramOutput linked = runCommand("readelf -d " + shellQuoted(ZUB_CLI_PATH));
  ASSERT_EQ(linked.exitCode, 0);
  ASSERT_NE(linked.out.find("(NEEDED)"), std::string::npos) << linked.out;
  EXPECT_EQ(linked.out.find(std::string("[") + GetParam().fileName), std::string::npos) << linked.out;
}

INSTANTIATE_TEST_SUITE_P(Libraries, ToolLinks, ::testing::ValuesIn(heavyLibraries), CaseName());

// The sample as a 32-bit BMP: a picture our own reader leaves to Qt.
void writeThirtyTwoBitBmp(const Picture& picture, const std::filesystem::path& file) {
  const auto put = [](std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
  };
  const auto pixelBytes = static_cast<std::uint32_t>(4 * picture.width() * picture.height());
  std::vector<std::uint8_t> bytes{'B', 'M'};
  put(bytes, 54 + pixelBytes, 4);
  put(bytes, 0, 4);
  put(bytes, 54, 4);  // pixels right after the two headers
  put(bytes, 40, 4);
  put(bytes, static_cast<std::uint32_t>(picture.width()), 4);
  put(bytes, static_cast<std::uint32_t>(picture.height()), 4);  // bottom-up
  put(bytes, 1, 2);
  put(bytes, 32, 2);
  put(bytes, 0, 4);  // uncompressed
  put(bytes, pixelBytes, 4);
  put(bytes, 2835, 4);
  put(bytes, 2835, 4);
  put(bytes, 0, 4);
  put(bytes, 0, 4);
  for (int r = 0; r < picture.height(); ++r)
    for (int x = 0; x < picture.width(); ++x) {
      bytes.insert(bytes.end(), picture.row(r) + 3 * x, picture.row(r) + 3 * x + 3);
      bytes.push_back(0);
    }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
  ASSERT_EQ(std::fclose(out), 0);
}

struct RunCase {
  const char* name;
  bool thirtyTwoBits;
  bool report;
  std::vector<std::string> mapped;     // what the run must map
  std::vector<std::string> notMapped;  // and what it must not
};

class ToolRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ToolRun, MapsOnlyTheModulesItNeeds) {
  const RunCase& c = GetParam();
  const TempFolder folder;
  const Picture picture = patternPicture(64, 48);
  const std::filesystem::path input = folder / "entrada.bmp";
  if (c.thirtyTwoBits) {
    writeThirtyTwoBitBmp(picture, input);
  } else {
    ASSERT_FALSE(savePictureBmp(picture, input).has_value());
  }
  std::string command = "LD_DEBUG=files " + shellQuoted(ZUB_CLI_PATH) +
                        " --semilla 1 --poblacion 6 --iteraciones 2 --silencioso --salida " +
                        shellQuoted((folder / "etapas").string());
  if (c.report) command += " --informe " + shellQuoted((folder / "informe.json").string());
  // The loader speaks on the standard error; the tool's own output is not wanted.
  const ProgramOutput run = runCommand(command + " " + shellQuoted(input.string()) + " 2>&1 >/dev/null");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::string files;  // the loader's "file=" lines: each library it mapped
  for (std::size_t at = run.out.find("file="); at != std::string::npos; at = run.out.find("file=", at + 1))
    files += run.out.substr(at, run.out.find('\n', at) - at) + "\n";
  for (const std::string& library : c.mapped) EXPECT_NE(files.find(library), std::string::npos) << library << "\n" << files;
  for (const std::string& library : c.notMapped) EXPECT_EQ(files.find(library), std::string::npos) << library << "\n" << files;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ToolRun,
    ::testing::Values(
        RunCase{"APlainRunOfABmp", false, false, {}, {"zub_picture_decoder", "zub_standard_resize", "libQt6", "libopencv"}},
        RunCase{"ARunWithAReport", false, true, {"zub_standard_resize.so", "libopencv_imgproc"},
                {"zub_picture_decoder", "libQt6"}},
        RunCase{"ARunOfAPictureOnlyQtDecodes", true, false, {"zub_picture_decoder.so", "libQt6Gui"},
                {"zub_standard_resize", "libopencv"}}),
    CaseName());

}  // namespace
}  // namespace zub::test
