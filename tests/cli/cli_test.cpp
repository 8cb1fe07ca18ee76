// The command-line tool end to end: usage, refusals before anything runs, and
// the stage pictures byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "../platform/file_size_limit.h"
#include "expected_stages.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"
#include "transforms/colour_maps.h"

namespace zub::test {
namespace {

using test::PrintTo;

class Cli : public ::testing::Test {
 protected:
  std::filesystem::path writePicture(const Picture& p, const std::string& name = "entrada.bmp") {
    const auto file = dir / name;
    EXPECT_FALSE(savePictureBmp(p, file).has_value());
    return file;
  }
  Picture stage(const std::string& name, const std::string& folder = "etapas") {
    LoadResult r = loadPictureFile(dir / folder / name);
    EXPECT_TRUE(r) << name << ": " << r.error.message;
    return r ? *r.picture : Picture(1, 1);
  }
  TempFolder dir;
};

TEST_F(Cli, HelpPrintsUsage) {
  const auto r = runCli({"--help"}, dir.path());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("Uso: zubgenetico-cli"), std::string::npos);
}

TEST_F(Cli, UsageErrorsExitTwoWithUsage) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"a.bmp", "b.bmp"}, {"--desconocida", "a.bmp"}, {"a.bmp", "--umbral"},
           {"--hilos", "0", "a.bmp"}, {"--semilla", "-1", "a.bmp"}, {"--salida", "", "a.bmp"}}) {
    const auto r = runCli(args, dir.path());
    EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("Uso: zubgenetico-cli"), std::string::npos);
  }
}

