// What the tool writes to its standard output and error must arrive: when it
// cannot (a full disk stands in as /dev/full), a run that would have ended
// well ends with exit 1, and everything else it does stays the same.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

enum class FullStream { Out, Err };

struct FullRun {
  int exitCode = -1;
  std::string other;  // what the tool wrote to the stream that was not full
};

// The tool with one of its two streams on /dev/full, where every write fails
// with ENOSPC, and the other on a file in cwd.
FullRun runWithFullStream(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                          FullStream full) {
  const auto otherFile = cwd / ".cli-other";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fullFd = ::open("/dev/full", O_WRONLY);
    const int otherFd = ::open(otherFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fullFd < 0 || otherFd < 0) ::_exit(126);
    ::dup2(fullFd, full == FullStream::Out ? 1 : 2);
    ::dup2(otherFd, full == FullStream::Out ? 2 : 1);
    if (::chdir(cwd.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(ZUB_CLI_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZUB_CLI_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  FullRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.other = slurp(otherFile);
  std::error_code ec;
  std::filesystem::remove(otherFile, ec);
  return run;
}

struct FullStreamCase {
  const char* name;
  std::vector<std::string> args;  // "IMAGEN" stands for an 8 × 8 picture
  FullStream full;
  int exitCode;
  bool stagesWritten;
};

class CliFullStream : public ::testing::TestWithParam<FullStreamCase> {
 protected:
  TempFolder dir;
};

TEST_P(CliFullStream, EndsWithTheExitCodeOfWhatWasLost) {
  ASSERT_FALSE(savePictureBmp(patternPicture(8, 8), dir / "entrada.bmp").has_value());
  std::vector<std::string> args = GetParam().args;
  for (auto& a : args)
    if (a == "IMAGEN") a = "entrada.bmp";
  const FullRun run = runWithFullStream(args, dir.path(), GetParam().full);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.other;
  // The run's files do not depend on whether its words arrived.
  EXPECT_EQ(std::filesystem::exists(dir / "etapas" / "genetico.bmp"), GetParam().stagesWritten);
  EXPECT_EQ(std::filesystem::exists(dir / "etapas" / "diferencia.bmp"), GetParam().stagesWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CliFullStream,
    ::testing::Values(
        FullStreamCase{"HelpOnFullOutput", {"--help"}, FullStream::Out, 1, false},
        FullStreamCase{"VersionOnFullOutput", {"--version"}, FullStream::Out, 1, false},
        // The last line, "Etapas escritas en etapas", is lost.
        FullStreamCase{"RunOnFullOutput", {"--semilla", "1", "IMAGEN"}, FullStream::Out, 1, true},
        // The progress lines are lost.
        FullStreamCase{"RunOnFullError", {"--semilla", "1", "IMAGEN"}, FullStream::Err, 1, true},
        // The seed, told because none was given, is lost, and so is the progress.
        FullStreamCase{"RunWithoutSeedOnFullError", {"IMAGEN"}, FullStream::Err, 1, true},
        // Nothing is written to a stream the run does not use: nothing is lost.
        // A quiet run tells neither its seed nor its progress.
        FullStreamCase{"QuietRunWithoutSeedOnFullError", {"--silencioso", "IMAGEN"}, FullStream::Err, 0, true},
        FullStreamCase{"QuietRunOnFullOutput", {"--silencioso", "--semilla", "1", "IMAGEN"}, FullStream::Out, 0,
                       true},
        FullStreamCase{"HelpOnFullError", {"--help"}, FullStream::Err, 0, false},
        // A run that fails keeps its own exit code.
        FullStreamCase{"UsageErrorOnFullError", {"--desconocida", "IMAGEN"}, FullStream::Err, 2, false},
        FullStreamCase{"MissingPictureOnFullError", {"--semilla", "1", "no-existe.bmp"}, FullStream::Err, 1, false}),
    CaseName());

}  // namespace
}  // namespace zub::test
