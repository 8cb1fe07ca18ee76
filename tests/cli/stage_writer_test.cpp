// The stage writer: a file read back from the picture written to it while
// that picture is unchanged, output held back until the writes are known to
// have succeeded, and a failed file of the run's own ending the run.
#include "cli/stage_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "picture_fixtures.h"
#include "pipeline/difference_maps.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using cli::StageWriter;
using Owner = StageWriter::Owner;

class StageWrites : public ::testing::Test {
 protected:
  static cli::SharedFrames::Held picture(int width, int height) {
    return std::make_shared<Picture>(patternPicture(width, height));
  }
  // A folder stands where the file should go: writing it fails.
  std::filesystem::path blocked(const std::string& name) {
    std::filesystem::create_directories(folder / name / "dentro");
    return folder / name;
  }
  // Says `line` through the writer, into `said` when it comes out.
  std::optional<StageWriter::Failure> say(const std::string& line) {
    return writes.say([this, line] { said.push_back(line); });
  }

  TempFolder folder;
  std::vector<std::string> said;
  StageWriter writes;  // last: its writes end before the folder goes
};

TEST_F(StageWrites, AFileIsReadBackFromThePictureWrittenToIt) {
  const auto p = picture(37, 21);
  writes.write(p, folder / "a.bmp", Owner::Operation);
  EXPECT_EQ(writes.readBack(folder / "a.bmp"), p);
  EXPECT_EQ(writes.readBack(folder / "otro.bmp"), nullptr);
  EXPECT_FALSE(writes.settle().has_value());
}

// Once let go of, the picture may change: the file is read from the disk, and
// is whole by then.
TEST_F(StageWrites, APictureLetGoOfIsNoLongerTheFilesBytes) {
  const auto p = picture(600, 400);
  const Picture copy = *p;
  writes.write(p, folder / "a.bmp", Owner::Operation);
  writes.letGoOf(p.get());
  p->row(0)[0] = static_cast<std::uint8_t>(p->row(0)[0] + 1);
  EXPECT_EQ(writes.readBack(folder / "a.bmp"), nullptr);
  EXPECT_EQ(*loadPictureFile(folder / "a.bmp").picture, copy);
  EXPECT_FALSE(writes.settle().has_value());
}

TEST_F(StageWrites, APictureKeptAsAFileOutlivesItsFrame) {
  auto written = picture(8, 8), notWritten = picture(4, 4);
  const Picture copy = *written;
  const std::weak_ptr<Picture> watchWritten = written, watchNotWritten = notWritten;
  writes.write(written, folder / "a.bmp", Owner::Operation);
  writes.keepAsFile(written);
  writes.keepAsFile(notWritten);
  written.reset();
  notWritten.reset();
  EXPECT_FALSE(writes.settle().has_value());
  ASSERT_NE(writes.readBack(folder / "a.bmp"), nullptr);
  EXPECT_EQ(*writes.readBack(folder / "a.bmp"), copy);
  EXPECT_FALSE(watchWritten.expired());
  EXPECT_TRUE(watchNotWritten.expired());
}

TEST_F(StageWrites, SaidWithNoWriteOnItsWayComesOutAtOnce) {
  EXPECT_FALSE(say("uno").has_value());
  EXPECT_EQ(said, std::vector<std::string>{"uno"});
}

TEST_F(StageWrites, SaidWhileWritesRunComesOutInOrderOnceTheySucceed) {
  writes.write(picture(1500, 1000), folder / "a.bmp", Owner::Operation);
  EXPECT_FALSE(say("uno").has_value());
  writes.write(picture(8, 8), folder / "b.bmp", Owner::Run);
  EXPECT_FALSE(say("dos").has_value());
  EXPECT_FALSE(writes.settle().has_value());
  EXPECT_EQ(said, (std::vector<std::string>{"uno", "dos"}));
}

// Whatever has ended by the time each line is said, what comes out is what was
// said before the failing write was asked for, and the failure is handed out
// once: by say() when every write had ended, else by settle().
struct FailedWriteCase {
  const char* name;
  Owner owner;
  bool runOver;  // whether the failure ends the run
};

void PrintTo(const FailedWriteCase& row, std::ostream* out) { *out << row.name; }