struct BadParameterCase {
  const char* option;
  const char* value;
};
// "--umbral", "1,5" is umbral_1_5.
std::string nameOf(const BadParameterCase& row) {
  std::string name = std::string(row.option + 2) + "_" + row.value;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class CliBadParameter : public Cli, public ::testing::WithParamInterface<BadParameterCase> {};

TEST_P(CliBadParameter, RefusedBeforeAnythingRuns) {
  const auto input = writePicture(patternPicture(8, 8));
  const auto r = runCli({GetParam().option, GetParam().value, input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().option), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "etapas"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CliBadParameter,
    ::testing::Values(BadParameterCase{"--umbral", "0"}, BadParameterCase{"--umbral", "2"},
                      BadParameterCase{"--umbral", "abc"}, BadParameterCase{"--umbral", "1,5"},
                      BadParameterCase{"--ws", "0"}, BadParameterCase{"--ws", "2"},
                      BadParameterCase{"--ws", ""}, BadParameterCase{"--iteraciones", "0.5"},
                      BadParameterCase{"--iteraciones", "x"}, BadParameterCase{"--iteraciones", "40000"},
                      // Written back by the field as 32767.5, which rounds past 16 bits.
                      BadParameterCase{"--iteraciones", "32767.496"}, BadParameterCase{"--iteraciones", "1e300"},
                      BadParameterCase{"--umbral", "-1e300"},
                      BadParameterCase{"--poblacion", "3.4"}, BadParameterCase{"--poblacion", "3"},
                      BadParameterCase{"--poblacion", "-10"}, BadParameterCase{"--poblacion", "40000"},
                      BadParameterCase{"--poblacion", "letras"}),
    [](const auto& p) { return nameOf(p.param) + std::to_string(p.index); });

// The usage that follows names every option, so the parameter must be named
// in the message's own first line; and no folder or file appears, not even the
// one --salida asks for.
TEST_P(CliBadParameter, FirstLineNamesTheParameterInSpanishAndNothingIsWritten) {
  const auto input = writePicture(patternPicture(8, 8));
  const auto r = runCli({"--salida", "salida", GetParam().option, GetParam().value, input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  const std::string firstLine = r.err.substr(0, r.err.find('\n'));
  EXPECT_NE(firstLine.find(std::string("El parámetro ") + GetParam().option + " no es válido"), std::string::npos)
      << r.err;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"entrada.bmp"});
}

// Values the fields accept as they are: the tool runs with them. The fields
// read the threshold, the iterations and the weight as 32-bit floats, so
// 0.99999999 iterations is 1; the population is rounded half to even.
class CliAcceptedParameter : public Cli, public ::testing::WithParamInterface<BadParameterCase> {};

TEST_P(CliAcceptedParameter, RunsToTheEnd) {
  const auto input = writePicture(patternPicture(8, 8));
  const auto r = runCli({"--semilla", "1", GetParam().option, GetParam().value, input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "etapas" / "genetico.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CliAcceptedParameter,
    ::testing::Values(BadParameterCase{"--iteraciones", "1"}, BadParameterCase{"--iteraciones", "0.99999999"},
                      BadParameterCase{"--iteraciones", "2.5"}, BadParameterCase{"--poblacion", "3.5"},
                      BadParameterCase{"--poblacion", "4.5"}, BadParameterCase{"--umbral", "1.9999999"},
                      BadParameterCase{"--ws", "0.0001"}),
    CaseName());

TEST_F(Cli, PictureThatCannotBeOpenedExitsOneNamingIt) {
  std::ofstream(dir / "roto.bmp") << "BM no es una imagen";
  for (const char* name : {"no-existe.bmp", "roto.bmp"}) {
    const auto r = runCli({"--semilla", "1", name}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    // Nothing ran, so no output folder is left behind either.
    EXPECT_FALSE(std::filesystem::exists(dir / "etapas")) << name;
  }
}

class CliStages : public Cli, public ::testing::WithParamInterface<PictureSize> {};

// The magnitude map of `restored` against `original`: each pixel of the
// block grid (the working area's rows by its pixels cut to a multiple of 4)
// in the ramp's colour for |restored - original|, level for level, the others
// white, the alignment bytes zero.
Picture expectedDifference(const Picture& original, const Picture& restored) {
  Picture map(original.width(), original.height());
  const int gridColumns = test::workingPixels(original) / 4 * 4;
  for (int r = 0; r < map.height(); ++r)
    for (int c = 0; c < map.width(); ++c) {
      const bool inside = r < test::workingRows(original) && c < gridColumns;
      const int difference = std::abs(restored.row(r)[3 * c] - original.row(r)[3 * c]);
      const Bgr colour = inside ? magnitudeColour(static_cast<std::uint8_t>(difference)) : whiteBgr;
      map.row(r)[3 * c] = colour.blue;
      map.row(r)[3 * c + 1] = colour.green;
      map.row(r)[3 * c + 2] = colour.red;
    }
  return map;
}

TEST_P(CliStages, StagePicturesAreByteForByteTheDefinedOnes) {
  const auto [w, h] = GetParam();
  const Picture original = patternPicture(w, h);
  const auto input = writePicture(original);
  const auto r = runCli({"--semilla", "7", "--poblacion", "4", "--iteraciones", "1", input.string()},
                        dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Picture contracted = expectedContraction(original, w);
  const Picture expanded = expectedExpansion(contracted);
  EXPECT_EQ(stage("contraida.bmp"), contracted);
  EXPECT_EQ(stage("expandida.bmp"), expanded);
  EXPECT_EQ(stage("grises.bmp"), expectedGray(expanded));
  EXPECT_EQ(stage("original_gris.bmp"), expectedGray(original));
  EXPECT_TRUE(std::filesystem::exists(dir / "etapas" / "genetico.bmp"));
  EXPECT_EQ(stage("diferencia.bmp"), expectedDifference(test::expectedGray(original), stage("genetico.bmp")));
  const std::string map = test::slurp(dir / "etapas" / "diferencia.bmp");
  ASSERT_GT(map.size(), 29u);
  EXPECT_EQ(map[28], 24) << "bits per pixel";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CliStages,
                         ::testing::Values(PictureSize{4, 4}, PictureSize{5, 6}, PictureSize{6, 5}, PictureSize{7, 8}, PictureSize{8, 8},
                                           PictureSize{9, 13}, PictureSize{10, 4}, PictureSize{11, 7}, PictureSize{13, 9},
                                           PictureSize{17, 12}, PictureSize{33, 21}),
                         CaseName());

// A stage picture that cannot be written ends the run there, with exit 1 and
// the words of the step that wrote it: an operation's own file on its error
// path, the opened picture's gray copy with its reason alone. Whatever was written before stays whole on disk and
// nothing after it is written. A folder in the way of the file makes the
// write fail.
struct BlockedWriteCase {
  const char* name;
  const char* blocked;                  // the stage file a folder stands in the way of
  std::string err;                         // everything the tool says on stderr
  std::vector<std::string> leftInFolder;  // what DIR holds afterwards, sorted
  int width = 16, height = 12;
};

void PrintTo(const BlockedWriteCase& row, std::ostream* out) { *out << row.name; }

class CliBlockedWrite : public Cli, public ::testing::WithParamInterface<BlockedWriteCase> {};

std::string blockedWriteOnErrorPath(const std::string& file, const std::string& progress = "") {
  return progress +
         "Error: Ha ocurrido algun problema con la imagen. No debe ser compatible. Use otra imagen.\n"
         "Motivo: no se pudo guardar etapas/" + file +
         ": No se pudo escribir el fichero: no se pudo sustituir el fichero\n";
}

// Every tenth of the restoration, as a picture with rows enough shows it.
std::string progressInTenths() {
  std::string said;
  for (int tenth = 0; tenth <= 10; ++tenth) said += "Restaurando: " + std::to_string(10 * tenth) + " %\n";
  return said;
}

// A file of the run's own that cannot replace what stands in its place, as
// the tool says so.
std::string blockedRunFile(const std::string& file, const std::string& progress) {
  return progress + "no se pudo guardar etapas/" + file +
         ": No se pudo escribir el fichero: no se pudo sustituir el fichero\n";
}

const std::string kShortProgress = "Restaurando: 0 %\nRestaurando: 30 %\nRestaurando: 60 %\nRestaurando: 100 %\n";

TEST_P(CliBlockedWrite, EndsTheRunWhereTheWriteFailedWithTheSameWords) {
  const BlockedWriteCase& c = GetParam();
  const Picture original = patternPicture(c.width, c.height);
  const auto input = writePicture(original);
  std::filesystem::create_directories(dir / "etapas" / c.blocked / "dentro");
  const auto r = runCli({"--semilla", "1", input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, "");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "etapas"))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, c.leftInFolder);
  const Picture contracted = expectedContraction(original, c.width);
  const Picture expanded = expectedExpansion(contracted);
  for (const auto& [name, expected] : {std::pair<std::string, Picture>{"contraida.bmp", contracted},
                                       {"expandida.bmp", expanded},
                                       {"grises.bmp", expectedGray(expanded)},
                                       {"original_gris.bmp", expectedGray(original)}})
    if (name != c.blocked && std::filesystem::exists(dir / "etapas" / name)) {
      EXPECT_EQ(stage(name), expected) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CliBlockedWrite,
    ::testing::Values(
        BlockedWriteCase{"Contraction", "contraida.bmp", blockedWriteOnErrorPath("contraida.bmp"), {"contraida.bmp"}},
        // Rows of 32768 bytes contract but do not expand: the contraction's failure is the one told.
        BlockedWriteCase{"ContractionBeforeAFailingExpansion", "contraida.bmp",
                         blockedWriteOnErrorPath("contraida.bmp"), {"contraida.bmp"}, 10922, 8},
        BlockedWriteCase{"Expansion", "expandida.bmp", blockedWriteOnErrorPath("expandida.bmp"),
                         {"contraida.bmp", "expandida.bmp"}},
        BlockedWriteCase{"Gray", "grises.bmp", blockedWriteOnErrorPath("grises.bmp"),
                         {"contraida.bmp", "expandida.bmp", "grises.bmp"}},
        BlockedWriteCase{"OpenedPictureInGray", "original_gris.bmp",
                         "no se pudo guardar etapas/original_gris.bmp: No se pudo escribir el fichero: "
                         "no se pudo sustituir el fichero\n",
                         {"contraida.bmp", "expandida.bmp", "grises.bmp", "original_gris.bmp"}},
        // Large enough for the failure to be known while the restoration runs.
        BlockedWriteCase{"OpenedPictureInGrayDuringTheRestoration", "original_gris.bmp",
                         "no se pudo guardar etapas/original_gris.bmp: No se pudo escribir el fichero: "
                         "no se pudo sustituir el fichero\n",
                         {"contraida.bmp", "expandida.bmp", "grises.bmp", "original_gris.bmp"}, 1200, 900},
        BlockedWriteCase{"Restoration", "genetico.bmp",
                         blockedWriteOnErrorPath("genetico.bmp", "Restaurando: 0 %\nRestaurando: 30 %\n"
                                                                 "Restaurando: 60 %\nRestaurando: 100 %\n"),
                         {"contraida.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp", "original_gris.bmp"}},
        // Large enough for the file to be made while the restoration runs,
        // following its rows: it fails at its turn, as when written after.
        BlockedWriteCase{"RestorationFollowingItsRows", "genetico.bmp",
                         blockedWriteOnErrorPath("genetico.bmp", progressInTenths()),
                         {"contraida.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp", "original_gris.bmp"},
                         1200, 900},
        // The difference map, the run's own file written after the restoration.
        BlockedWriteCase{"DifferenceMap", "diferencia.bmp",
                         "Restaurando: 0 %\nRestaurando: 30 %\nRestaurando: 60 %\nRestaurando: 100 %\n"
                         "no se pudo guardar etapas/diferencia.bmp: No se pudo escribir el fichero: "
                         "no se pudo sustituir el fichero\n",
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp",
                          "original_gris.bmp"}},
        // Large enough for both zooms to be made beside their places while the
        // restoration runs: dropped unseen, they leave nothing.
        BlockedWriteCase{"DifferenceMapWithTheZoomsMadeBeside", "diferencia.bmp",
                         blockedRunFile("diferencia.bmp", progressInTenths()),
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp",
                          "original_gris.bmp"}, 1200, 900},
        // The kept pictures, the run's own files after the map, in their order.
        BlockedWriteCase{"ZoomAveraged", "zoom_promedio.bmp", blockedRunFile("zoom_promedio.bmp", kShortProgress),
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp",
                          "original_gris.bmp", "zoom_promedio.bmp"}},
        BlockedWriteCase{"ZoomAveragedMadeDuringTheRestoration", "zoom_promedio.bmp",
                         blockedRunFile("zoom_promedio.bmp", progressInTenths()),
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp",
                          "original_gris.bmp", "zoom_promedio.bmp"}, 1200, 900},
        BlockedWriteCase{"ZoomBilinear", "zoom_bilineal.bmp", blockedRunFile("zoom_bilineal.bmp", kShortProgress),
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp", "grises.bmp",
                          "original_gris.bmp", "zoom_bilineal.bmp", "zoom_promedio.bmp"}},
        BlockedWriteCase{"Unsmoothed", "genetico_sin_suavizar.bmp",
                         blockedRunFile("genetico_sin_suavizar.bmp", kShortProgress),
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp",
                          "genetico_sin_suavizar.bmp", "grises.bmp", "original_gris.bmp", "zoom_bilineal.bmp",
                          "zoom_promedio.bmp"}},
        BlockedWriteCase{"UnsmoothedFollowingTheRows", "genetico_sin_suavizar.bmp",
                         blockedRunFile("genetico_sin_suavizar.bmp", progressInTenths()),
                         {"contraida.bmp", "diferencia.bmp", "expandida.bmp", "genetico.bmp",
                          "genetico_sin_suavizar.bmp", "grises.bmp", "original_gris.bmp", "zoom_bilineal.bmp",
                          "zoom_promedio.bmp"}, 1200, 900}),
    [](const auto& p) { return std::string(p.param.name); });

