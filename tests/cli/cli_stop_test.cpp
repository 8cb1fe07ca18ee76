// The command-line tool stopped by SIGINT, SIGTERM, SIGHUP or SIGQUIT, before
// and during the restoration: its exit code, its last word, and the files it
// leaves; and the options --silencioso and --version.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <utility>
#include <thread>

#include "case_name.h"
#include "expected_stages.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using test::PrintTo;
using test::RunningCli;

// Generous: only a tool that never stops reaches it.
constexpr auto hangLimit = 300s;

enum class When {
  AtTheStart,             // already waiting as the tool begins
  WhileStagesAreWritten,  // as soon as the first stage picture is there
  DuringTheRestoration,   // once the restoration has reported its first progress
};

struct StopCase {
  const char* name;
  int signal;
  int exitCode;
  When when;
};

class CliStop : public ::testing::TestWithParam<StopCase> {
 protected:
  // Tall and narrow with a costly search: rows of blocks are short, so a stop
  // is quick, and there are many of them, so the run is long.
  static constexpr int width = 64, height = 2400;

  std::filesystem::path etapas() const { return dir / "etapas"; }
  std::set<std::string> namesInEtapas() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(etapas()))
      names.insert(entry.path().filename().string());
    return names;
  }

  test::TempFolder dir;
};

