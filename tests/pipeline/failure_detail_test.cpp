// What a failure carries up from the file calls: the kind, the system's errno
// or the picture file's code, and the reason the user reads, with every layer
// keeping what the one below it knew.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "case_name.h"
#include "failure_of.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/frame_store.h"
#include "pipeline/principal.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

// The failure a call throws as an ImageFailure, or nothing when it returns.
template <class Call>
std::optional<Failure> failureThrownBy(Call call) {
  try {
    call();
  } catch (const ImageFailure& failure) {
    return failure.failure();
  }
  return std::nullopt;
}

struct FileCall {
  std::string name;
  std::string file;                     // in the test's folder
  void (*call)(const fs::path& file);  // one of the pipeline's file functions
  FailureKind kind;
  FailureDetail detail;
  std::string reasonAfterFile;  // the reason is "<verb> <file>: " and this
  std::string verb = "no se pudo guardar";
};

void save(const fs::path& file) { savePictureFile(patternPicture(4, 4), file); }
void prepare(const fs::path& file) { preparePictureFile(patternPicture(4, 4), file); }
void commitOverAFolder(const fs::path& file) {
  fs::create_directories(file / "dentro");
  PreparedWrite prepared = preparePictureFile(patternPicture(4, 4), file);
  commitPictureFile(prepared, file);
}
void load(const fs::path& file) { loadPictureFileOrFail(file); }
void loadEmpty(const fs::path& file) {
  std::ofstream{file};
  loadPictureFileOrFail(file);
}

class PipelineFileFailure : public ::testing::TestWithParam<FileCall> {};

TEST_P(PipelineFileFailure, KeepsTheDetailOfThePlatform) {
  const FileCall& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / c.file;
  const auto failure = failureThrownBy([&] { c.call(file); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, c.kind);
  EXPECT_EQ(failure->detail, c.detail);
  EXPECT_EQ(failure->reason, c.verb + " " + file.string() + ": " + c.reasonAfterFile);
}

const FailureDetail noSuchFile = FailureDetail::system(ENOENT);
const std::string folderMissing = "No se pudo escribir el fichero: la carpeta no existe";

INSTANTIATE_TEST_SUITE_P(
    Calls, PipelineFileFailure,
    ::testing::Values(
        FileCall{"SaveIntoAMissingFolder", "no-hay/imagen.bmp", save, FailureKind::SaveFailed,
                 noSuchFile, folderMissing},
        FileCall{"PrepareIntoAMissingFolder", "no-hay/imagen.bmp", prepare, FailureKind::SaveFailed,
                 noSuchFile, folderMissing},
        FileCall{"CommitOverAFolder", "ocupado", commitOverAFolder, FailureKind::SaveFailed,
                 FailureDetail::system(EISDIR),
                 "No se pudo escribir el fichero: no se pudo sustituir el fichero"},
        FileCall{"LoadAMissingFile", "no-hay.bmp", load, FailureKind::LoadFailed, noSuchFile,
                 "El fichero no existe", "no se pudo cargar"},
        FileCall{"LoadAnEmptyFile", "vacio.bmp", loadEmpty, FailureKind::LoadFailed,
                 {FailureDetail::Source::PictureFile, static_cast<int>(PictureErrorCode::Empty)},
                 "El fichero está vacío", "no se pudo cargar"}),
    CaseName());

TEST(FrameWithoutAPicture, FailsToSaveWithNothingBeyondItsKind) {
  TempFolder folder;
  FrameStore frames;
  const auto failure = failureThrownBy([&] { frames.save(Frame::Picture3, folder / "a.bmp"); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, FailureKind::SaveFailed);
  EXPECT_EQ(failure->detail.source, FailureDetail::Source::None);
  EXPECT_EQ(failure->reason, "el marco no tiene imagen");
}

// The window hears of a failed save with the system's reason, and reads the
// same words as before.
TEST(ErrorPath, HandsTheWindowTheSystemsReasonOfAFailedSave) {
  TempFolder folder;
  const fs::path missing = folder / "no-hay";
  FakeWindow window(missing);
  Principal principal = dispatcherOn(window);
  window.open(patternPicture(8, 8));
  principal.RunImageOperation(Frame::Picture2, 8, Contract, missing);
  ASSERT_EQ(window.failures.size(), 1u);
  const OperationFailure& failure = window.failures[0];
  EXPECT_EQ(failure.kind, FailureKind::SaveFailed);
  EXPECT_EQ(failure.detail.systemError(), ENOENT);
  EXPECT_EQ(failure.reason, "no se pudo guardar " + (missing / "contraida.bmp").string() +
                                ": No se pudo escribir el fichero: la carpeta no existe");
}

}  // namespace
}  // namespace zub::test
