// Both programs answer --version with the project's one version, and the window
// answers --version and --help without a display: with no DISPLAY, no
// WAYLAND_DISPLAY and no QT_QPA_PLATFORM, as from a text console or a build.
#include <gtest/gtest.h>

#include "case_name.h"
#include "program_output.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct VersionCase {
  const char* name;
  const char* program;
  const char* programName;
};

ProgramOutput runWithoutDisplay(const char* program, const char* option) {
  return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + shellQuoted(program) + " " + option);
}

class Version : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Version, IsTheProjectsWithoutADisplay) {
  const auto r = runWithoutDisplay(GetParam().program, "--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string(GetParam().programName) + " " + ZUB_PROJECT_VERSION + "\n");
}

TEST_P(Version, HelpNeedsNoDisplayEither) {
  const auto r = runWithoutDisplay(GetParam().program, "--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind(std::string("Uso: ") + GetParam().programName + " ", 0), 0u) << r.out;
}

const VersionCase programs[] = {
    {"zubgenetico_cli", ZUB_CLI_PATH, "zubgenetico-cli"},
#ifdef ZUB_WINDOW_PATH
    {"zubgenetico", ZUB_WINDOW_PATH, "zubgenetico"},
#endif
};
INSTANTIATE_TEST_SUITE_P(Programs, Version, ::testing::ValuesIn(programs), CaseName());

}  // namespace
}  // namespace zub::test
