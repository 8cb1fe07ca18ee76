// The names of the writes' temporary files: what they carry, which names are
// taken for one, and which files are removed as stale or as the process's own.
#include "platform/temp_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "case_name.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

// Builds temporary file names and reads them back, then runs the two removals on a real folder. A
// name carries the pid of the process that made it, and the removals choose by that pid: one takes
// the files whose maker has ended, the other those of the calling process. The fixture lays out
// one file of each kind beside an ordinary .tmp file, so the tests see both what goes and what
// stays.
struct MadeNameCase {
  const char* name;
  pid_t pid;
  std::uint64_t number;
};

class TempFileNames : public ::testing::TestWithParam<MadeNameCase> {};

// The largest pid with the largest 64-bit number gives the longest name, so that case is the one
// that tests the bound.
TEST_P(TempFileNames, CarryTheirMakersPidAndFitTheLongestName) {
  const std::string name = tempFileName(GetParam().pid, GetParam().number);
  EXPECT_EQ(tempFileMaker(name), GetParam().pid) << name;
  EXPECT_LE(name.size(), longestTempFileName) << name;
}

INSTANTIATE_TEST_SUITE_P(Values, TempFileNames,
                         ::testing::Values(MadeNameCase{"Smallest", 1, 0}, MadeNameCase{"Usual", 4242, 0x3d093de53cf},
                                           MadeNameCase{"Largest", INT_MAX, std::numeric_limits<std::uint64_t>::max()}),
                         CaseName());

struct ReadNameCase {
  const char* name;
  const char* file;
  std::optional<pid_t> maker;
};

class TempFileMaker : public ::testing::TestWithParam<ReadNameCase> {};

TEST_P(TempFileMaker, IsFoundOnlyInANameMadeExactlySo) {
  EXPECT_EQ(tempFileMaker(GetParam().file), GetParam().maker);
}

// Both oversized pids would wrap if narrowed to 32 bits: 4294967296 is 2^32 and becomes 0, while
// 99999999999 becomes 1215752191, which looks like a real pid. The range has to be checked before
// narrowing.
INSTANTIATE_TEST_SUITE_P(
    Names, TempFileMaker,
    ::testing::Values(ReadNameCase{"Made", ".zub-save-123-ab.tmp", 123},
                      ReadNameCase{"WithoutAPid", ".zub-save-ab.tmp", std::nullopt},
                      ReadNameCase{"WithAnEmptyPid", ".zub-save--ab.tmp", std::nullopt},
                      ReadNameCase{"WithAnEmptyNumber", ".zub-save-123-.tmp", std::nullopt},
                      ReadNameCase{"WithAZeroPid", ".zub-save-0-ab.tmp", std::nullopt},
                      ReadNameCase{"WithAPidTooLarge", ".zub-save-99999999999-ab.tmp", std::nullopt},
                      ReadNameCase{"WithAPidPastTheType", ".zub-save-4294967296-ab.tmp", std::nullopt},
                      ReadNameCase{"WithAnotherDash", ".zub-save-123-ab-c.tmp", std::nullopt},
                      ReadNameCase{"WithASpace", ".zub-save-123-ab .tmp", std::nullopt},
                      ReadNameCase{"OfAnotherProgram", ".other-save-123-ab.tmp", std::nullopt},
                      ReadNameCase{"WithAnotherEnding", ".zub-save-123-ab.tmp~", std::nullopt}),
    CaseName());

// The pid of a child that has ended and been waited for.
pid_t pidOfAnEndedProcess() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stream flushes the child inherited from the test program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Without the wait the child would stay a zombie, whose pid still counts as existing.
  return child;
}

class TempFileRemoval : public ::testing::Test {
 protected:
  TempFileRemoval()
      : gone(folder / tempFileName(pidOfAnEndedProcess(), 1)), own(folder / tempFileName(::getpid(), 2)),
        other(folder / "notas.tmp") {
    for (const auto& file : {gone, own, other}) std::ofstream(file) << "x";
  }
  // Declared before the paths: members are built in this order, and the paths are made from the
  // folder.
  TempFolder folder;
  std::filesystem::path gone, own, other;
};

TEST_F(TempFileRemoval, StaleFilesAreThoseOfEndedProcesses) {
  removeStaleTempFiles(folder.path());
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(TempFileRemoval, OwnFilesAreThisProcesssOnly) {
  removeOwnTempFiles(folder.path());
  EXPECT_TRUE(std::filesystem::exists(gone));
  EXPECT_FALSE(std::filesystem::exists(own));
  EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(TempFileRemoval, AMissingFolderHasNothingToRemove) {
  removeStaleTempFiles(folder / "no_existe");
  removeOwnTempFiles(folder / "no_existe");
  EXPECT_TRUE(std::filesystem::exists(gone));
}

}  // namespace
}  // namespace zub::test
