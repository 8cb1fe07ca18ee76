// The read-only registry stand-in: GetKeyValue's answers for every way a read
// can go, and what this system puts in the two places the About box reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "fake_programs.h"
#include "platform/registry.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;

// The key that entry() files its values under. The cases ask for it, or for a near miss of it.
constexpr std::string_view key = "SOFTWARE\\Prueba";
constexpr RegistryRoot otherRoot = 0x80000001u;  // HKEY_CURRENT_USER

// One read: the registry's contents, the root, key and value name asked for, and the answer and
// text expected. The two views do not own their characters, so they may only point at literals or
// at the constant above.
struct ReadCase {
  const char* name;
  std::vector<RegistryEntry> entries;
  RegistryRoot root;
  std::string_view keyName;
  std::string_view valueName;
  bool read;
  // A std::string and not a C string, because some expected texts contain a NUL.
  std::string text;
};

// The data is kept with its exact length. A plain literal ends at its first NUL, so data with a
// NUL inside or at the end must be written with the s suffix: "abc\0"s has four characters, "abc"
// three.
RegistryEntry entry(std::string value, std::string data, std::uint32_t type = regSz) {
  return {hkeyLocalMachine, std::string(key), std::move(value), type, std::move(data)};
}

std::vector<ReadCase> readCases() {
  using namespace std::string_literals;
  // Exactly as long as the buffer. The three cases built from it sit at the limit: n characters
  // without a NUL fit, n - 1 characters and a NUL fit as well, and n + 1 characters make the read
  // fail with an empty text.
  const std::string full(registryBufferBytes, 'x');
  return {
      {"StringWithItsNul", {entry("PATH", "/usr/bin/hardinfo\0"s)}, hkeyLocalMachine, key, "PATH",
       true, "/usr/bin/hardinfo"},
      // Character n is not a NUL: all n are kept.
      {"StringWithoutNul", {entry("PATH", "abc")}, hkeyLocalMachine, key, "PATH", true, "abc"},
      // Only the last character is looked at; a NUL inside stays.
      {"NulInside", {entry("PATH", "ab\0cd\0"s)}, hkeyLocalMachine, key, "PATH", true, "ab\0cd"s},
      {"TwoNulsAtTheEnd", {entry("PATH", "ab\0\0"s)}, hkeyLocalMachine, key, "PATH", true, "ab\0"s},
      {"OnlyANul", {entry("PATH", "\0"s)}, hkeyLocalMachine, key, "PATH", true, ""},
      {"NoBytes", {entry("PATH", "")}, hkeyLocalMachine, key, "PATH", true, ""},
      {"FillsTheBuffer", {entry("PATH", full)}, hkeyLocalMachine, key, "PATH", true, full},
      {"FillsTheBufferWithItsNul", {entry("PATH", full.substr(1) + '\0')}, hkeyLocalMachine, key,
       "PATH", true, full.substr(1)},
      {"LongerThanTheBuffer", {entry("PATH", full + "y")}, hkeyLocalMachine, key, "PATH", false, ""},
      {"NamesWithoutRegardToCase", {entry("Path", "abc\0"s)}, hkeyLocalMachine,
       "software\\PRUEBA", "pAtH", true, "abc"},
      {"MissingValue", {entry("PATH", "abc\0"s)}, hkeyLocalMachine, key, "OTRO", false, ""},
      {"MissingKey", {entry("PATH", "abc\0"s)}, hkeyLocalMachine, "SOFTWARE\\Otra", "PATH", false,
       ""},
      {"KeyIsNoPrefixMatch", {entry("PATH", "abc\0"s)}, hkeyLocalMachine, "SOFTWARE\\Prue", "PATH",
       false, ""},
      {"OtherRoot", {entry("PATH", "abc\0"s)}, otherRoot, key, "PATH", false, ""},
      {"EmptyRegistry", {}, hkeyLocalMachine, key, "PATH", false, ""},
      // Only strings give text; another type reads as empty.
      {"NumberValue", {entry("PATH", "\x01\0\0\0"s, regDword)}, hkeyLocalMachine, key, "PATH",
       true, ""},
      {"FirstOfTwoValuesOfOneKey", {entry("A", "uno\0"s), entry("B", "dos\0"s)}, hkeyLocalMachine,
       key, "B", true, "dos"},
  };
}

