// The command-line tool's --informe: the JSON report of a whole run against
// the stage pictures it wrote, the same report for any number of threads, the
// paths refused before anything runs (exit 2) and a report that cannot be
// written after the run (exit 1).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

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

// Each test gets its own folder and runs the tool inside it, so the paths on the command line are
// relative while the checks reach the same files through dir.
class CliReport : public ::testing::Test {
 protected:
  // Returns the bare name, not the full path, because the tool runs in the test's folder and both
  // its report and its messages repeat the path as given. EXPECT is used since ASSERT cannot
  // return from a function that has a value to give.
  std::string input() {
    const auto file = dir / "entrada.bmp";
    EXPECT_FALSE(savePictureBmp(test::patternPicture(kWidth, kHeight), file).has_value());
    return "entrada.bmp";
  }
  // Parsing throws on a missing or malformed report, which fails the calling test.
  Json report(const std::string& name) { return Json::parse(test::slurp(dir / name)); }
  // The blue byte of every pixel of a stage picture: the gray level.
  GrayImage levels(const std::string& name) {
    // The folder is fixed, so this reads only runs that kept the default output folder.
    LoadResult r = loadPictureFile(dir / "etapas" / name);
    EXPECT_TRUE(r) << name;
    GrayImage gray(kRows, kColumns);
    // A picture that did not load has already been recorded as a failure. The unread array goes
    // back so that the caller can finish without touching an absent picture.
    if (!r) return gray;
    // Rows hold three bytes a pixel with blue first, so column 35, the last of the 36, is read at
    // byte 105.
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j) gray.set(i, j, r.picture->row(i)[3 * j]);
    return gray;
  }
  test::TempFolder dir;
};

// Compares for exact equality, without a tolerance: the report has to hold the very doubles that
// measuring the saved pictures again gives, and JSON text must bring them back unchanged. The name
// only labels a failure.
void expectMeasures(const Json& written, const QualityMeasures& expected, const char* name) {
  EXPECT_EQ(written["ecm"].get<double>(), expected.mse) << name;
  // Both measures are optional and are dereferenced below, so their absence has to stop here.
  // ASSERT leaves only this helper; the calling test goes on with its next measure.
  ASSERT_TRUE(expected.psnrDb && expected.ssim) << name;
  EXPECT_EQ(written["psnr_db"].get<double>(), *expected.psnrDb) << name;
  EXPECT_EQ(written["ssim"].get<double>(), *expected.ssim) << name;
}

