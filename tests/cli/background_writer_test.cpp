// The tool's background writes: files whole once written, the failure of the
// first file asked for among those that fail, nothing written after a failure,
// and the run's own file only after every file asked for before it; a file
// written ahead of its turn, seen only once it has it, and the magnitude map
// written from its two pictures.
#include "cli/background_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "cli/gray_picture.h"
#include "picture_fixtures.h"
#include "pipeline/difference_maps.h"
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

// The map's file is written from the two pictures, which the write holds
// until it has ended, and waiting for either waits for it.
TEST_F(Writes, TheMapIsWrittenFromItsTwoPicturesWhichGoOnceWritten) {
  Picture changed = test::patternPicture(41, 30);
  for (std::uint8_t& byte : changed.bytes()) byte = static_cast<std::uint8_t>(byte * 3 + 1);
  std::shared_ptr<const Picture> original = picture(41, 30);
  std::shared_ptr<const Picture> restored = std::make_shared<const Picture>(std::move(changed));
  const Picture map = magnitudeMap(*original, *restored);
  const std::weak_ptr<const Picture> watchedOriginal = original, watchedRestored = restored;
  BackgroundWriter writer;
  writer.writeDifference(std::move(original), std::move(restored), folder / "diferencia.bmp", Owner::Run);
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_TRUE(watchedOriginal.expired());
  EXPECT_TRUE(watchedRestored.expired());
  EXPECT_EQ(*loadPictureFile(folder / "diferencia.bmp").picture, map);
}

// What the caller lets go of behind the writes is gone once they are settled.
TEST_F(Writes, WhatIsLetGoOfBehindTheWritesIsGoneOnceSettled) {
  auto levels = std::make_shared<const GrayImage>(300, 400);
  const std::weak_ptr<const GrayImage> watched = levels;
  BackgroundWriter writer;
  writer.write(picture(200, 100), folder / "a.bmp", Owner::Run);
  writer.letGoBehind(std::move(levels));
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(std::filesystem::exists(folder / "a.bmp"));
}

GrayImage levelsOf(int rows, int columns, int salt) {
  GrayImage levels(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) levels.set(r, c, static_cast<std::uint8_t>(salt + 7 * r + 3 * c + r * c));
  return levels;
}

