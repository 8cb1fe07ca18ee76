// The command-line tool's --informe: the JSON report of a whole run against
// the stage pictures it wrote, the same report for any number of threads, the
// paths refused before anything runs (exit 2) and a report that cannot be
// written after the run (exit 1).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"
#include "transforms/quality_measures.h"

namespace zub::test {
namespace {

using test::PrintTo;

using Json = nlohmann::ordered_json;
using test::runCli;

// 37 x 29: the working area is 36 pixels wide and 28 rows high, 7 x 9 blocks.
constexpr int kWidth = 37, kHeight = 29, kRows = 28, kColumns = 36;

class CliReport : public ::testing::Test {
 protected:
  std::string input() {
    const auto file = dir / "entrada.bmp";
    EXPECT_FALSE(savePictureBmp(test::patternPicture(kWidth, kHeight), file).has_value());
    return "entrada.bmp";
  }
  Json report(const std::string& name) { return Json::parse(test::slurp(dir / name)); }
  // The blue byte of every pixel of a stage picture: the gray level.
  GrayImage levels(const std::string& name) {
    LoadResult r = loadPictureFile(dir / "etapas" / name);
    EXPECT_TRUE(r) << name;
    GrayImage gray(kRows, kColumns);
    if (!r) return gray;
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j) gray.set(i, j, r.picture->row(i)[3 * j]);
    return gray;
  }
  test::TempFolder dir;
};

void expectMeasures(const Json& written, const QualityMeasures& expected, const char* name) {
  EXPECT_EQ(written["ecm"].get<double>(), expected.mse) << name;
  ASSERT_TRUE(expected.psnrDb && expected.ssim) << name;
  EXPECT_EQ(written["psnr_db"].get<double>(), *expected.psnrDb) << name;
  EXPECT_EQ(written["ssim"].get<double>(), *expected.ssim) << name;
}

TEST_F(CliReport, DescribesTheRunWhoseStagesItWrote) {
  const auto r = runCli({"--semilla", "18446744073709551615", "--hilos", "2", "--iteraciones", "4",
                         "--umbral", "0.5", "--informe", "informe.json", input()},
                        dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json j = report("informe.json");
  EXPECT_EQ(j["imagen"], "entrada.bmp");
  EXPECT_EQ(j["anchura"], kWidth);
  EXPECT_EQ(j["altura"], kHeight);
  EXPECT_EQ(j["area"], (Json{{"filas", kRows}, {"columnas", kColumns}}));
  EXPECT_EQ(j["parametros"],
            (Json{{"umbral", "0.5"}, {"iteraciones", "4"}, {"ws", "1"}, {"poblacion", "30"}}));
  EXPECT_EQ(j["semilla"], "18446744073709551615");
  EXPECT_EQ(j["hilos"], 2);
  for (const auto& stage : j["tiempos_s"].items()) {
    ASSERT_TRUE(stage.value().is_number()) << stage.key();
    EXPECT_GE(stage.value().get<double>(), 0.0) << stage.key();
  }
  const GrayImage reference = levels("original_gris.bmp");
  expectMeasures(j["medidas"]["expandida_gris"],
                 measureQuality(reference, levels("grises.bmp"), kRows, kColumns), "expandida_gris");
  expectMeasures(j["medidas"]["genetico"], measureQuality(reference, levels("genetico.bmp"), kRows, kColumns),
                 "genetico");
  for (const char* zoom : {"zoom_promedio", "zoom_bilineal"})
    EXPECT_TRUE(j["medidas"][zoom]["ecm"].is_number());
  const Json& c = j["convergencia"];
  EXPECT_EQ(c["bloques"], 7 * 9);
  ASSERT_EQ(c["mejor"].size(), 5u);
  ASSERT_EQ(c["media"].size(), 5u);
  for (std::size_t p = 1; p < 5; ++p)
    EXPECT_LE(c["mejor"][p].get<std::int64_t>(), c["mejor"][p - 1].get<std::int64_t>());
  for (const char* seed : {"expandida", "zoom_promedio", "zoom_bilineal"})
    EXPECT_TRUE(c["semillas"][seed].is_number_integer());
}

TEST_F(CliReport, TheSameSeedGivesTheSameMeasuresAndConvergenceOnAnyNumberOfThreads) {
  const std::string picture = input();
  for (const char* threads : {"1", "7"})
    ASSERT_EQ(runCli({"--semilla", "99", "--hilos", threads, "--salida", std::string("s") + threads,
                      "--informe", std::string("s") + threads + "/informe.json", picture},
                     dir.path())
                  .exitCode,
              0);
  const Json one = report("s1/informe.json"), seven = report("s7/informe.json");
  EXPECT_EQ(one["medidas"], seven["medidas"]);
  EXPECT_EQ(one["convergencia"], seven["convergencia"]);
  EXPECT_EQ(seven["hilos"], 7);
}

struct RefusalCase {
  const char* name;
  const char* report;  // relative to the test's folder
  const char* says;
};

class CliReportRefused : public CliReport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliReportRefused, BeforeAnythingRunsWithExitTwo) {
  std::filesystem::create_directory(dir / "carpeta");
  const auto r = runCli({"--informe", GetParam().report, input()}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "etapas"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CliReportRefused,
    ::testing::Values(RefusalCase{"Empty", "", "El parámetro --informe no puede estar vacío."},
                      RefusalCase{"FolderMissing", "no_existe/informe.json",
                                  "La carpeta del informe \"no_existe/informe.json\" no existe."},
                      RefusalCase{"AFolder", "carpeta",
                                  "El informe \"carpeta\" es una carpeta; indique un fichero."},
                      RefusalCase{"BesideTheOutputFolder", "etapas2/informe.json", "no existe"}),
    test::CaseName());

TEST_F(CliReport, MayGoIntoTheOutputFolderTheToolMakes) {
  const auto r = runCli({"--salida", "nueva/etapas", "--informe", "nueva/informe.json", input()}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(report("nueva/informe.json")["imagen"], "entrada.bmp");
}

// A link that leads to itself can be written by no one, root included.
TEST_F(CliReport, ThatCannotBeWrittenExitsOneAfterTheStages) {
  std::filesystem::create_symlink("bucle.json", dir / "bucle.json");
  const auto r = runCli({"--semilla", "5", "--informe", "bucle.json", input()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("No se pudo escribir el informe \"bucle.json\": "), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "etapas" / "genetico.bmp"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "bucle.json"));
}

TEST_F(CliReport, AFailedRunWritesNoReport) {
  const auto small = dir / "pequena.bmp";
  ASSERT_FALSE(savePictureBmp(test::patternPicture(3, 3), small).has_value());
  const auto r = runCli({"--informe", "informe.json", "pequena.bmp"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "informe.json"));
}

}  // namespace
}  // namespace zub::test
