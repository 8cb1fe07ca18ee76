// What a picture error tells beyond its words: the errno of the file call that
// refused, or, for a file that was read but is no picture, its code alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "as_ordinary_user.h"
#include "case_name.h"
#include "failure_printer.h"
#include "file_fixtures.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

struct LoadCase {
  std::string name;
  // A plain function pointer, so the lambdas in the table may not capture anything; the path is
  // all they get, and nothing exists there yet when they run.
  void (*arrange)(const fs::path& file);  // makes what the file is
  PictureErrorCode code;
  // The errno expected from the refused call, or 0 when the calls went through and the content, or
  // the kind of file, was the trouble.
  int systemError;
};

class LoadErrorDetail : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadErrorDetail, NamesTheSystemsReasonOnlyWhenACallRefused) {
  const LoadCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / "imagen.bmp";
  c.arrange(file);
  // Without search permission on the folder, looking up the file would itself fail with EACCES,
  // and the Missing row would never see ENOENT.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);  // open to the ordinary user
  // The lambda limits the change of user to the load alone. Root ignores permission bits, so
  // NotReadable could not fail as root.
  const LoadResult loaded = [&] {
    AsOrdinaryUser ordinary;
    return loadPictureFile(file);
  }();
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error.code, c.code);
  EXPECT_EQ(loaded.error.systemError, c.systemError);
  // A non-zero errno takes precedence over the picture code; the code is expected as the detail
  // only when errno is 0.
  const FailureDetail expected =
      c.systemError != 0 ? FailureDetail::system(c.systemError)
                         : FailureDetail{FailureDetail::Source::PictureFile, static_cast<int>(c.code)};
  EXPECT_EQ(failureDetail(loaded.error), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadErrorDetail,
    ::testing::Values(
        LoadCase{"Missing", [](const fs::path&) {}, PictureErrorCode::Missing, ENOENT},
        LoadCase{"NotReadable",
                 [](const fs::path& file) {
                   // Written first, then set to mode 0200, which leaves the owner write permission
                   // but no read permission.
                   writeFile(file, bmp24Of(patternPicture(2, 2)));
                   ::chmod(file.c_str(), 0200);
                 },
                 PictureErrorCode::Unreadable, EACCES},
        LoadCase{"AFolder", [](const fs::path& file) { fs::create_directory(file); },
                 PictureErrorCode::Unreadable, 0},
        LoadCase{"Empty", [](const fs::path& file) { writeFile(file, {}); }, PictureErrorCode::Empty, 0},
        LoadCase{"NotAPicture", [](const fs::path& file) { writeFile(file, textBytes("hola")); },
                 PictureErrorCode::NotAPicture, 0}),
    CaseName());

// The folder no-hay is never created, so the write fails with ENOENT.
TEST(SaveErrorDetail, AMissingFolderKeepsTheSystemsReasonAndTheWords) {
  TempFolder folder;
  const auto error = savePictureBmp(patternPicture(2, 2), folder / "no-hay" / "imagen.bmp");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, PictureErrorCode::WriteFailed);
  EXPECT_EQ(error->systemError, ENOENT);
  EXPECT_EQ(failureDetail(*error), FailureDetail::system(ENOENT));
  EXPECT_EQ(error->message, "No se pudo escribir el fichero: la carpeta no existe");
}

}  // namespace
}  // namespace zub::test
