// Finding and starting other programs: the paint program's command line of the
// other system stands for the first paint program on the search path, and
// every program is started by its path, detached, never through a shell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fake_programs.h"
#include "platform/program_launcher.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;

std::string joined(const std::vector<fs::path>& folders) {
  std::string path;
  for (const auto& folder : folders) path += (path.empty() ? "" : ":") + folder.string();
  return path;
}

// ---- Which paint program the command line stands for ----

struct PaintCase {
  const char* name;
  // Lays out the folders under root and returns the search path and the
  // program expected (relative to root; empty: none).
  std::function<std::pair<std::string, std::string>(const fs::path& root)> layOut;
};

std::vector<PaintCase> paintCases() {
  const std::string fake = "#!/bin/sh\n";
  return {
      {"OnlyOneOnThePath",
       [=](const fs::path& r) {
         writeProgram(r / "b" / "pinta", fake);
         return std::pair{joined({r / "a", r / "b"}), std::string("b/pinta")};
       }},
      {"TheListsOrderWinsOverTheFolders",
       [=](const fs::path& r) {
         writeProgram(r / "a" / "gimp", fake);
         writeProgram(r / "b" / "kolourpaint", fake);
         return std::pair{joined({r / "a", r / "b"}), std::string("b/kolourpaint")};
       }},
      {"TheFirstFolderWinsForOneName",
       [=](const fs::path& r) {
         writeProgram(r / "a" / "mtpaint", fake);
         writeProgram(r / "b" / "mtpaint", fake);
         return std::pair{joined({r / "a", r / "b"}), std::string("a/mtpaint")};
       }},
      {"NotExecutableIsPassedOver",
       [=](const fs::path& r) {
         writeProgram(r / "a" / "kolourpaint", fake, 0644);
         writeProgram(r / "a" / "krita", fake);
         return std::pair{joined({r / "a"}), std::string("a/krita")};
       }},
      {"AFolderOfThatNameIsPassedOver",
       [=](const fs::path& r) {
         fs::create_directories(r / "a" / "kolourpaint");
         writeProgram(r / "b" / "kolourpaint", fake);
         return std::pair{joined({r / "a", r / "b"}), std::string("b/kolourpaint")};
       }},
      {"ALinkToAProgramCounts",
       [=](const fs::path& r) {
         writeProgram(r / "real" / "pinta-1.7", fake);
         fs::create_directories(r / "a");
         fs::create_symlink(r / "real" / "pinta-1.7", r / "a" / "pinta");
         return std::pair{joined({r / "a"}), std::string("a/pinta")};
       }},
      {"MissingFoldersAreSkipped",
       [=](const fs::path& r) {
         writeProgram(r / "b" / "gimp", fake);
         return std::pair{joined({r / "no_hay", r / "b"}), std::string("b/gimp")};
       }},
      {"NoneOnThePath",
       [=](const fs::path& r) {
         writeProgram(r / "a" / "paint", fake);     // not on the list
         writeProgram(r / "a" / "Pbrush.exe", fake);  // the other system's name is no program here
         return std::pair{joined({r / "a"}), std::string()};
       }},
      {"EmptySearchPath",
       [=](const fs::path& r) {
         writeProgram(r / "a" / "pinta", fake);
         return std::pair{std::string(), std::string()};
       }},
  };
}

class PaintStandIn : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintStandIn, ResolvesToTheFirstListedProgramFound) {
  TempFolder root;
  const auto [searchPath, expected] = GetParam().layOut(root.path());
  const auto found = ProgramLauncher(searchPath).resolve(paintCommandLine);
  if (expected.empty()) {
    EXPECT_EQ(found, std::nullopt);
  } else {
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, root.path() / expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, PaintStandIn, ::testing::ValuesIn(paintCases()),
                         CaseName());

TEST(PaintStandIn, TheCommandLineIsTheOtherSystemsPaintProgram) {
  EXPECT_EQ(paintCommandLine, "c:\\windows\\Pbrush.exe");
}

// An empty entry of a list is the current folder, as in any search path; the
// result is absolute all the same.
TEST(FindProgram, AnEmptyEntryIsTheCurrentFolder) {
  TempFolder root;
  writeProgram(root / "pinta", "#!/bin/sh\n");
  std::optional<fs::path> found;
  {
    InFolder here(root.path());
    found = findProgram("pinta", "/no_hay::/tampoco");
  }
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->is_absolute());
  EXPECT_TRUE(fs::equivalent(*found, root / "pinta"));
}