TEST_F(CliReport, DescribesTheRunWhoseStagesItWrote) {
  // The seed is the largest unsigned 64-bit number, 2^64 - 1. A double could not hold it exactly,
  // so the report is expected to give it as a string, while the number of threads stays a JSON
  // number.
  const auto r = runCli({"--semilla", "18446744073709551615", "--hilos", "2", "--iteraciones", "4",
                         "--umbral", "0.5", "--informe", "informe.json", input()},
                        dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json j = report("informe.json");
  EXPECT_EQ(j["imagen"], "entrada.bmp");
  EXPECT_EQ(j["anchura"], kWidth);
  EXPECT_EQ(j["altura"], kHeight);
  // Objects of ordered_json compare in key order, so this also fixes the order in which the keys
  // are written, as the comparison of the parameters below does.
  EXPECT_EQ(j["area"], (Json{{"filas", kRows},
                             {"columnas", kColumns},
                             {"rejilla", {{"filas", kRows}, {"columnas", kColumns}}}}));
  // The first two values are the texts given on the command line; ws and poblacion were not given,
  // so theirs are the defaults.
  EXPECT_EQ(j["parametros"],
            (Json{{"umbral", "0.5"}, {"iteraciones", "4"}, {"ws", "1"}, {"poblacion", "30"}}));
  EXPECT_EQ(j["semilla"], "18446744073709551615");
  EXPECT_EQ(j["hilos"], 2);
  for (const auto& stage : j["tiempos_s"].items()) {
    ASSERT_TRUE(stage.value().is_number()) << stage.key();
    EXPECT_GE(stage.value().get<double>(), 0.0) << stage.key();
  }
  // Every measure recomputed below is taken against this one picture, the opened picture in gray,
  // over the 28 x 36 working area only.
  const GrayImage reference = levels("original_gris.bmp");
  expectMeasures(j["medidas"]["expandida_gris"],
                 measureQuality(reference, levels("grises.bmp"), kRows, kColumns), "expandida_gris");
  expectMeasures(j["medidas"]["genetico"], measureQuality(reference, levels("genetico.bmp"), kRows, kColumns),
                 "genetico");
  // The key of each zoom is also the name of its picture, so one string finds both the measures
  // and the file.
  for (const char* zoom : {"zoom_promedio", "zoom_bilineal"}) {
    EXPECT_TRUE(j["medidas"][zoom]["ecm"].is_number());
    expectMeasures(j["medidas"][zoom], measureQuality(reference, levels(std::string(zoom) + ".bmp"), kRows, kColumns),
                   zoom);
  }
  expectMeasures(j["medidas"]["genetico_sin_suavizar"],
                 measureQuality(reference, levels("genetico_sin_suavizar.bmp"), kRows, kColumns),
                 "genetico_sin_suavizar");
  // These two are only checked for being present as numbers; no picture of them is read back here.
  for (const char* standard : {"bicubica", "lanczos"}) EXPECT_TRUE(j["medidas"][standard]["ecm"].is_number());
  // Four iterations give five entries: the series has one more point than there are iterations.
  ASSERT_EQ(j["calidad"]["ecm"].size(), 5u);
  ASSERT_EQ(j["calidad"]["psnr_db"].size(), 5u);
  const Json& c = j["convergencia"];
  // 28 / 4 = 7 rows of blocks and 36 / 4 = 9 columns, 63 blocks in all.
  EXPECT_EQ(c["bloques"], 7 * 9);
  ASSERT_EQ(c["mejor"].size(), 5u);
  ASSERT_EQ(c["media"].size(), 5u);
  // The best value may stay level but must not rise from one point to the next. The mean carries
  // no such promise, so only its length is checked.
  for (std::size_t p = 1; p < 5; ++p)
    EXPECT_LE(c["mejor"][p].get<std::int64_t>(), c["mejor"][p - 1].get<std::int64_t>());
  for (const char* seed : {"expandida", "zoom_promedio", "zoom_bilineal"})
    EXPECT_TRUE(c["semillas"][seed].is_number_integer());
}

// Each run has its own output folder, s1 or s7, with the report inside it, so neither run
// overwrites the other. Whole reports are not compared, because the thread count differs by design
// and the times differ from run to run.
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
  EXPECT_EQ(one["calidad"], seven["calidad"]);
  EXPECT_EQ(seven["hilos"], 7);
}

// says is a piece of the error output, not necessarily the whole message.
struct RefusalCase {
  const char* name;
  const char* report;  // relative to the test's folder
  const char* says;
};

// CliReport already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CliReportRefused : public CliReport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliReportRefused, BeforeAnythingRunsWithExitTwo) {
  std::filesystem::create_directory(dir / "carpeta");
  const auto r = runCli({"--informe", GetParam().report, input()}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  // The output folder is missing afterwards, which shows that the refusal came before any stage
  // was written.
  EXPECT_FALSE(std::filesystem::exists(dir / "etapas"));
}

// etapas2 begins with the letters of the output folder etapas but is another folder, so a plain
// comparison of text prefixes would wrongly let that row through.
INSTANTIATE_TEST_SUITE_P(
    Paths, CliReportRefused,
    ::testing::Values(RefusalCase{"Empty", "", "El parámetro --informe no puede estar vacío."},
                      RefusalCase{"FolderMissing", "no_existe/informe.json",
                                  "La carpeta del informe \"no_existe/informe.json\" no existe."},
                      RefusalCase{"AFolder", "carpeta",
                                  "El informe \"carpeta\" es una carpeta; indique un fichero."},
                      RefusalCase{"BesideTheOutputFolder", "etapas2/informe.json", "no existe"}),
    test::CaseName());

// A report that would overwrite what the run reads or writes, or that the file
// system cannot name, is refused before anything runs: the picture and
// whatever DIR held stay as they were, and no DIR is made.
enum class Beforehand {
  Nothing,
  LinkToThePicture,           // enlace.json -> entrada.bmp
  HardLinkToThePicture,       // duro.json, the same file as entrada.bmp
  DanglingLinkToAStage,       // colgante.json -> etapas/grises.bmp, before etapas exists
  AnEarlierRun,               // etapas holds every picture of a run
  LinkToAStageOfAnEarlierRun  // enlace.json -> etapas/genetico.bmp, after a run
};

