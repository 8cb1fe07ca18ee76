// The tool's background writes: files whole once written, the failure of the
// first file asked for among those that fail, nothing written after a failure,
// and the run's own file only after every file asked for before it.
#include "cli/background_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cli/gray_picture.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "temp_folder.h"
#include "transforms/failure.h"

namespace zub::test {
namespace {

using cli::BackgroundWriter;
using Owner = BackgroundWriter::Owner;

std::string slurpText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Writes : public ::testing::Test {
 protected:
  std::shared_ptr<const Picture> picture(int width, int height) {
    return std::make_shared<const Picture>(test::patternPicture(width, height));
  }
  // A folder stands where the file should go: writing it fails.
  std::filesystem::path blocked(const std::string& name) {
    std::filesystem::create_directories(folder / name / "dentro");
    return folder / name;
  }
  static std::string messageOf(const BackgroundWriter::Failure& failure) {
    try {
      std::rethrow_exception(failure.error);
    } catch (const ImageFailure& e) {
      EXPECT_EQ(e.kind(), FailureKind::SaveFailed);
      return e.what();
    } catch (...) {
      ADD_FAILURE() << "not an ImageFailure";
    }
    return {};
  }

  test::TempFolder folder;
};

TEST_F(Writes, FilesAreWholeOnceSettled) {
  BackgroundWriter writer;
  const auto a = picture(37, 21), b = picture(8, 8);
  writer.write(a, folder / "a.bmp", Owner::Operation);
  writer.write(b, folder / "b.bmp", Owner::Run);
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_TRUE(writer.idle());
  EXPECT_EQ(*loadPictureFile(folder / "a.bmp").picture, *a);
  EXPECT_EQ(*loadPictureFile(folder / "b.bmp").picture, *b);
}

TEST_F(Writes, WaitingForAFileOrAPictureWaitsForItsWrite) {
  BackgroundWriter writer;
  const auto a = picture(300, 200), b = picture(5, 5);
  writer.write(a, folder / "a.bmp", Owner::Operation);
  writer.write(b, folder / "b.bmp", Owner::Operation);
  writer.waitForFile(folder / "a.bmp");
  EXPECT_EQ(*loadPictureFile(folder / "a.bmp").picture, *a);
  writer.waitForPicture(b.get());
  EXPECT_EQ(*loadPictureFile(folder / "b.bmp").picture, *b);
  EXPECT_FALSE(writer.settle().has_value());
}

TEST_F(Writes, TheFailureToldIsThatOfTheFirstFileAskedFor) {
  BackgroundWriter writer;
  const auto p = picture(8, 8);
  writer.write(p, folder / "antes.bmp", Owner::Operation);
  writer.write(p, blocked("primero.bmp"), Owner::Operation);
  writer.write(p, blocked("segundo.bmp"), Owner::Operation);
  const auto failure = writer.settle();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->owner, Owner::Operation);
  EXPECT_EQ(messageOf(*failure), "no se pudo guardar " + (folder / "primero.bmp").string() +
                                     ": No se pudo escribir el fichero: no se pudo sustituir el fichero");
  EXPECT_TRUE(std::filesystem::exists(folder / "antes.bmp"));
  // Handed out once.
  EXPECT_FALSE(writer.settle().has_value());
}

TEST_F(Writes, NothingAskedForAfterAFailureIsWritten) {
  BackgroundWriter writer;
  const auto p = picture(8, 8);
  writer.write(p, blocked("falla.bmp"), Owner::Operation);
  writer.waitForFile(folder / "falla.bmp");
  writer.write(p, folder / "despues.bmp", Owner::Operation);
  writer.write(p, folder / "propio.bmp", Owner::Run);
  ASSERT_TRUE(writer.settle().has_value());
  EXPECT_FALSE(std::filesystem::exists(folder / "despues.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / "propio.bmp"));
}

// Whenever the earlier write fails, the run's own file is not there: it waits
// for every file asked for before it.
TEST_F(Writes, TheRunsOwnFileWaitsForEveryEarlierOne) {
  for (int repeat = 0; repeat < 20; ++repeat) {
    BackgroundWriter writer;
    const std::string own = "propio" + std::to_string(repeat) + ".bmp";
    writer.write(picture(400, 300), blocked("falla" + std::to_string(repeat) + ".bmp"), Owner::Operation);
    writer.write(picture(4, 4), folder / own, Owner::Run);
    const auto failure = writer.settle();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->owner, Owner::Operation);
    EXPECT_FALSE(std::filesystem::exists(folder / own));
  }
  // Written beside its place while the earlier write ran, it left nothing.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("falla", 0), 0u) << entry.path();
}

// An operation's file written beside an earlier one that fails never takes
// its place: what the folder held under its name stays.
TEST_F(Writes, AnOperationsFileWaitsForEveryEarlierOne) {
  for (int repeat = 0; repeat < 10; ++repeat) {
    BackgroundWriter writer;
    const std::string later = "despues" + std::to_string(repeat) + ".bmp";
    std::ofstream(folder / later) << "anterior";
    writer.write(picture(2000, 1500), blocked("falla" + std::to_string(repeat) + ".bmp"), Owner::Operation);
    writer.write(picture(4, 4), folder / later, Owner::Operation);
    const auto failure = writer.settle();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(messageOf(*failure).find("falla" + std::to_string(repeat)), std::string::npos);
    EXPECT_EQ(slurpText(folder / later), "anterior");
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.rfind("falla", 0) == 0 || name.rfind("despues", 0) == 0) << name;
  }
}

// The run's own file is made while an earlier one is still being written, and
// appears once that one is whole.
TEST_F(Writes, TheRunsOwnFileAppearsAfterEveryEarlierOneIsWhole) {
  for (int repeat = 0; repeat < 10; ++repeat) {
    BackgroundWriter writer;
    const auto big = picture(2000, 1500), small = picture(5, 5);
    const std::string earlier = "antes" + std::to_string(repeat) + ".bmp", own = "propio" + std::to_string(repeat) + ".bmp";
    writer.write(big, folder / earlier, Owner::Operation);
    writer.write(small, folder / own, Owner::Run);
    writer.waitForFile(folder / own);
    EXPECT_EQ(*loadPictureFile(folder / earlier).picture, *big);
    EXPECT_EQ(*loadPictureFile(folder / own).picture, *small);
    EXPECT_FALSE(writer.settle().has_value());
  }
}

TEST_F(Writes, TheRunsOwnFailureSaysWhoseItIs) {
  BackgroundWriter writer;
  writer.write(picture(8, 8), folder / "bien.bmp", Owner::Operation);
  writer.write(picture(8, 8), blocked("propio.bmp"), Owner::Run);
  const auto failure = writer.settle();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->owner, Owner::Run);
}