class GetKeyValue : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GetKeyValue, AnswersAndText) {
  const auto& c = GetParam();
  const Registry registry(c.entries);
  std::string text = "lo que había antes";  // every way out sets it
  EXPECT_EQ(registry.GetKeyValue(c.root, c.keyName, c.valueName, text), c.read);
  // Strings compare by length as well as content, so "ab" and "ab" followed by a NUL count as
  // different.
  EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Reads, GetKeyValue, ::testing::ValuesIn(readCases()),
                         CaseName());

// ---- What this system holds ----

struct SystemCase {
  const char* name;
  // A function, because the paths depend on a temporary folder that exists only once the test
  // runs.
  std::function<std::string(const fs::path& root)> layOut;  // the search path
  const char* expected;  // relative to root; empty: the first place is missing
};

std::vector<SystemCase> systemCases() {
  // The lambdas below capture this by copy, since they are called after the function has returned.
  const std::string fake = "#!/bin/sh\n";
  return {
      {"OneProgram",
       [=](const fs::path& r) {
         writeProgram(r / "bin" / "hardinfo", fake);
         // The folder "vacia" is not created, so the search has to get past a missing folder
         // first.
         return (r / "vacia").string() + ":" + (r / "bin").string();
       },
       "bin/hardinfo"},
      {"TheListsOrderWins",
       [=](const fs::path& r) {
         // The program in the earlier folder loses: the order of the program names counts before
         // the order of the folders.
         writeProgram(r / "a" / "kinfocenter", fake);
         writeProgram(r / "b" / "gnome-system-monitor", fake);
         return (r / "a").string() + ":" + (r / "b").string();
       },
       "b/gnome-system-monitor"},
      {"NotExecutableIsPassedOver",
       [=](const fs::path& r) {
         // Mode 0644 has no execute bit, so the right name alone is not enough.
         writeProgram(r / "a" / "hardinfo", fake, 0644);
         return (r / "a").string();
       },
       ""},
      {"NoneOnThePath", [](const fs::path& r) { return (r / "vacia").string(); }, ""},
      {"EmptySearchPath", [](const fs::path&) { return std::string(); }, ""},
  };
}

class ThisSystem : public ::testing::TestWithParam<SystemCase> {};

TEST_P(ThisSystem, FirstPlaceHoldsTheProgramSecondNothing) {
  const auto& c = GetParam();
  TempFolder root;
  // The folders must be laid out before this call, which receives only the search path that layOut
  // returns.
  const Registry registry = Registry::forThisSystem(c.layOut(root.path()));
  std::string path;
  const bool first = registry.GetKeyValue(hkeyLocalMachine, sysInfoPathKey, sysInfoPathValue, path);
  if (*c.expected == '\0') {
    EXPECT_FALSE(first);
    EXPECT_EQ(path, "");
  } else {
    EXPECT_TRUE(first);
    EXPECT_EQ(path, (root / c.expected).string());
  }
  // Starts non-empty so that the check below proves a failed read clears the text.
  std::string folder = "x";
  EXPECT_FALSE(registry.GetKeyValue(hkeyLocalMachine, sysInfoFolderKey, sysInfoFolderValue, folder));
  EXPECT_EQ(folder, "");
}

INSTANTIATE_TEST_SUITE_P(Paths, ThisSystem, ::testing::ValuesIn(systemCases()),
                         CaseName());

// These strings and the root's number are fixed by the other system, so the test spells them out
// instead of reusing the constants. MSINFO is the end of a key's name in the first place and a
// value's name in the second.
TEST(ThisSystem, ThePlacesAreTheOtherSystemsNames) {
  EXPECT_EQ(sysInfoPathKey, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
  EXPECT_EQ(sysInfoPathValue, "PATH");
  EXPECT_EQ(sysInfoFolderKey, "SOFTWARE\\Microsoft\\Shared Tools Location");
  EXPECT_EQ(sysInfoFolderValue, "MSINFO");
  EXPECT_EQ(hkeyLocalMachine, 0x80000002u);
}

}  // namespace
}  // namespace zub::test
