// A report path refused before the run: the failure its write would meet,
// with the words the tool prints.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "case_name.h"
#include "cli/report_path.h"
#include "failure_of.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

// systemError is the errno value the refusal has to carry, 0 for a refusal that carries no system
// code.
struct Refusal {
  std::string name;
  std::string report;  // in the test's folder
  int systemError;
  std::string reason;  // with <report> for the report's path
};

class RefusedReportPath : public ::testing::TestWithParam<Refusal> {};

// Only carpeta is made on disk. Neither etapas nor foto.bmp exists, so the rows that name them are
// refused by comparing paths, not by what stands there.
TEST_P(RefusedReportPath, IsASaveFailureWithTheSystemsCode) {
  const Refusal& c = GetParam();
  TempFolder folder;
  fs::create_directory(folder / "carpeta");
  const fs::path report = folder / c.report;
  const auto refusal = cli::reportPathRefusal(report, folder / "etapas", folder / "foto.bmp");
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->kind, FailureKind::SaveFailed);
  EXPECT_EQ(refusal->detail.systemError(), c.systemError);
  std::string reason = c.reason;
  // The 8 is the length of the placeholder. Each row's reason has to contain it, because replace
  // throws out_of_range when find returns npos.
  reason.replace(reason.find("<report>"), 8, report.string());
  EXPECT_EQ(refusal->reason, reason);
}

// The long name has 300 + 5 = 305 bytes, over the 255 that common file systems allow for one name.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedReportPath,
    ::testing::Values(Refusal{"AFolder", "carpeta", EISDIR,
                              "El informe \"<report>\" es una carpeta; indique un fichero."},
                      Refusal{"NoSuchFolder", "no_existe/informe.json", ENOENT,
                              "La carpeta del informe \"<report>\" no existe."},
                      Refusal{"TheOutputFolder", "etapas", EISDIR,
                              "El informe \"<report>\" es la carpeta de salida; indique un fichero."},
                      Refusal{"TheInputPicture", "foto.bmp", 0,
                              "El informe \"<report>\" es la imagen de entrada; indique otro fichero."},
                      Refusal{"ANameTooLong", std::string(300, 'n') + ".json", ENAMETOOLONG,
                              "El informe \"<report>\" no se puede escribir: el nombre es demasiado largo."}),
    CaseName());

// The folder etapas is missing here, just as no_existe is in the row refused with ENOENT. A
// missing parent is accepted when it is the output folder given in the second argument.
TEST(ReportPath, InsideTheOutputFolderThatTheToolMakesIsAllowed) {
  TempFolder folder;
  EXPECT_FALSE(cli::reportPathRefusal(folder / "etapas" / "informe.json", folder / "etapas", folder / "foto.bmp").has_value());
}

}  // namespace
}  // namespace zub::test