class StageWriteFailure : public StageWrites, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(StageWriteFailure, WhatWasSaidAfterTheFailingWriteNeverComesOut) {
  EXPECT_FALSE(say("antes").has_value());
  writes.write(picture(1500, 1000), folder / "a.bmp", Owner::Operation);
  EXPECT_FALSE(say("mientras").has_value());
  writes.write(picture(8, 8), blocked("falla.bmp"), GetParam().owner);
  int failures = 0;
  if (const auto failure = say("después")) {
    EXPECT_EQ(failure->owner, GetParam().owner);
    ++failures;
  }
  if (const auto failure = writes.settle()) {
    EXPECT_EQ(failure->owner, GetParam().owner);
    ++failures;
  }
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(writes.settle().has_value());
  EXPECT_EQ(said, (std::vector<std::string>{"antes", "mientras"}));
  EXPECT_EQ(writes.runOver(), GetParam().runOver);
}

INSTANTIATE_TEST_SUITE_P(Owners, StageWriteFailure,
                         ::testing::Values(FailedWriteCase{"OperationsFile", Owner::Operation, false},
                                           FailedWriteCase{"RunsOwnFile", Owner::Run, true}),
                         CaseName());

// Once a file of the run's own has failed, nothing more is written or said.
TEST_F(StageWrites, AFailedFileOfTheRunsOwnEndsTheRun) {
  writes.write(picture(8, 8), blocked("propio.bmp"), Owner::Run);
  const auto failure = writes.settle();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->owner, Owner::Run);
  ASSERT_TRUE(writes.runOver());
  writes.write(picture(8, 8), folder / "despues.bmp", Owner::Operation);
  writes.writeRunPicture(patternPicture(8, 8), folder / "propio_despues.bmp");
  EXPECT_FALSE(say("después").has_value());
  EXPECT_FALSE(writes.settle().has_value());
  EXPECT_FALSE(std::filesystem::exists(folder / "despues.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / "propio_despues.bmp"));
  EXPECT_TRUE(said.empty());
}

// A file written ahead and given its turn once the run is over would come
// after the failure that ended it: it is dropped, and none is started after.
TEST_F(StageWrites, AFileWrittenAheadIsDroppedOnceTheRunIsOver) {
  std::ofstream(folder / "zoom.bmp") << "anterior";
  const GrayImage levels(30, 40);
  cli::BackgroundWriter::Ahead ahead = writes.writeRunLevelsAhead(levels, folder / "zoom.bmp");
  writes.write(picture(8, 8), blocked("propio.bmp"), Owner::Run);
  ASSERT_TRUE(writes.settle().has_value());
  ASSERT_TRUE(writes.runOver());
  writes.giveTurn(ahead);
  cli::BackgroundWriter::Ahead later = writes.writeRunLevelsAhead(levels, folder / "zoom_despues.bmp");
  writes.giveTurn(later);
  EXPECT_FALSE(writes.settle().has_value());
  std::ifstream old(folder / "zoom.bmp");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "anterior");
  EXPECT_FALSE(std::filesystem::exists(folder / "zoom_despues.bmp"));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".zub-save-"), std::string::npos) << entry.path();
}

// The map's file is the run's own, written from the two pictures.
TEST_F(StageWrites, TheMapIsWrittenAsTheRunsOwnFromTheTwoPictures) {
  const auto original = picture(21, 16), restored = std::make_shared<Picture>(patternPicture(21, 16));
  for (std::uint8_t& byte : restored->bytes()) byte = static_cast<std::uint8_t>(255 - byte);
  writes.writeRunDifference(original, restored, folder / "diferencia.bmp", nullptr);
  EXPECT_FALSE(writes.settle().has_value());
  EXPECT_EQ(*loadPictureFile(folder / "diferencia.bmp").picture, magnitudeMap(*original, *restored));
}

// An operation's failed file goes to its error path, whose messages and
// whatever follows are still said and written.
TEST_F(StageWrites, AFailedFileOfAnOperationLeavesTheRunGoing) {
  writes.write(picture(8, 8), blocked("falla.bmp"), Owner::Operation);
  ASSERT_TRUE(writes.settle().has_value());
  EXPECT_FALSE(writes.runOver());
  writes.writeRunPicture(patternPicture(8, 8), folder / "despues.bmp");
  EXPECT_FALSE(say("después").has_value());
  EXPECT_FALSE(writes.settle().has_value());
  EXPECT_EQ(*loadPictureFile(folder / "despues.bmp").picture, patternPicture(8, 8));
  EXPECT_EQ(said, std::vector<std::string>{"después"});
}

}  // namespace
}  // namespace zub::test
