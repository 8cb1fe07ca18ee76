// The tool's window as the dispatcher sees it when a file written in the
// background fails: an operation's failure handed to the error path, a file
// of the run's own ending the run by its reason alone.
#include "cli/headless_window.h"

#include <gtest/gtest.h>

#include <exception>
#include <vector>
#include <filesystem>
#include <string>

#include "cli/difference_bmp_file.h"
#include "cli/run_files.h"
#include "pipeline/frame_store.h"
#include "pipeline/texts.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "folder_files.h"
#include "temp_folder.h"
#include "transforms/failure.h"

namespace zub::test {
namespace {

class HeadlessWindowWrites : public ::testing::Test {
 protected:
  HeadlessWindowWrites() { window.frames().set(Frame::Picture1, patternPicture(8, 8)); }
  // A folder stands where the file should go: writing it fails.
  std::filesystem::path blocked(const std::string& name) {
    std::filesystem::create_directories(folder / name / "dentro");
    return folder / name;
  }
  std::string reasonFor(const std::string& name) const {
    return "no se pudo guardar " + (folder / name).string() +
           ": No se pudo escribir el fichero: no se pudo sustituir el fichero";
  }

  TempFolder folder;
  cli::HeadlessWindow window{folder.path(), 1, 2};
};

TEST_F(HeadlessWindowWrites, AnOperationsFailedFileGoesToItsErrorPath) {
  window.savePicture(Frame::Picture1, blocked("contraida.bmp"));
  ::testing::internal::CaptureStderr();
  const std::exception_ptr earlier = window.earlierFailure();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(earlier, nullptr);
  try {
    std::rethrow_exception(earlier);
  } catch (const ImageFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::SaveFailed);
    EXPECT_EQ(failure.what(), reasonFor("contraida.bmp"));
  }
  EXPECT_EQ(said, "");
  EXPECT_FALSE(window.failed());
  EXPECT_FALSE(window.runControls().stopRequested());
  EXPECT_FALSE(window.runControls().stopRequestedDuringRow());
}

// The run ends where the file's failure is known, told once, and says nothing
// more: not the dispatcher's messages, nor its progress, nor a stop.
TEST_F(HeadlessWindowWrites, AFailedFileOfTheRunsOwnEndsTheRunByItsReasonAlone) {
  window.saveRunPicture(Frame::Picture1, blocked("original_gris.bmp"));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(window.earlierFailure(), nullptr);
  EXPECT_TRUE(window.failed());
  EXPECT_TRUE(window.runControls().stopRequested());
  EXPECT_TRUE(window.runControls().stopRequestedDuringRow()) << "also within a row";
  window.setProgressVisible(true);
  window.setProgressValue(1);
  window.showMessage("texto", "Error", MessageIcon::Critical);
  window.operationFailed({FailureKind::SaveFailed, "otro motivo"});
  window.runControls().cancelled();
  EXPECT_EQ(window.earlierFailure(), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), reasonFor("original_gris.bmp") + "\n");
  EXPECT_FALSE(window.cancelled());
}

// Files asked for to follow a restoration that never ran are dropped unseen:
// the restored picture and the map are written from the frames when asked
// for, as they are without following, and the unsmoothed picture's turn is
// refused, for the caller to write it.
TEST(HeadlessWindowFollowing, FilesThatFollowedNoRowsAreWrittenFromTheFrames) {
  TempFolder folder;
  cli::HeadlessWindow window{folder.path(), 1, 2};
  const Picture original = patternPicture(24, 16);
  Picture restored = patternPicture(24, 16);
  restored.row(3)[5] ^= 0x5A;
  window.frames().set(Frame::Picture1, original);
  window.frames().set(Frame::Picture2, patternPicture(24, 16));
  window.followRestoration();
  window.closeFollowedRows();
  window.frames().set(Frame::Picture3, restored);
  window.savePicture(Frame::Picture3, folder / texts::restoredFile);
  window.saveRunDifference(Frame::Picture1, Frame::Picture3, folder / cli::differenceFile);
  EXPECT_FALSE(window.giveFollowedTurn(folder / cli::unsmoothedFile));
  EXPECT_EQ(window.earlierFailure(), nullptr);
  EXPECT_FALSE(window.failed());

  ASSERT_FALSE(savePictureBmp(restored, folder / "esperada.bmp").has_value());
  PreparedWrite map = cli::prepareDifferenceBmpFile(original, restored, folder / "mapa_esperado.bmp");
  commitPictureFile(map, folder / "mapa_esperado.bmp");
  EXPECT_EQ(fileBytes(folder / texts::restoredFile), fileBytes(folder / "esperada.bmp"));
  EXPECT_EQ(fileBytes(folder / cli::differenceFile), fileBytes(folder / "mapa_esperado.bmp"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"diferencia.bmp", "esperada.bmp", "genetico.bmp", "mapa_esperado.bmp"}));
}

}  // namespace
}  // namespace zub::test
