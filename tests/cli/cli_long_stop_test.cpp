// The command-line tool stopped during the largest search the options accept,
// where one row of blocks would take hours: one SIGINT ends it as a stop
// between rows does, and a second one, sent before the first has ended it,
// ends it at once. Either way the user's files are as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using test::PrintTo;
using test::RunningCli;

// Generous: only a tool that does not stop within the row reaches it.
constexpr auto hangLimit = 120s;

struct LongStopCase {
  const char* name;
  int interrupts;  // SIGINTs sent, one after the other
  bool saysCancelled;  // the tool's own last word
};

class CliLongStop : public ::testing::TestWithParam<LongStopCase> {
 protected:
  static constexpr int width = 16, height = 8;
  test::TempFolder dir;
};

TEST_P(CliLongStop, EndsWith130AndKeepsTheEarlierRestoration) {
  const LongStopCase& c = GetParam();
  ASSERT_FALSE(savePictureBmp(test::patternPicture(width, height), dir / "entrada.bmp").has_value());
  std::filesystem::create_directories(dir / "etapas");
  std::ofstream(dir / "etapas" / "genetico.bmp") << "anterior";

  RunningCli running({"--semilla", "3", "--hilos", "2", "--iteraciones", "32767", "--poblacion", "32767",
                      "entrada.bmp"},
                     dir.path());
  // The gray stage is the restoration's input: once it is on disk the
  // restoration has started (its progress stays held behind the stage writes
  // until a row is done), and a moment later it is well into the first row.
  ASSERT_TRUE(running.pollUntil([&] { return std::filesystem::exists(dir / "etapas" / "grises.bmp"); },
                                hangLimit));
  std::this_thread::sleep_for(300ms);
  for (int sent = 0; sent < c.interrupts; ++sent) {
    if (sent > 0) std::this_thread::sleep_for(2ms);  // two signals, not one pending twice
    running.signal(SIGINT);
  }
  const auto r = running.finishWithin(hangLimit);

  EXPECT_EQ(r.exitCode, 130) << r.err;
  if (c.saysCancelled) {
    EXPECT_NE(r.err.find("Restauración cancelada\n"), std::string::npos) << r.err;
  }
  EXPECT_EQ(r.err.find("Restaurando: 100 %"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(test::slurp(dir / "etapas" / "genetico.bmp"), "anterior");
  // Every picture in place is whole (a tool ended at once may leave a hidden
  // temporary beside one, which the next run removes).
  for (const auto& entry : std::filesystem::directory_iterator(dir / "etapas")) {
    const std::string name = entry.path().filename().string();
    if (name == "genetico.bmp" || name.starts_with(".zub-save-")) continue;
    LoadResult written = loadPictureFile(entry.path());
    EXPECT_TRUE(written) << name << ": " << written.error.message;
  }
}

INSTANTIATE_TEST_SUITE_P(Interrupts, CliLongStop,
                         ::testing::Values(LongStopCase{"OneStopsWithinTheRow", 1, true},
                                           LongStopCase{"ASecondEndsTheToolAtOnce", 2, false}),
                         test::CaseName());

}  // namespace
}  // namespace zub::test