TEST_P(CliStop, EndsWithTheSignalsCodeAndWritesNoRestoration) {
  const StopCase& c = GetParam();
  const Picture original = test::patternPicture(width, height);
  ASSERT_FALSE(savePictureBmp(original, dir / "entrada.bmp").has_value());
  std::filesystem::create_directories(etapas());
  std::ofstream(etapas() / "genetico.bmp") << "anterior";

  RunningCli running({"--semilla", "5", "--hilos", "2", "--iteraciones", "100", "--poblacion", "150",
                      "entrada.bmp"},
                     dir.path(), c.when == When::AtTheStart ? c.signal : 0);
  if (c.when == When::WhileStagesAreWritten) {
    ASSERT_TRUE(running.pollUntil([&] { return std::filesystem::exists(etapas() / "contraida.bmp"); },
                                  hangLimit));
    running.signal(c.signal);
  } else if (c.when == When::DuringTheRestoration) {
    ASSERT_TRUE(running.waitForErr("Restaurando: 0 %", hangLimit)) << running.errSoFar();
    running.signal(c.signal);
  }
  const auto r = running.finishWithin(hangLimit);

  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_NE(r.err.find("Restauración cancelada\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Restaurando: 100 %"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(test::slurp(etapas() / "genetico.bmp"), "anterior");
  // Stopped as the tool began, it never reached the restoration. (Stopped
  // once a stage is written, it may just have reached it.)
  if (c.when == When::AtTheStart) {
    EXPECT_EQ(r.err.find("Restaurando"), std::string::npos) << r.err;
  }

  // Every stage picture there is whole; nothing else was left, not even a
  // file half-way to its name.
  const Picture contracted = test::expectedContraction(original, width);
  const Picture expanded = test::expectedExpansion(contracted);
  const std::pair<const char*, Picture> stages[] = {
      {"contraida.bmp", contracted},
      {"expandida.bmp", expanded},
      {"grises.bmp", test::expectedGray(expanded)},
      {"original_gris.bmp", test::expectedGray(original)}};
  std::set<std::string> allowed{"genetico.bmp"};
  for (const auto& [name, expected] : stages) {
    allowed.insert(name);
    if (!std::filesystem::exists(etapas() / name)) continue;
    LoadResult written = loadPictureFile(etapas() / name);
    ASSERT_TRUE(written) << name << ": " << written.error.message;
    EXPECT_EQ(*written.picture, expected) << name;
  }
  for (const std::string& name : namesInEtapas()) EXPECT_TRUE(allowed.contains(name)) << name;
  if (c.when == When::AtTheStart) {
    EXPECT_EQ(namesInEtapas(), std::set<std::string>{"genetico.bmp"});
  } else if (c.when == When::DuringTheRestoration) {
    EXPECT_EQ(namesInEtapas(), allowed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CliStop,
    ::testing::Values(StopCase{"InterruptAtTheStart", SIGINT, 130, When::AtTheStart},
                      StopCase{"TerminateAtTheStart", SIGTERM, 143, When::AtTheStart},
                      StopCase{"InterruptWhileStagesAreWritten", SIGINT, 130, When::WhileStagesAreWritten},
                      StopCase{"TerminateWhileStagesAreWritten", SIGTERM, 143, When::WhileStagesAreWritten},
                      StopCase{"InterruptDuringTheRestoration", SIGINT, 130, When::DuringTheRestoration},
                      StopCase{"TerminateDuringTheRestoration", SIGTERM, 143, When::DuringTheRestoration},
                      StopCase{"HangUpAtTheStart", SIGHUP, 129, When::AtTheStart},
                      StopCase{"QuitAtTheStart", SIGQUIT, 131, When::AtTheStart},
                      StopCase{"HangUpWhileStagesAreWritten", SIGHUP, 129, When::WhileStagesAreWritten},
                      StopCase{"QuitWhileStagesAreWritten", SIGQUIT, 131, When::WhileStagesAreWritten},
                      StopCase{"HangUpDuringTheRestoration", SIGHUP, 129, When::DuringTheRestoration},
                      StopCase{"QuitDuringTheRestoration", SIGQUIT, 131, When::DuringTheRestoration}),
    test::CaseName());

// The two zooms are made beside their places while the restoration runs and
// wait there for their turns after the map: a stop then drops them unseen,
// and the folder holds what it held before they were made.
class CliStopWithTheZoomsBeside : public CliStop {};

TEST_P(CliStopWithTheZoomsBeside, LeavesNoZoomAndNoTemporaryFile) {
  const StopCase& c = GetParam();
  const Picture original = test::patternPicture(width, height);
  ASSERT_FALSE(savePictureBmp(original, dir / "entrada.bmp").has_value());
  std::filesystem::create_directories(etapas());
  std::ofstream(etapas() / "zoom_promedio.bmp") << "anterior";

  RunningCli running({"--semilla", "5", "--hilos", "2", "--iteraciones", "100", "--poblacion", "150",
                      "entrada.bmp"},
                     dir.path());
  ASSERT_TRUE(running.waitForErr("Restaurando: 0 %", hangLimit)) << running.errSoFar();
  // Every stage picture in its place, and five files beside theirs: the
  // zooms, and the three files following the restoration's rows (the
  // restored picture, the map, the blocks' best before the final smoothing),
  // half written.
  const auto zoomsBeside = [&] {
    int temporary = 0;
    std::set<std::string> names = namesInEtapas();
    for (const std::string& name : names) temporary += name.find(".zub-save-") != std::string::npos;
    return temporary == 5 && names.contains("grises.bmp") && names.contains("original_gris.bmp");
  };
  ASSERT_TRUE(running.pollUntil(zoomsBeside, hangLimit));
  running.signal(c.signal);
  const auto r = running.finishWithin(hangLimit);

  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_NE(r.err.find("Restauración cancelada\n"), std::string::npos) << r.err;
  EXPECT_EQ(namesInEtapas(), (std::set<std::string>{"contraida.bmp", "expandida.bmp", "grises.bmp",
                                                     "original_gris.bmp", "zoom_promedio.bmp"}));
  EXPECT_EQ(test::slurp(etapas() / "zoom_promedio.bmp"), "anterior");
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStopWithTheZoomsBeside,
                         ::testing::Values(StopCase{"Interrupt", SIGINT, 130, When::DuringTheRestoration},
                                           StopCase{"Terminate", SIGTERM, 143, When::DuringTheRestoration}),
                         test::CaseName());

// A stop signal at any moment of a run with large pictures, many of them on
// their way to disk at once: the run ends on its own path, and leaves whole
// pictures and no temporary file.
struct StopAnyMomentCase {
  const char* name;
  int signal;
  int exitCode;
};

class CliStopAtAnyMoment : public ::testing::TestWithParam<StopAnyMomentCase> {
 protected:
  static constexpr int width = 1500, height = 1000;
  static constexpr int moments = 12;
  test::TempFolder dir;
};

TEST_P(CliStopAtAnyMoment, LeavesNoTemporaryFile) {
  const StopAnyMomentCase& c = GetParam();
  ASSERT_FALSE(savePictureBmp(test::patternPicture(width, height), dir / "entrada.bmp").has_value());
  for (int moment = 0; moment < moments; ++moment) {
    std::error_code ec;
    std::filesystem::remove_all(dir / "etapas", ec);
    // Without --semilla the tool names its seed once the folder is made and
    // its signals are watched; the signal follows after a moment.
    RunningCli running({"--hilos", "2", "--iteraciones", "1", "--poblacion", "4", "entrada.bmp"}, dir.path());
    ASSERT_TRUE(running.waitForErr("Semilla: ", hangLimit)) << running.errSoFar();
    std::this_thread::sleep_for(std::chrono::milliseconds(8 * moment));
    running.signal(c.signal);
    const auto r = running.finishWithin(hangLimit);

    if (r.exitCode == 0) {
      EXPECT_NE(r.out.find("Etapas escritas"), std::string::npos) << moment << r.err;
    } else {
      EXPECT_EQ(r.exitCode, c.exitCode) << moment << r.err;
      EXPECT_NE(r.err.find("Restauración cancelada\n"), std::string::npos) << moment << r.err;
    }
    for (const auto& folder : {dir.path(), dir / "etapas"})
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".zub-save-"), std::string::npos) << moment << ": " << name;
        if (folder != dir.path()) {
          LoadResult written = loadPictureFile(entry.path());
          ASSERT_TRUE(written) << moment << ": " << name << ": " << written.error.message;
          EXPECT_EQ(written.picture->width(), width) << moment << ": " << name;
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStopAtAnyMoment,
                         ::testing::Values(StopAnyMomentCase{"HangUp", SIGHUP, 129},
                                           StopAnyMomentCase{"Quit", SIGQUIT, 131}),
                         test::CaseName());

// A temporary file a killed run left in DIR is removed by the next run into
// DIR, only when its name is exactly the tool's own and names a process that no
// longer exists; anything else there stays.
enum class Planted { File, Link, Folder };

struct StaleCase {
  const char* name;
  const char* file;  // "{gone}": the pid of a process that has ended; "{alive}": this test's
  Planted planted;
  bool removed;
};

void PrintTo(const StaleCase& row, std::ostream* out) { *out << row.name; }

// The pid of a child that has ended and been waited for: no process has it,
// unless the system hands it out again at once.
pid_t pidOfAnEndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::string withPids(std::string name, pid_t gone) {
  for (const auto& [mark, pid] : {std::pair<std::string, pid_t>{"{gone}", gone}, {"{alive}", ::getpid()}})
    if (const auto at = name.find(mark); at != std::string::npos) name.replace(at, mark.size(), std::to_string(pid));
  return name;
}

class CliStaleTempFile : public ::testing::TestWithParam<StaleCase> {
 protected:
  test::TempFolder dir;
};

TEST_P(CliStaleTempFile, OnlyOneOfAnEndedRunIsRemoved) {
  const StaleCase& c = GetParam();
  ASSERT_FALSE(savePictureBmp(test::patternPicture(16, 12), dir / "entrada.bmp").has_value());
  std::filesystem::create_directory(dir / "etapas");
  const std::string name = withPids(c.file, pidOfAnEndedProcess());
  const auto planted = dir / "etapas" / name;
  switch (c.planted) {
    case Planted::File: std::ofstream(planted) << "restos"; break;
    case Planted::Link:
      std::ofstream(dir / "destino.txt") << "mío";
      std::filesystem::create_symlink("../destino.txt", planted);
      break;
    case Planted::Folder: std::filesystem::create_directory(planted); break;
  }
  const auto r = test::runCli({"--semilla", "1", "entrada.bmp"}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(planted)), !c.removed) << name;
  if (c.planted == Planted::Link) {
    EXPECT_EQ(test::slurp(dir / "destino.txt"), "mío");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "etapas" / "genetico.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, CliStaleTempFile,
    ::testing::Values(StaleCase{"OfAnEndedProcess", ".zub-save-{gone}-3d093de53cf.tmp", Planted::File, true},
                      StaleCase{"OfAnEndedProcessWithTheSmallestNumber", ".zub-save-{gone}-0.tmp", Planted::File, true},
                      StaleCase{"OfARunningProcess", ".zub-save-{alive}-3d093de53cf.tmp", Planted::File, false},
                      StaleCase{"OfTheFirstProcess", ".zub-save-1-3d093de53cf.tmp", Planted::File, false},
                      StaleCase{"ALinkUnderTheName", ".zub-save-{gone}-3d093de53cf.tmp", Planted::Link, false},
                      StaleCase{"AFolderUnderTheName", ".zub-save-{gone}-3d093de53cf.tmp", Planted::Folder, false},
                      StaleCase{"WithoutAPid", ".zub-save-3d093de53cf.tmp", Planted::File, false},
                      StaleCase{"WithSomethingAfter", ".zub-save-{gone}-3d093de53cf.tmp.bak", Planted::File, false},
                      StaleCase{"WithSomethingBefore", "x.zub-save-{gone}-3d093de53cf.tmp", Planted::File, false},
                      StaleCase{"WithoutTheDot", "zub-save-{gone}-3d093de53cf.tmp", Planted::File, false},
                      StaleCase{"WithCapitalHexDigits", ".zub-save-{gone}-3D093DE53CF.tmp", Planted::File, false},
                      StaleCase{"WithALeadingZeroInThePid", ".zub-save-0{gone}-3d093de53cf.tmp", Planted::File, false},
                      StaleCase{"WithANumberTooLong", ".zub-save-{gone}-123456789abcdef01.tmp", Planted::File, false},
                      StaleCase{"WithASignedPid", ".zub-save-+{gone}-3d093de53cf.tmp", Planted::File, false}),
    test::CaseName());

class CliOutput : public ::testing::Test {
 protected:
  std::string writeInput() {
    EXPECT_FALSE(savePictureBmp(test::patternPicture(16, 40), dir / "entrada.bmp").has_value());
    return "entrada.bmp";
  }
  test::TempFolder dir;
};

TEST_F(CliOutput, QuietPrintsNothingButStillWritesEveryStage) {
  const auto r = test::runCli({"--silencioso", writeInput()}, dir.path());  // no seed: none printed either
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "etapas" / "genetico.bmp"));
}

TEST_F(CliOutput, QuietStillPrintsErrors) {
  EXPECT_FALSE(savePictureBmp(test::patternPicture(8, 3), dir / "baja.bmp").has_value());
  const auto r = test::runCli({"--semilla", "1", "baja.bmp", "--silencioso"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Ha ocurrido algun problema con la imagen"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Motivo: "), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Restaurando"), std::string::npos) << r.err;
}

TEST_F(CliOutput, QuietTakesNoValue) {
  const auto r = test::runCli({"--silencioso"}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Falta la IMAGEN."), std::string::npos) << r.err;
}

TEST_F(CliOutput, VersionPrintsTheProjectsVersionAndRunsNothing) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"--version", writeInput()}, {"--umbral", "1", "--version"}}) {
    const auto r = test::runCli(args, dir.path());
    EXPECT_EQ(r.exitCode, 0) << args.size();
    EXPECT_EQ(r.out, std::string("zubgenetico-cli ") + ZUB_PROJECT_VERSION + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "etapas"));
  }
}

TEST_F(CliOutput, UsageNamesTheNewOptionsAndTheStopCodes) {
  const auto r = test::runCli({"--help"}, dir.path());
  for (const char* part : {"--silencioso", "--version", "SIGINT", "130", "SIGTERM", "143", "SIGHUP", "129",
                           "SIGQUIT", "131"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace zub::test
