// The window's command line: --help and --version are answered before Qt
// starts; everything else opens the window and is Qt's to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "shell/app/command_line.h"

namespace zub::test {
namespace {

using test::PrintTo;

using shell::StartRequest;

// Puts each row's arguments behind a program name, passes them to startRequest as a count and an
// array, and compares the request it returns with the row's. The rows reach three outcomes: open
// the window, print the help or print the version. A separate test reads the help and version
// texts themselves.
struct StartCase {
  const char* name;
  std::vector<const char*> args;  // after the program's name
  StartRequest expected;
};

class WindowCommandLine : public ::testing::TestWithParam<StartCase> {};

TEST_P(WindowCommandLine, AsksForWhatItNames) {
  std::vector<const char*> argv{"zubgenetico"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  // No null pointer follows the last argument here, so only the count marks the end of the array.
  EXPECT_EQ(shell::startRequest(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// With both options given, the earlier one decides. An abbreviation such as --vers is not
// accepted.
const StartCase cases[] = {
    {"Nothing", {}, StartRequest::OpenWindow},
    {"QtsOwnOptions", {"-platform", "offscreen", "-style", "Fusion"}, StartRequest::OpenWindow},
    {"UnknownOption", {"--otra"}, StartRequest::OpenWindow},
    {"Help", {"--help"}, StartRequest::PrintHelp},
    {"ShortHelp", {"-h"}, StartRequest::PrintHelp},
    {"Version", {"--version"}, StartRequest::PrintVersion},
    {"VersionAfterQtsOptions", {"-platform", "offscreen", "--version"}, StartRequest::PrintVersion},
    {"FirstOfHelpAndVersion", {"--version", "--help"}, StartRequest::PrintVersion},
    {"FirstOfVersionAndHelp", {"--help", "--version"}, StartRequest::PrintHelp},
    {"PrefixIsNoOption", {"--vers"}, StartRequest::OpenWindow},
};
INSTANTIATE_TEST_SUITE_P(Arguments, WindowCommandLine, ::testing::ValuesIn(cases), CaseName());

// rfind from position 0 can match only at the start, so 0 means the text begins with the name and
// a space.
TEST(WindowCommandLineTexts, NameTheProgramAndItsVersion) {
  EXPECT_EQ(shell::versionText().rfind("zubgenetico ", 0), 0u);
  EXPECT_EQ(shell::versionText().back(), '\n');
  for (const char* option : {"--help", "--version"})
    EXPECT_NE(shell::usageText().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zub::test
