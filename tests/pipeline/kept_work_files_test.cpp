// The error path of a window that keeps its files: one message, and every
// file in the folder, and the folder itself, as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "case_name.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "pipeline/texts.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

struct KeptCase {
  const char* name;
  int height;               // of the opened picture, 8 pixels wide
  std::vector<ImageOperation> before;  // run first, successfully
  ImageOperation failing;
  std::vector<const char*> present;  // files in the folder before the failing call
};

void PrintTo(const KeptCase& row, std::ostream* out) { *out << row.name; }

class KeptWorkFiles : public ::testing::TestWithParam<KeptCase> {
 protected:
  KeptWorkFiles() : work(root / "work"), window(work), principal(window, window, window, window.controls(), WorkFilesOnFailure::Kept) {
    std::filesystem::create_directory(work);
  }
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
      std::ifstream in(entry.path(), std::ios::binary);
      found[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return found;
  }

  TempFolder root;
  std::filesystem::path work;
  FakeWindow window;
  Principal principal;
};

TEST_P(KeptWorkFiles, ErrorPathShowsOneMessageAndRemovesNothing) {
  const KeptCase& c = GetParam();
  window.open(patternPicture(8, c.height));
  for (ImageOperation op : c.before) principal.RunImageOperation(Frame::Picture2, 8, op, work);
  ASSERT_TRUE(window.messages.empty());
  for (const char* name : c.present) std::ofstream(work / name) << "anterior " << name;
  const auto before = contents();

  principal.RunImageOperation(Frame::Picture2, 8, c.failing, work);

  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  EXPECT_EQ(window.failures.size(), 1u);
  ASSERT_TRUE(std::filesystem::is_directory(work));
  EXPECT_EQ(contents(), before);
  EXPECT_EQ(principal.busy(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, KeptWorkFiles,
    ::testing::Values(
        KeptCase{"ContractionOfTooFewRowsInAnEmptyFolder", 3, {}, Contract, {}},
        KeptCase{"ContractionOfTooFewRowsBesideAnEarlierRestoration", 3, {}, Contract, {"genetico.bmp"}},
        KeptCase{"GrayWithoutAnExpandedFile", 8, {}, ToGray, {"contraida.bmp", "grises.bmp", "notas.txt"}},
        KeptCase{"RestorationOfAStrayExpandedFile", 8, {}, Restore,
                 {"contraida.bmp", "expandida.bmp", "grises.bmp", "genetico.bmp"}},
        // The stages written by this window before the failure stay whole.
        KeptCase{"RestorationAfterStagesWereWritten", 8, {Contract, Expand}, Restore, {"expandida.bmp"}}),
    CaseName());

}  // namespace
}  // namespace zub::test
