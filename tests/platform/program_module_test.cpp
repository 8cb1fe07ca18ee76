// Opening a module: by its file or by its name, the loader's reason when there
// is none; a symbol, or the reason it is missing; and where the program's own
// modules are looked for.
#include "platform/program_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "case_name.h"
#include "file_fixtures.h"
#include "platform/picture_decoder_entry.h"
#include "platform/shared_module.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

// An empty result means the module opened: get_if gives null when the variant holds a
// SharedModule. Unlike std::get it cannot throw, so the result can be streamed into any assertion
// message.
std::string reasonOf(const std::variant<SharedModule, std::string>& opened) {
  const auto* reason = std::get_if<std::string>(&opened);
  return reason ? *reason : std::string();
}

// The file is given by a function because some cases need a path inside the test's temporary
// folder, which does not exist yet when the suite is instantiated.
struct OpenCase {
  const char* name;
  std::function<std::string(const TempFolder&)> file;
  bool opens;
  const char* reasonNames;  // what the reason must name when it does not open
};

class SharedModuleOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(SharedModuleOpening, OpensOrSaysWhy) {
  const OpenCase& c = GetParam();
  const TempFolder folder;
  const std::string file = c.file(folder);
  const auto opened = SharedModule::open(file);
  EXPECT_EQ(std::holds_alternative<SharedModule>(opened), c.opens) << reasonOf(opened);
  if (!c.opens) {
    // Only the name is looked for, since the rest of the wording is the loader's own.
    EXPECT_NE(reasonOf(opened).find(c.reasonNames), std::string::npos) << reasonOf(opened);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SharedModuleOpening,
    ::testing::Values(
        OpenCase{"TheDecoderModuleByItsFile", [](const TempFolder&) { return std::string(ZUB_PICTURE_DECODER_MODULE); },
                 true, ""},
        OpenCase{"AMissingFile", [](const TempFolder& f) { return (f / "absent.so").string(); }, false, "absent.so"},
        OpenCase{"AFileThatIsNoLibrary",
                 [](const TempFolder& f) {
                   // The file exists and can be read, so it is the content that must make the
                   // opening fail, unlike the missing file above.
                   writeFile(f / "text.so", textBytes("no library"));
                   return (f / "text.so").string();
                 },
                 false, "text.so"},
        OpenCase{"AMissingName", [](const TempFolder&) { return std::string("zub-no-such-module.so"); }, false,
                 "zub-no-such-module.so"}),
    CaseName());

TEST(SharedModuleSymbol, TheEntryIsThereAndAnotherNameIsNot) {
  auto opened = SharedModule::open(ZUB_PICTURE_DECODER_MODULE);
  ASSERT_TRUE(std::holds_alternative<SharedModule>(opened)) << reasonOf(opened);
  const SharedModule& module = std::get<SharedModule>(opened);
  const auto entry = module.symbol(pictureDecodeEntryName);
  // The streamed std::get runs only when the assertion fails, and then the variant does hold the
  // string; evaluated on success it would throw.
  ASSERT_TRUE(std::holds_alternative<void*>(entry)) << std::get<std::string>(entry);
  EXPECT_NE(std::get<void*>(entry), nullptr);
  const auto other = module.symbol("zub_no_such_symbol");
  ASSERT_TRUE(std::holds_alternative<std::string>(other));
  EXPECT_NE(std::get<std::string>(other).find("zub_no_such_symbol"), std::string::npos);
}

// A module without a handle must not look its names up in the whole process,
// where malloc is always found.
TEST(SharedModuleSymbol, AMovedFromModuleFindsNothing) {
  auto opened = SharedModule::open(ZUB_PICTURE_DECODER_MODULE);
  ASSERT_TRUE(std::holds_alternative<SharedModule>(opened)) << reasonOf(opened);
  SharedModule& module = std::get<SharedModule>(opened);
  // The variant still holds a SharedModule after the move, so the reference stays valid and the
  // emptied object can be questioned. The taker must go on finding the entry.
  const SharedModule taker = std::move(module);
  EXPECT_TRUE(std::holds_alternative<std::string>(module.symbol("malloc")));
  EXPECT_TRUE(std::holds_alternative<void*>(taker.symbol(pictureDecodeEntryName)));
}

TEST(ProgramModule, IsLookedForInTheModulesFolderBesideTheProgramsFolder) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path beside = moduleBesideProgram("m.so");
  EXPECT_TRUE(beside.is_absolute()) << beside;
  EXPECT_EQ(beside.filename(), "m.so");
  EXPECT_EQ(beside.parent_path().filename(), "zubgenetico");
  // rfind from position 0 tests for a prefix. With the program at /opt/x/bin/prog, the module's
  // path must start with /opt/x; the folders between that and the last one are left open.
  EXPECT_EQ(beside.string().rfind(program.parent_path().parent_path().string(), 0), 0u) << beside;
}

