// A work folder that cannot be made: the system's words for the message, its
// errno beside them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "as_ordinary_user.h"
#include "case_name.h"
#include "failure_of.h"
#include "platform/system_error_text.h"
#include "shell/main_window/work_folder.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

struct Unmade {
  std::string name;
  std::string folder;      // in the test's folder
  std::string fileBefore;  // a file made first, in the test's folder
  bool readOnly;           // the test's folder refuses new names, for root too
  int systemError;
};

class WorkFolderNotMade : public ::testing::TestWithParam<Unmade> {};

TEST_P(WorkFolderNotMade, SaysWhyInSpanishAndKeepsItsErrno) {
  const Unmade& c = GetParam();
  TempFolder folder;
  if (!c.fileBefore.empty()) std::ofstream(folder / c.fileBefore) << "del usuario";
  std::optional<Failure> failure;
  {
    std::optional<AsOrdinaryUser> ordinary;
    if (c.readOnly) {
      ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
      ordinary.emplace();
    }
    failure = shell::createWorkFolder(folder / c.folder);
  }
  ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, FailureKind::SaveFailed);
  EXPECT_EQ(failure->detail.systemError(), c.systemError);
  EXPECT_EQ(failure->reason, systemErrorText(c.systemError));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, WorkFolderNotMade,
    ::testing::Values(Unmade{"AFileWhereItGoes", ".zubgeneticoimagpruebas", ".zubgeneticoimagpruebas",
                             false, ENOTDIR},
                      Unmade{"AFileAsItsParent", "fichero/.zubgeneticoimagpruebas", "fichero", false, ENOTDIR},
                      Unmade{"AReadOnlyParent", ".zubgeneticoimagpruebas", "", true, EACCES}),
    CaseName());

TEST(WorkFolder, ThatIsAlreadyThereIsNoFailure) {
  TempFolder folder;
  fs::create_directory(folder / ".zubgeneticoimagpruebas");
  EXPECT_FALSE(shell::createWorkFolder(folder / ".zubgeneticoimagpruebas").has_value());
}

}  // namespace
}  // namespace zub::test