// The last two members have defaults, so a row names them only when it needs something prepared or
// another output folder.
struct RunFileCase {
  const char* name;
  std::string report;  // relative to the test's folder
  const char* says;
  Beforehand beforehand = Beforehand::Nothing;
  const char* outputFolder = "etapas";
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name when a test fails,
// instead of its raw bytes.
void PrintTo(const RunFileCase& row, std::ostream* out) { *out << row.name; }

class CliReportRefusedBeforeTheRun : public CliReport, public ::testing::WithParamInterface<RunFileCase> {
 protected:
  // Every file under the test's folder but the tool's own output, with its bytes.
  std::map<std::string, std::string> everything() const {
    std::map<std::string, std::string> found;
    // Links to folders are not followed by default, so the walk stays inside the test's folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      const std::string name = std::filesystem::relative(entry.path(), dir.path()).string();
      if (name.starts_with(".cli-")) continue;
      // The link test has to come first, because is_regular_file follows links: a link to the
      // picture would be recorded as a copy of its bytes and a dangling one as a folder. A link is
      // kept as its target, for example -> etapas/grises.bmp.
      found[name] = entry.is_symlink()            ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                    : entry.is_regular_file() ? test::slurp(entry.path())
                                              : "carpeta";
    }
    return found;
  }
};

