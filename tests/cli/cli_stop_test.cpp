// The command-line tool stopped by SIGINT or SIGTERM, before and during the
// restoration: its exit code, its last word, and the files it leaves; and the
// options --silencioso and --version.
#include <gtest/gtest.h>

#include <csignal>
#include <set>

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
                      StopCase{"TerminateDuringTheRestoration", SIGTERM, 143, When::DuringTheRestoration}),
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
  for (const char* part : {"--silencioso", "--version", "SIGINT", "130", "SIGTERM", "143"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace zub::test
