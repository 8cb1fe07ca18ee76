// A report that cannot be written: its failure is a save's, with the system's
// reason beside the words the user reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "as_ordinary_user.h"
#include "case_name.h"
#include "failure_of.h"
#include "report/report_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

struct RefusedReport {
  std::string name;
  std::string file;     // in the test's folder
  bool readOnlyFolder;  // the folder refuses new files, for root too
  int systemError;
  std::string reason;  // after "No se pudo escribir el informe \"<file>\": "
};

class ReportNotWritten : public ::testing::TestWithParam<RefusedReport> {};

TEST_P(ReportNotWritten, IsASaveFailureWithTheSystemsReason) {
  const RefusedReport& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / c.file;
  std::optional<Failure> failure;
  {
    std::optional<AsOrdinaryUser> ordinary;
    if (c.readOnlyFolder) {
      ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
      ordinary.emplace();
    }
    failure = writeReportFile(file, "{}");
  }
  ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, FailureKind::SaveFailed);
  EXPECT_EQ(failure->detail.systemError(), c.systemError);
  EXPECT_EQ(failure->reason, "No se pudo escribir el informe \"" + file.string() + "\": " + c.reason);
  EXPECT_FALSE(fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ReportNotWritten,
    ::testing::Values(
        RefusedReport{"MissingFolder", "no_existe/informe.json", false, ENOENT, "la carpeta no existe."},
        RefusedReport{"ReadOnlyFolder", "informe.json", true, EACCES,
                      "no hay permiso para escribir en la carpeta."}),
    CaseName());

}  // namespace
}  // namespace zub::test