// A full disk: the dispatcher's one message and its reason, and no note of a
// clean-up, which names no folder of the user's as a work folder.
TEST_F(Cli, AFullDiskEndsOnTheErrorPathWithItsOneMessageAlone) {
  const auto input = writePicture(patternPicture(40, 40));  // 4854 bytes once contracted
  CliResult r;
  {
    const FileSizeLimit full(3000);
    r = runCli({"--semilla", "1", input.string()}, dir.path());
  }
  EXPECT_EQ(r.exitCode, 1);
  const std::string message =
      "Error: Ha ocurrido algun problema con la imagen. No debe ser compatible. Use otra imagen.\n";
  ASSERT_EQ(r.err.rfind(message, 0), 0u) << r.err;
  const std::string reason = r.err.substr(message.size());
  EXPECT_EQ(reason.rfind("Motivo: no se pudo guardar etapas/contraida.bmp", 0), 0u) << r.err;
  EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.find("Error al limpiar"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "etapas"));
}

TEST_F(Cli, TooSmallPictureEndsOnTheErrorPathWithExitOne) {
  const auto input = writePicture(patternPicture(8, 3));
  const auto r = runCli({"--semilla", "1", input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Ha ocurrido algun problema con la imagen"), std::string::npos);
}

// The reason follows on the line after the message, before any clean-up note.
TEST_F(Cli, ErrorPathPrintsTheReasonOnTheNextLine) {
  const auto input = writePicture(patternPicture(8, 3));
  const auto r = runCli({"--semilla", "1", input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  const std::string message =
      "Error: Ha ocurrido algun problema con la imagen. No debe ser compatible. Use otra imagen.\n";
  const auto at = r.err.find(message);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.substr(at + message.size()).rfind("Motivo: la imagen tiene 3 filas; hacen falta al menos 4\n", 0),
            0u)
      << r.err;
}

// The error path removes nothing: the user's own files in DIR, and the files
// of an earlier run, stay as they were, and so does DIR.
TEST_F(Cli, ErrorPathLeavesEverythingInTheFolder) {
  const auto input = writePicture(patternPicture(8, 3));
  std::filesystem::create_directories(dir / "salida");
  std::ofstream(dir / "salida" / "notas.txt") << "mías";
  std::ofstream(dir / "salida" / "original_gris.bmp") << "anterior";
  std::ofstream(dir / "salida" / "expandida.bmp") << "anterior";
  const auto r = runCli({"--salida", "salida", "--semilla", "1", input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Ha ocurrido algun problema con la imagen"), std::string::npos);
  EXPECT_EQ(slurp(dir / "salida" / "notas.txt"), "mías");
  EXPECT_EQ(slurp(dir / "salida" / "original_gris.bmp"), "anterior");
  EXPECT_EQ(slurp(dir / "salida" / "expandida.bmp"), "anterior");
  EXPECT_EQ(r.err.find("Error al limpiar"), std::string::npos) << r.err;
}

// A failing run into a folder keeps the folder, whoever made it, and every
// file an earlier run wrote there, byte for byte.
struct KeptFolderCase {
  const char* name;
  bool folderExists;  // made by the user before the run
  bool earlierRun;    // a successful run wrote there first
};

class CliFailureKeepsTheFolder : public Cli, public ::testing::WithParamInterface<KeptFolderCase> {};

TEST_P(CliFailureKeepsTheFolder, NothingIsRemoved) {
  const KeptFolderCase& c = GetParam();
  const auto good = writePicture(patternPicture(16, 12), "foto.bmp");
  const auto small = writePicture(patternPicture(8, 3), "p8x3.bmp");
  const auto folder = dir / "r1";
  if (c.folderExists) std::filesystem::create_directory(folder);
  std::map<std::string, std::string> before;
  if (c.earlierRun) {
    ASSERT_EQ(runCli({"--semilla", "1", "--salida", "r1", good.string()}, dir.path()).exitCode, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      before[entry.path().filename().string()] = slurp(entry.path());
    ASSERT_EQ(before.size(), 9u);
  }
  const auto r = runCli({"--semilla", "1", "--salida", "r1", small.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Motivo: la imagen tiene 3 filas"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Error al limpiar"), std::string::npos) << r.err;
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    after[entry.path().filename().string()] = slurp(entry.path());
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Folders, CliFailureKeepsTheFolder,
                         ::testing::Values(KeptFolderCase{"MadeByTheTool", false, false},
                                           KeptFolderCase{"MadeByTheUser", true, false},
                                           KeptFolderCase{"HoldingAnEarlierRun", false, true}),
                         CaseName());

TEST_F(Cli, SameSeedSameRestorationForAnyNumberOfThreads) {
  const auto input = writePicture(patternPicture(37, 29));
  ASSERT_EQ(runCli({"--semilla", "12345", "--hilos", "1", "--salida", "uno", input.string()}, dir.path()).exitCode, 0);
  ASSERT_EQ(runCli({"--semilla", "12345", "--hilos", "6", "--salida", "seis", input.string()}, dir.path()).exitCode, 0);
  EXPECT_EQ(slurp(dir / "uno" / "genetico.bmp"), slurp(dir / "seis" / "genetico.bmp"));
  ASSERT_EQ(runCli({"--semilla", "54321", "--salida", "otra", input.string()}, dir.path()).exitCode, 0);
  EXPECT_NE(slurp(dir / "uno" / "genetico.bmp"), slurp(dir / "otra" / "genetico.bmp"));
}

// The default thread count is every core; a picture with many rows of blocks
// keeps several threads busy at once.
TEST_F(Cli, SameSeedGivesTheSameRestorationOnOneThreadAndOnAllCores) {
  const auto input = writePicture(patternPicture(45, 70));
  const auto one = runCli({"--semilla", "8675309", "--hilos", "1", "--salida", "uno", input.string()}, dir.path());
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const auto all = runCli({"--semilla", "8675309", "--salida", "todos", input.string()}, dir.path());
  ASSERT_EQ(all.exitCode, 0) << all.err;
  const std::string restored = slurp(dir / "uno" / "genetico.bmp");
  EXPECT_GT(restored.size(), 54u);
  EXPECT_EQ(restored, slurp(dir / "todos" / "genetico.bmp"));
}

TEST_F(Cli, WithoutSeedPrintsTheClockSeedAndReportsProgress) {
  const auto input = writePicture(patternPicture(16, 80));
  const auto r = runCli({input.string()}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Semilla: "), std::string::npos);
  EXPECT_NE(r.err.find("Restaurando: 0 %"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Restaurando: 100 %"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("etapas"), std::string::npos);
}

TEST_F(Cli, OutputFolderIsCreatedAndOtherFilesInItSurvive) {
  const auto input = writePicture(patternPicture(8, 8));
  std::filesystem::create_directories(dir / "salida");
  std::ofstream(dir / "salida" / "notas.txt") << "mías";
  const auto r = runCli({"--salida", "salida/nueva/", "--semilla", "3", input.string()}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "salida" / "nueva" / "genetico.bmp"));
  const auto again = runCli({"--salida", "salida", "--semilla", "3", input.string()}, dir.path());
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(slurp(dir / "salida" / "notas.txt"), "mías");
}

}  // namespace
}  // namespace zub::test