// This test program is not in the programs' folder: its module comes from the
// loader's folders, the build tree's RUNPATH first.
TEST(ProgramModule, OpensByNameWhenThereIsNoneBesideTheProgram) {
  // With a file beside the program, the opening below could succeed without the loader's folders
  // and would prove nothing about them.
  ASSERT_FALSE(std::filesystem::exists(moduleBesideProgram(pictureDecoderModuleFile)));
  const auto opened = openProgramModule(pictureDecoderModuleFile);
  EXPECT_TRUE(std::holds_alternative<SharedModule>(opened)) << reasonOf(opened);
}

TEST(ProgramModule, TheLoadersFoldersHoldTheRunpath) {
  const std::filesystem::path modules = std::filesystem::path(ZUB_PICTURE_DECODER_MODULE).parent_path();
  const auto folders = loaderSearchFolders();
  std::error_code unknown;
  EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [&](const std::filesystem::path& folder) {
    // Compares the folders themselves, not their spelling, so links and ".." do not matter. With
    // the error code, a listed folder that does not exist counts as no match instead of throwing.
    return std::filesystem::equivalent(folder, modules, unknown);
  })) << modules;
}

TEST(ProgramModule, AMissingModuleNamesBothPlaces) {
  const auto opened = openProgramModule("zub-no-such-module.so");
  const std::string reason = reasonOf(opened);
  EXPECT_NE(reason.find(moduleBesideProgram("zub-no-such-module.so").string() + " no existe"), std::string::npos)
      << reason;
  // The colon tells this second part from the first, where the same name is followed by " no
  // existe".
  EXPECT_NE(reason.find("zub-no-such-module.so:"), std::string::npos) << reason;
}

struct FunctionCase {
  const char* name;
  const char* file;
  const char* entry;
  bool found;
  const char* reasonNames;
};

class ModuleFunctionLookup : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(ModuleFunctionLookup, FindsTheFunctionOrSaysWhy) {
  const FunctionCase& c = GetParam();
  // The result of open is handed over unchecked, so a module that failed to open must turn into a
  // null function with the loader's reason.
  const ModuleFunction<PictureDecodeEntry> function(SharedModule::open(c.file), c.entry);
  // Function and reason exclude each other: a found function has an empty failure, a missing one a
  // null pointer and a text.
  EXPECT_EQ(function.get() != nullptr, c.found) << function.failure();
  EXPECT_EQ(function.failure().empty(), c.found) << function.failure();
  // When the function is found both texts are empty, and finding an empty text in an empty one
  // gives 0, so the check holds there too.
  EXPECT_NE(function.failure().find(c.reasonNames), std::string::npos) << function.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ModuleFunctionLookup,
    ::testing::Values(
        FunctionCase{"Found", ZUB_PICTURE_DECODER_MODULE, pictureDecodeEntryName, true, ""},
        FunctionCase{"NoModule", "/nonexistent/zub_picture_decoder.so", pictureDecodeEntryName, false,
                     "/nonexistent/zub_picture_decoder.so"},
        FunctionCase{"AnotherVersionsEntry", ZUB_PICTURE_DECODER_MODULE, "zub_decode_picture_v0", false,
                     "zub_decode_picture_v0"}),
    CaseName());

}  // namespace
}  // namespace zub::test
