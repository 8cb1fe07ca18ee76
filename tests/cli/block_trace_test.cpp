// The command-line tool's --bloque and --traza: the trace of the block that
// holds a pixel, against the pictures the same run wrote (its result is that
// block of genetico.bmp, its best before the smoothing that block of
// genetico_sin_suavizar.bmp) for several pixels, widths and thread counts;
// what is refused before anything runs (exit 2, nothing written).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;
using test::runCli;
using Json = nlohmann::json;

struct TraceCase {
  const char* name;
  int width, height;
  int fila, columna;  // the pixel as shown: from the top, from the left
  const char* threads;
  std::vector<std::string> parameters;
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

class TraceFolder : public ::testing::Test {
 protected:
  std::string input(int width, int height) {
    EXPECT_FALSE(savePictureBmp(test::patternPicture(width, height), dir / "entrada.bmp").has_value());
    return "entrada.bmp";
  }
  // The 16 levels of block (a, b) of a gray stage picture, row-major from
  // its first (lowest in memory) row.
  std::vector<int> blockOf(const std::string& stage, int a, int b) {
    LoadResult r = loadPictureFile(dir / "etapas" / stage);
    EXPECT_TRUE(r) << stage;
    std::vector<int> levels;
    if (!r) return levels;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) levels.push_back(r.picture->row(a + i)[3 * (b + j)]);
    return levels;
  }
  test::TempFolder dir;
};

class CliTrace : public TraceFolder, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(CliTrace, IsTheBlockTheRunWrote) {
  const TraceCase& c = GetParam();
  std::vector<std::string> args{"--semilla", "4242", "--hilos", c.threads, "--bloque",
                                std::to_string(c.fila) + "," + std::to_string(c.columna), "--traza", "traza.json"};
  args.insert(args.end(), c.parameters.begin(), c.parameters.end());
  args.push_back(input(c.width, c.height));
  const auto r = runCli(args, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json trace = Json::parse(test::slurp(dir / "traza.json"));
  const Json& block = trace["bloque"];
  EXPECT_EQ(block["fila"], c.fila);
  EXPECT_EQ(block["columna"], c.columna);
  const int a = block["a"], b = block["b"];
  // The pixel named lies in the block, rows counted from the bottom.
  const int row = c.height - 1 - c.fila;
  EXPECT_TRUE(a % 4 == 0 && a <= row && row < a + 4) << a;
  EXPECT_TRUE(b % 4 == 0 && b <= c.columna && c.columna < b + 4) << b;
  EXPECT_EQ(trace["semilla"], "4242");
  EXPECT_EQ(trace["resultado"].get<std::vector<int>>(), blockOf("genetico.bmp", a, b));
  EXPECT_EQ(trace["mejor_antes_de_suavizar"].get<std::vector<int>>(), blockOf("genetico_sin_suavizar.bmp", a, b));
  // The first seed is the block of the picture restored.
  EXPECT_EQ(trace["semillas"][0]["nombre"], "expandida");
}

const std::vector<std::string> kShort{"--iteraciones", "2", "--poblacion", "7"};
const std::vector<std::string> kOddLong{"--iteraciones", "12", "--poblacion", "9", "--umbral", "0.5", "--ws", "1.5"};

INSTANTIATE_TEST_SUITE_P(
    Pixels, CliTrace,
    ::testing::Values(TraceCase{"TopLeft", 40, 28, 0, 0, "1", kShort},
                      TraceCase{"BottomRightOfAWidth4kPlus3", 43, 30, 29, 39, "6", kShort},
                      TraceCase{"AnInnerPixelOnManyThreads", 43, 30, 13, 21, "8", kOddLong},
                      TraceCase{"TheDefaults", 64, 48, 47, 0, "3", {}},
                      TraceCase{"PopulationFour", 24, 16, 5, 23, "2", {"--poblacion", "4", "--iteraciones", "5"}}),
    test::CaseName());

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;  // before the picture
  const char* says;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class CliTraceRefused : public TraceFolder, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CliTraceRefused, BeforeAnythingRunsWithExitTwo) {
  std::vector<std::string> args = GetParam().args;
  args.push_back(input(43, 30));
  const auto r = runCli(args, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "etapas"));
  EXPECT_FALSE(std::filesystem::exists(dir / "traza.json"));
}

// 43 x 30: the grid covers columns 0 to 39 and, rows bottom-up, the 28 lowest
// rows: those shown 2 to 29.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliTraceRefused,
    ::testing::Values(
        RefusedCase{"AColumnPastTheGrid", {"--bloque", "5,40", "--traza", "traza.json"},
                    "El píxel 5,40 de --bloque no está en la rejilla de bloques: la columna 40 no se restaura"},
        RefusedCase{"ARowAboveTheGrid", {"--bloque", "1,0", "--traza", "traza.json"}, "la fila 1 no se restaura"},
        RefusedCase{"ARowPastThePicture", {"--bloque", "30,0", "--traza", "traza.json"}, "la fila 30 no está en la imagen"},
        RefusedCase{"BlockWithoutTrace", {"--bloque", "5,5"}, "--bloque necesita --traza"},
        RefusedCase{"TraceWithoutBlock", {"--traza", "traza.json"}, "--traza necesita --bloque"},
        RefusedCase{"NotAPixel", {"--bloque", "5", "--traza", "traza.json"}, "El parámetro --bloque no es válido (\"5\")"},
        RefusedCase{"ANegativeRow", {"--bloque", "-1,3", "--traza", "traza.json"}, "--bloque no es válido"},
        RefusedCase{"PastAnySide", {"--bloque", "40000,3", "--traza", "traza.json"}, "--bloque no es válido"},
        RefusedCase{"TraceIsThePicture", {"--bloque", "5,5", "--traza", "entrada.bmp"},
                    "La traza \"entrada.bmp\" es la imagen de entrada"},
        RefusedCase{"TraceIsAStagePicture", {"--bloque", "5,5", "--traza", "etapas/genetico.bmp"},
                    "que escribe la herramienta"},
        RefusedCase{"TraceIsTheReport", {"--bloque", "5,5", "--traza", "a.json", "--informe", "a.json"},
                    "es el mismo fichero que el informe"},
        RefusedCase{"TraceFolderMissing", {"--bloque", "5,5", "--traza", "no_hay/traza.json"},
                    "La carpeta de la traza \"no_hay/traza.json\" no existe."}),
    test::CaseName());

using CliTraceFile = TraceFolder;

TEST_F(CliTraceFile, ThatCannotBeWrittenExitsOneAndLeavesNoFile) {
  std::filesystem::create_directory(dir / "solo_lectura");
  std::filesystem::permissions(dir / "solo_lectura", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access((dir / "solo_lectura").c_str(), W_OK) == 0) GTEST_SKIP() << "root writes anywhere";
  const auto r = runCli({"--semilla", "1", "--bloque", "2,2", "--traza", "solo_lectura/traza.json", input(43, 30)},
                        dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("No se pudo escribir la traza"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "solo_lectura" / "traza.json"));
}

}  // namespace
}  // namespace zub::test