// Takes a snapshot of the folder, runs the tool and compares again. Since names, bytes and link
// targets are all in the map, a changed picture, a replaced link or a new folder each break the
// equality.
TEST_P(CliReportRefusedBeforeTheRun, WithExitTwoAndNothingWritten) {
  const RunFileCase& c = GetParam();
  const std::string picture = input();
  switch (c.beforehand) {
    case Beforehand::Nothing: break;
    case Beforehand::LinkToThePicture: std::filesystem::create_symlink("entrada.bmp", dir / "enlace.json"); break;
    // Neither name leads to the other here, so comparing paths or resolving links cannot tell that
    // they are one file.
    case Beforehand::HardLinkToThePicture: std::filesystem::create_hard_link(dir / "entrada.bmp", dir / "duro.json"); break;
    case Beforehand::DanglingLinkToAStage:
      std::filesystem::create_symlink("etapas/grises.bmp", dir / "colgante.json");
      break;
    case Beforehand::AnEarlierRun:
    case Beforehand::LinkToAStageOfAnEarlierRun:
      // The lowest effort is enough, one iteration, since only the files left in etapas matter.
      ASSERT_EQ(runCli({"--semilla", "1", "--iteraciones", "1", picture}, dir.path()).exitCode, 0);
      if (c.beforehand == Beforehand::LinkToAStageOfAnEarlierRun)
        std::filesystem::create_symlink("etapas/genetico.bmp", dir / "enlace.json");
      break;
  }
  // Taken after the preparation, so that the links and the earlier run's pictures count as what
  // must stay.
  const auto before = everything();
  const auto r = runCli({"--salida", c.outputFolder, "--informe", c.report, picture}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(everything(), before);
}

// Rows spell one file in several ways, with ./, a doubled slash or a step through etapas, which
// need not exist. The same report path etapas gets different words once an earlier run has made
// the folder. The name of 256 letters is one over the usual limit of 255.
INSTANTIATE_TEST_SUITE_P(
    Paths, CliReportRefusedBeforeTheRun,
    ::testing::Values(
        RunFileCase{"ThePicture", "entrada.bmp", "El informe \"entrada.bmp\" es la imagen de entrada; indique otro fichero."},
        RunFileCase{"ThePictureFromHere", "./entrada.bmp", "es la imagen de entrada"},
        RunFileCase{"ThePictureThroughAFolder", "etapas/../entrada.bmp", "es la imagen de entrada"},
        RunFileCase{"ALinkToThePicture", "enlace.json", "es la imagen de entrada", Beforehand::LinkToThePicture},
        RunFileCase{"AHardLinkToThePicture", "duro.json", "es la imagen de entrada", Beforehand::HardLinkToThePicture},
        RunFileCase{"TheContraction", "etapas/contraida.bmp",
                    "El informe \"etapas/contraida.bmp\" es la imagen \"etapas/contraida.bmp\" que escribe la "
                    "herramienta; indique otro fichero."},
        RunFileCase{"TheExpansion", "etapas/expandida.bmp", "que escribe la herramienta"},
        RunFileCase{"TheGrayStage", "etapas/grises.bmp", "que escribe la herramienta"},
        RunFileCase{"TheOpenedPictureInGray", "etapas/original_gris.bmp", "que escribe la herramienta"},
        RunFileCase{"TheRestoration", "etapas/genetico.bmp", "que escribe la herramienta"},
        RunFileCase{"TheDifferenceMap", "./etapas//diferencia.bmp", "que escribe la herramienta"},
        RunFileCase{"TheRestorationOfAnEarlierRun", "etapas/genetico.bmp", "que escribe la herramienta",
                    Beforehand::AnEarlierRun},
        RunFileCase{"ALinkToAStageOfAnEarlierRun", "enlace.json", "\"etapas/genetico.bmp\" que escribe la herramienta",
                    Beforehand::LinkToAStageOfAnEarlierRun},
        RunFileCase{"ADanglingLinkToAStage", "colgante.json", "\"etapas/grises.bmp\" que escribe la herramienta",
                    Beforehand::DanglingLinkToAStage},
        RunFileCase{"AStageOfAnotherOutputFolder", "salida/genetico.bmp", "que escribe la herramienta",
                    Beforehand::Nothing, "salida"},
        RunFileCase{"TheOutputFolderNotYetMade", "etapas", "El informe \"etapas\" es la carpeta de salida; indique un fichero."},
        RunFileCase{"TheOutputFolderWithASlash", "etapas/", "es la carpeta de salida"},
        RunFileCase{"TheOutputFolderOfAnEarlierRun", "etapas", "es una carpeta; indique un fichero.", Beforehand::AnEarlierRun},
        RunFileCase{"AFolderMadeForTheOutput", "nueva", "es una carpeta que se crea para la salida; indique un fichero.",
                    Beforehand::Nothing, "nueva/etapas"},
        RunFileCase{"ANameTooLong", std::string(300, 'a') + ".json", "no se puede escribir: el nombre es demasiado largo."},
        RunFileCase{"ANameTooLongInAFolderThatIsMade", "etapas/" + std::string(256, 'b'), "el nombre es demasiado largo"},
        RunFileCase{"APathTooLong", [] {
                      // Each turn adds 10 characters, so 500 turns give 5000, beyond Linux's 4096
                      // for a whole path. Every single name in it is short, and the path leads
                      // back to the test's own folder, so its length alone is at fault.
                      std::string path;
                      while (path.size() < 5000) path += "etapas/../";
                      return path + "informe.json";
                    }(),
                    "el nombre es demasiado largo"}),
    test::CaseName());

// Neither nueva nor nueva/etapas exists beforehand. The report's folder is accepted because the
// tool makes it on the way to its output folder, unlike no_existe, which nothing makes.
TEST_F(CliReport, MayGoIntoTheOutputFolderTheToolMakes) {
  const auto r = runCli({"--salida", "nueva/etapas", "--informe", "nueva/informe.json", input()}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(report("nueva/informe.json")["imagen"], "entrada.bmp");
}

// A link that leads to itself can be written by no one, root included.
TEST_F(CliReport, ThatCannotBeWrittenExitsOneAfterTheStages) {
  std::filesystem::create_symlink("bucle.json", dir / "bucle.json");
  const auto r = runCli({"--semilla", "5", "--informe", "bucle.json", input()}, dir.path());
  // Exit 1 and not 2: the path passes the check made beforehand and fails only when it is written,
  // with the stages already in place.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("No se pudo escribir el informe \"bucle.json\": "), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "etapas" / "genetico.bmp"));
  // The link is still a link, so the failed write did not put a file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "bucle.json"));
}

// The report path is fine and the picture is a readable BMP, but 3 x 3 pixels cannot hold one
// block of 4 x 4. The failure is therefore the run's own, exit 1, and no report is left behind.
TEST_F(CliReport, AFailedRunWritesNoReport) {
  const auto small = dir / "pequena.bmp";
  ASSERT_FALSE(savePictureBmp(test::patternPicture(3, 3), small).has_value());
  const auto r = runCli({"--informe", "informe.json", "pequena.bmp"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "informe.json"));
}

}  // namespace
}  // namespace zub::test
