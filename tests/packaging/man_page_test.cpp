// Each manual page names exactly the options its program's --help names: an
// option added to a program fails here until its page tells of it too.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "case_name.h"
#include "program_output.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct PageCase {
  const char* name;
  const char* program;
  const char* page;  // file name in packaging/man
};

// The page as a reader sees its words: roff's escaped minus "\-" is a minus,
// and font changes (\fB, \fI, \fR, \fP) are not letters.
std::string plainRoff(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == '-') { plain += '-'; ++i; continue; }
      if (text[i + 1] == 'f' && i + 2 < text.size()) { i += 2; continue; }
    }
    plain += text[i];
  }
  return plain;
}

std::string pageText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return plainRoff(s.str());
}

class ManPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(ManPage, NamesTheOptionsOfHelpAndNoOthers) {
  const auto help = runCommand(shellQuoted(GetParam().program) + " --help");
  ASSERT_EQ(help.exitCode, 0);
  const auto helpOptions = longOptions(help.out);
  ASSERT_FALSE(helpOptions.empty()) << help.out;
  const std::string page = std::string(ZUB_MAN_DIR) + "/" + GetParam().page;
  ASSERT_TRUE(std::ifstream(page).good()) << page;
  const auto pageOptions = longOptions(pageText(page));
  for (const auto& option : helpOptions)
    EXPECT_TRUE(pageOptions.count(option)) << GetParam().page << " does not name " << option;
  for (const auto& option : pageOptions)
    EXPECT_TRUE(helpOptions.count(option)) << GetParam().page << " names " << option << ", which --help does not";
}

// The names of the pictures a text lists ("contraida.bmp", ...).
std::set<std::string> pictureNames(const std::string& text) {
  std::set<std::string> names;
  const std::string suffix = ".bmp";
  for (std::size_t end = text.find(suffix); end != std::string::npos; end = text.find(suffix, end + 1)) {
    std::size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
    if (start < end) names.insert(text.substr(start, end - start + suffix.size()));
  }
  return names;
}

TEST(ManPageFiles, TheToolsPageTellsOfEveryPictureItsHelpLists) {
  const auto help = runCommand(shellQuoted(ZUB_CLI_PATH) + " --help");
  ASSERT_EQ(help.exitCode, 0);
  const auto helpFiles = pictureNames(help.out);
  ASSERT_GE(helpFiles.size(), 6u) << help.out;
  const auto pageFiles = pictureNames(pageText(std::string(ZUB_MAN_DIR) + "/zubgenetico-cli.1.in"));
  for (const auto& file : helpFiles) EXPECT_TRUE(pageFiles.count(file)) << "the page does not tell of " << file;
}

TEST(ManPageText, ReadsEscapedMinusesAndFontChanges) {
  // The decoding the table above relies on, on a line written as pages write it.
  EXPECT_EQ(longOptions(plainRoff(".BI \\-\\-salida \" DIR\"\n\\fB\\-\\-ws\\fR W, \\-platform")),
            (std::set<std::string>{"--salida", "--ws"}));
}

const PageCase pages[] = {
    {"zubgenetico_cli", ZUB_CLI_PATH, "zubgenetico-cli.1.in"},
#ifdef ZUB_WINDOW_PATH
    {"zubgenetico", ZUB_WINDOW_PATH, "zubgenetico.1.in"},
#endif
};
INSTANTIATE_TEST_SUITE_P(Programs, ManPage, ::testing::ValuesIn(pages), CaseName());

}  // namespace
}  // namespace zub::test