class WritesAhead : public Writes {
 protected:
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (const std::string name = entry.path().filename().string(); name.find(".zub-save-") != std::string::npos)
        names.push_back(name);
    return names;
  }
  // Made beside its place: its temporary file is there, and stays there.
  bool waitUntilBeside(std::size_t files) const {
    for (int tries = 0; tries < 20000; ++tries) {
      if (temporaryFiles().size() >= files) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

// Made beside its place at once, a file written ahead is not there, counts
// for nothing the writer waits for, and its failure does not show, until its
// turn; then it is as if asked for then.
TEST_F(WritesAhead, IsSeenOnlyOnceItHasItsTurn) {
  const GrayImage levels = levelsOf(30, 41, 5);
  BackgroundWriter writer;
  BackgroundWriter::Ahead ahead = writer.writeAhead(levels, folder / "zoom.bmp", Owner::Run);
  ASSERT_TRUE(waitUntilBeside(1));
  EXPECT_TRUE(writer.idle());
  EXPECT_EQ(writer.asked(), 0u);
  EXPECT_FALSE(writer.settle().has_value());
  writer.waitForFile(folder / "zoom.bmp");
  EXPECT_FALSE(std::filesystem::exists(folder / "zoom.bmp"));
  writer.write(picture(8, 8), folder / "antes.bmp", Owner::Operation);
  ahead.takeTurn();
  EXPECT_EQ(writer.asked(), 2u);
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_EQ(*loadPictureFile(folder / "zoom.bmp").picture, cli::grayPicture(levels, nullptr));
  EXPECT_TRUE(std::filesystem::exists(folder / "antes.bmp"));
  EXPECT_TRUE(temporaryFiles().empty());
}

// Where a file written ahead stands among the others is where its turn puts
// it: after every file asked for before it, before every file asked for after.
enum class Blocked { Before, ItsOwnPlace, After };

struct TurnCase {
  const char* name;
  Blocked blocked;
  bool madeBeforeItsTurn;      // its file already made beside its place when it takes its turn
  const char* failing;         // the file whose failure is told
  bool there;                  // the file written ahead is in its place
};

void PrintTo(const TurnCase& row, std::ostream* out) { *out << row.name; }

class WritesAheadInTurn : public WritesAhead, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WritesAheadInTurn, StandsWhereItsTurnPutsIt) {
  const TurnCase& c = GetParam();
  // Large enough to be still being made, when it is not waited for.
  const GrayImage levels = levelsOf(800, 1000, 9);
  const auto place = [&](const char* name, Blocked at) {
    return c.blocked == at ? blocked(name) : folder / name;
  };
  BackgroundWriter writer;
  BackgroundWriter::Ahead ahead = writer.writeAhead(levels, place("zoom.bmp", Blocked::ItsOwnPlace), Owner::Run);
  if (c.madeBeforeItsTurn) {
    ASSERT_TRUE(waitUntilBeside(1));
  }
  writer.write(picture(300, 200), place("antes.bmp", Blocked::Before), Owner::Operation);
  ahead.takeTurn();
  writer.write(picture(8, 8), place("despues.bmp", Blocked::After), Owner::Run);
  const auto failure = writer.settle();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(messageOf(*failure).find(c.failing), std::string::npos) << messageOf(*failure);
  EXPECT_EQ(failure->asked, c.blocked == Blocked::Before ? 0u : c.blocked == Blocked::ItsOwnPlace ? 1u : 2u);
  if (c.there) {
    EXPECT_EQ(*loadPictureFile(folder / "zoom.bmp").picture, cli::grayPicture(levels, nullptr));
  } else {
    EXPECT_FALSE(std::filesystem::is_regular_file(folder / "zoom.bmp"));
  }
  EXPECT_EQ(std::filesystem::is_regular_file(folder / "despues.bmp"), false);
  EXPECT_TRUE(temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, WritesAheadInTurn,
    ::testing::Values(TurnCase{"AfterAFailingFile", Blocked::Before, false, "antes.bmp", false},
                      TurnCase{"MadeAndThenAfterAFailingFile", Blocked::Before, true, "antes.bmp", false},
                      TurnCase{"FailingInItsOwnPlace", Blocked::ItsOwnPlace, false, "zoom.bmp", false},
                      TurnCase{"MadeAndThenFailingInItsOwnPlace", Blocked::ItsOwnPlace, true, "zoom.bmp", false},
                      TurnCase{"BeforeAFailingFile", Blocked::After, false, "despues.bmp", true},
                      TurnCase{"MadeAndThenBeforeAFailingFile", Blocked::After, true, "despues.bmp", true}),
    CaseName());

// A file that cannot even be made beside its place fails at its turn, not
// before: until then the writer has nothing to tell.
TEST_F(WritesAhead, AFileThatCannotBeMadeFailsOnlyAtItsTurn) {
  const GrayImage levels = levelsOf(6, 7, 1);
  BackgroundWriter writer;
  BackgroundWriter::Ahead ahead = writer.writeAhead(levels, folder / "no-hay" / "zoom.bmp", Owner::Run);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(writer.settle().has_value());
  ahead.takeTurn();
  const auto failure = writer.settle();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->owner, Owner::Run);
  EXPECT_NE(messageOf(*failure).find("zoom.bmp"), std::string::npos);
}

// Never given its turn, a file written ahead leaves nothing, whenever it is
// dropped: before a thread takes it, while it is being made, or once made.
struct DropCase {
  const char* name;
  int rows, columns;
  bool waitUntilMade;
};

class WritesAheadDropped : public WritesAhead, public ::testing::WithParamInterface<DropCase> {};

TEST_P(WritesAheadDropped, LeaveNothing) {
  const DropCase& c = GetParam();
  std::ofstream(folder / "zoom.bmp") << "anterior";
  for (int repeat = 0; repeat < 5; ++repeat) {
    const GrayImage levels = levelsOf(c.rows, c.columns, repeat);
    BackgroundWriter writer;
    {
      BackgroundWriter::Ahead ahead = writer.writeAhead(levels, folder / "zoom.bmp", Owner::Run);
      if (c.waitUntilMade) {
        ASSERT_TRUE(waitUntilBeside(1));
      }
    }
    writer.write(picture(8, 8), folder / "despues.bmp", Owner::Run);
    EXPECT_FALSE(writer.settle().has_value());
    EXPECT_EQ(slurpText(folder / "zoom.bmp"), "anterior");
    EXPECT_TRUE(temporaryFiles().empty()) << repeat;
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, WritesAheadDropped,
                         ::testing::Values(DropCase{"AtOnce", 6, 7, false},
                                           DropCase{"WhileBeingMade", 1500, 2000, false},
                                           DropCase{"OnceMade", 300, 400, true}),
                         CaseName());

// Once its turn is taken the array is no longer read: what it holds after
// that is not in the file.
TEST_F(WritesAhead, TheArrayIsNotReadOnceTheTurnIsTaken) {
  GrayImage levels = levelsOf(600, 700, 3);
  const Picture expected = cli::grayPicture(levels, nullptr);
  BackgroundWriter writer;
  BackgroundWriter::Ahead ahead = writer.writeAhead(levels, folder / "zoom.bmp", Owner::Run);
  ahead.takeTurn();
  levels = GrayImage();
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_EQ(*loadPictureFile(folder / "zoom.bmp").picture, expected);
}

// Several files written ahead, more than the writer has threads, each waiting
// for its turn holding none: the files asked for meanwhile are written, and
// each file written ahead takes its place in its turn.
TEST_F(WritesAhead, MoreThanTheThreadsWaitForTheirTurnsHoldingNone) {
  std::vector<GrayImage> levels;
  for (int k = 0; k < 6; ++k) levels.push_back(levelsOf(20 + k, 30, k));
  BackgroundWriter writer(2);
  std::vector<BackgroundWriter::Ahead> aheads;
  for (int k = 0; k < 6; ++k)
    aheads.push_back(writer.writeAhead(levels[k], folder / ("zoom" + std::to_string(k) + ".bmp"), Owner::Run));
  ASSERT_TRUE(waitUntilBeside(6));
  writer.write(picture(8, 8), folder / "entre.bmp", Owner::Run);
  EXPECT_FALSE(writer.settle().has_value());
  EXPECT_TRUE(std::filesystem::exists(folder / "entre.bmp"));
  for (int k = 5; k >= 0; --k) aheads[k].takeTurn();
  EXPECT_FALSE(writer.settle().has_value());
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(*loadPictureFile(folder / ("zoom" + std::to_string(k) + ".bmp")).picture,
              cli::grayPicture(levels[k], nullptr))
        << k;
  EXPECT_TRUE(temporaryFiles().empty());
}

}  // namespace
}  // namespace zub::test