TEST(FindProgram, ANameWithASlashIsOnlyChecked) {
  TempFolder root;
  writeProgram(root / "a" / "prog", "#!/bin/sh\n");
  const std::string elsewhere = joined({root / "b"});
  EXPECT_EQ(findProgram((root / "a" / "prog").string(), elsewhere), root / "a" / "prog");
  EXPECT_EQ(findProgram((root / "a" / "falta").string(), joined({root / "a"})), std::nullopt);
  EXPECT_EQ(findProgram("", joined({root / "a"})), std::nullopt);
}

// ---- Starting ----

struct Started {
  fs::path report, release, finished;
  explicit Started(const TempFolder& folder)
      : report(folder / "informe"), release(folder / "suelta"), finished(folder / "terminado") {}
};

// The program runs on while start has long returned: nothing waits for it, it
// is no child of ours, and it has a session of its own.
TEST(StartDetached, ReturnsWhileTheProgramRunsAndLeavesNoChild) {
  TempFolder folder;
  const Started s(folder);
  const fs::path program =
      writeProgram(folder / "bin" / "pinta", reportingScript(s.report, s.release, s.finished));

  const auto error = ProgramLauncher(joined({folder / "bin"})).start(paintCommandLine);
  ASSERT_EQ(error, std::nullopt) << error->message;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // nothing of ours to reap
  EXPECT_EQ(errno, ECHILD);

  ASSERT_TRUE(appears(s.report));
  EXPECT_FALSE(fs::exists(s.finished));  // still waiting for us to let it go
  std::istringstream lines(readText(s.report));
  std::string argv0;
  int argc = -1;
  pid_t pid = 0, parent = 0;
  lines >> argv0 >> argc >> pid >> parent;
  EXPECT_EQ(argv0, program.string());
  EXPECT_EQ(argc, 0);
  EXPECT_NE(parent, ::getpid());
  EXPECT_NE(::getsid(pid), ::getsid(0));

  writeProgram(s.release, "", 0644);
  EXPECT_TRUE(appears(s.finished));
}

// Nothing in a folder's name, a program's name or a path the registry gives
// is ever read by a shell. A shell would create the INYECTADO files in the
// current folder, the test's folder here, beside the one file the program
// makes.
struct InjectionCase {
  const char* name;
  const char* folder;   // the program's folder, under the test's folder
  const char* program;  // its file name
  bool paint;           // started through the paint command line (else by path)
};

class NoShell : public ::testing::TestWithParam<InjectionCase> {};