// A gray array's file is its picture's, and the array goes once written.
TEST_F(Writes, AGrayArraysFileIsItsPicturesAndTheArrayGoesOnceWritten) {
  GrayImage levels(6, 7);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c) levels.set(r, c, static_cast<std::uint8_t>(30 * r + c));
  auto held = std::make_shared<const GrayImage>(levels);
  const std::weak_ptr<const GrayImage> watched = held;
  BackgroundWriter writer;
  writer.write(picture(9, 4), folder / "antes.bmp", Owner::Operation);
  writer.write(std::move(held), folder / "niveles.bmp", Owner::Run);
  writer.write(picture(3, 3), folder / "despues.bmp", Owner::Run);
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(*loadPictureFile(folder / "niveles.bmp").picture, cli::grayPicture(levels, nullptr));
  EXPECT_TRUE(std::filesystem::exists(folder / "despues.bmp"));
}

// Files asked for after a file of the run's own that fails are written beside
// their places meanwhile, and dropped unseen: only the failing one is there.
TEST_F(Writes, NothingAskedForAfterTheRunsOwnFailingFileIsThere) {
  for (int repeat = 0; repeat < 10; ++repeat) {
    BackgroundWriter writer;
    const std::string n = std::to_string(repeat);
    writer.write(picture(8, 8), blocked("propio" + n + ".bmp"), Owner::Run);
    writer.write(picture(600, 400), folder / ("despues" + n + ".bmp"), Owner::Run);
    const auto levels = std::make_shared<const GrayImage>(300, 200);
    writer.write(levels, folder / ("niveles" + n + ".bmp"), Owner::Run);
    const auto failure = writer.settle();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->owner, Owner::Run);
    EXPECT_NE(messageOf(*failure).find("propio" + n), std::string::npos);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("propio", 0), 0u) << entry.path();
}

TEST_F(Writes, LeavingWaitsForEveryWrite) {
  const auto p = picture(500, 400);
  {
    BackgroundWriter writer;
    for (int i = 0; i < 6; ++i) writer.write(p, folder / ("f" + std::to_string(i) + ".bmp"), Owner::Operation);
  }
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(*loadPictureFile(folder / ("f" + std::to_string(i) + ".bmp")).picture, *p) << i;
}

}  // namespace
}  // namespace zub::test