TEST_P(NoShell, NamesAreNeverInterpreted) {
  const auto& c = GetParam();
  TempFolder root;
  InFolder here(root.path());
  const fs::path marker = root / "ejecutado";
  const fs::path program = writeProgram(root / c.folder / c.program, touchingScript(marker));
  const ProgramLauncher launcher(joined({root / c.folder}));
  const auto error = c.paint ? launcher.start(paintCommandLine) : launcher.start(program.string());
  ASSERT_EQ(error, std::nullopt) << error->message;
  ASSERT_TRUE(appears(marker));
  std::set<std::string> everything;
  for (const auto& entry : fs::recursive_directory_iterator(root.path()))
    everything.insert(fs::relative(entry.path(), root.path()).string());
  const std::string folder = c.folder;
  EXPECT_EQ(everything, (std::set<std::string>{folder, folder + "/" + c.program, "ejecutado"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NoShell,
    ::testing::Values(
        InjectionCase{"SubstitutionInTheFolder", "$(touch INYECTADO1)", "kolourpaint", true},
        InjectionCase{"SemicolonInTheFolder", "x; touch INYECTADO2 #", "pinta", true},
        InjectionCase{"BackquotesInTheFolder", "`touch INYECTADO3`", "gimp", true},
        InjectionCase{"SpacesAndQuotesInTheFolder", "mis programas 'y' \"más\"", "krita", true},
        InjectionCase{"SemicolonInTheProgram", "bin", "info; touch INYECTADO4", false},
        InjectionCase{"SubstitutionInTheProgram", "bin", "info $(touch INYECTADO5)", false},
        InjectionCase{"PipeAndRedirection", "bin", "info | tee INYECTADO6 > x", false}),
    CaseName());

// The errors a start reports; none of them leaves a process behind.
struct FailureCase {
  const char* name;
  std::function<std::string(const fs::path& root)> prepare;  // the command line
  int code;
};

std::vector<FailureCase> failureCases() {
  return {
      {"NoPaintProgramOnThePath",
       [](const fs::path& r) {
         fs::create_directories(r / "vacia");
         return std::string(paintCommandLine);
       },
       0},
      {"MissingFile", [](const fs::path& r) { return (r / "no_existe").string(); }, ENOENT},
      {"MissingFolder", [](const fs::path& r) { return (r / "no_hay" / "prog").string(); }, ENOENT},
      {"NotExecutable",
       [](const fs::path& r) { return writeProgram(r / "prog", "#!/bin/sh\n", 0644).string(); },
       EACCES},
      {"AFolder",
       [](const fs::path& r) {
         fs::create_directories(r / "carpeta");
         return (r / "carpeta").string();
       },
       EACCES},
      // A shell would run this; the system's exec refuses it.
      {"ScriptWithoutInterpreterLine",
       [](const fs::path& r) { return writeProgram(r / "prog", ": > ejecutado\n").string(); },
       ENOEXEC},
      {"MissingInterpreter",
       [](const fs::path& r) { return writeProgram(r / "prog", "#!/no_hay/sh\n").string(); },
       ENOENT},
      {"EmptyCommandLine", [](const fs::path&) { return std::string(); }, 0},
  };
}

class StartFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartFailure, ReportsTheReason) {
  const auto& c = GetParam();
  TempFolder root;
  InFolder here(root.path());  // where a shell would have written "ejecutado"
  const std::string commandLine = c.prepare(root.path());
  const ProgramLauncher launcher(joined({root / "vacia"}));
  const auto error = launcher.start(commandLine);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, c.code) << error->message;
  EXPECT_FALSE(error->message.empty());
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_FALSE(fs::exists(root / "ejecutado"));
}

INSTANTIATE_TEST_SUITE_P(Failures, StartFailure, ::testing::ValuesIn(failureCases()),
                         CaseName());

// A descriptor of ours that is not marked close-on-exec (as a library may
// leave one) does not reach the program.
TEST(StartDetached, TheProgramGetsNoneOfOurDescriptors) {
  TempFolder folder;
  constexpr int ours = 57;
  const int opened = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(opened, 0);
  ASSERT_EQ(::dup2(opened, ours), ours);
  ::close(opened);
  const fs::path out = folder / "descriptores";
  const fs::path program = writeProgram(
      folder / "prog", "#!/bin/sh\nls /proc/$$/fd > '" + out.string() + ".part'\nmv '" +
                           out.string() + ".part' '" + out.string() + "'\n");
  const auto error = startDetached(program, {program.string()});
  ::close(ours);
  ASSERT_EQ(error, std::nullopt) << error->message;
  ASSERT_TRUE(appears(out));
  std::istringstream listed(readText(out));
  std::set<int> descriptors;
  for (int listedFd = 0; listed >> listedFd;) descriptors.insert(listedFd);
  EXPECT_TRUE(descriptors.count(0) && descriptors.count(1) && descriptors.count(2));
  EXPECT_EQ(descriptors.count(ours), 0u);
}

// Signals we block, and a broken pipe we ignore (as a networking library may
// have it), are not passed on: the program starts as from a login.
TEST(StartDetached, TheProgramGetsNoneOfOurSignalSettings) {
  TempFolder folder;
  sigset_t blocked, before;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
  const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
  // Not a shell script: a shell clears its signal mask when it starts.
  const auto copy = findProgram("cp", "/usr/bin:/bin");
  ASSERT_TRUE(copy);
  const fs::path out = folder / "estado";
  const auto error = startDetached(*copy, {"cp", "/proc/self/status", out.string()});
  std::signal(SIGPIPE, oldPipe);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ASSERT_EQ(error, std::nullopt) << error->message;
  ASSERT_TRUE(appears(out));
  std::string status;
  for (int i = 0; i < 1000 && status.find("SigCgt:") == std::string::npos; ++i) {
    status = readText(out);  // cp may still be writing it
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto field = [&](const std::string& name) {
    const auto at = status.find(name + ":\t");
    return at == std::string::npos ? std::string() : status.substr(at + name.size() + 2, 16);
  };
  const std::string blockedMask = field("SigBlk"), ignoredMask = field("SigIgn");
  EXPECT_EQ(blockedMask, "0000000000000000");
  ASSERT_EQ(ignoredMask.size(), 16u) << status;
  const unsigned long long ignored = std::stoull(ignoredMask, nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << ignoredMask;
}

// Arguments travel as they are, one each, however they look.
TEST(StartDetached, PassesArgumentsWordForWord) {
  TempFolder folder;
  const fs::path out = folder / "argumentos";
  const fs::path program = writeProgram(
      folder / "prog", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" +
                           out.string() + ".part'\nmv '" + out.string() + ".part' '" +
                           out.string() + "'\n");
  const auto error =
      startDetached(program, {program.string(), "a b", "$(true)", "; x", "", "'\""});
  ASSERT_EQ(error, std::nullopt) << error->message;
  ASSERT_TRUE(appears(out));
  EXPECT_EQ(readText(out), "[a b][$(true)][; x][]['\"]");
}

}  // namespace
}  // namespace zub::test
