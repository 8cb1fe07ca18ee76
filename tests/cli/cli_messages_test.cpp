// What the tool tells the user when it refuses or fails: the system's reasons
// in Spanish, counts in the number they need, and the parameters' limits in
// words that explain a refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// Runs the command-line tool as a user would and compares its exit code and Spanish error text
// with the wording expected. A shared fixture gives each test its own temporary folder and writes
// the input picture there; the parameterized fixtures built on it add the table of cases. The
// refusal tests check the message and, for a bad output folder or parameter, that the files are
// untouched or no stages folder appears. The last test goes the other way: it runs the tool twice,
// with two spellings of one number, and compares the restored pictures byte for byte.
class CliMessages : public ::testing::Test {
 protected:
  // A failed save is only recorded and the test goes on: the ASSERT macros return without a value,
  // so they cannot be used in a function that returns the path.
  std::filesystem::path writePicture(const Picture& p, const std::string& name = "entrada.bmp") {
    const auto file = dir / name;
    EXPECT_FALSE(savePictureBmp(p, file).has_value());
    return file;
  }
  TempFolder dir;
};

// An output folder the system refuses: exit 1 and the system's reason in
// Spanish. A regular file named "fichero" lies in DIR, and a link "enlace"
// that leads nowhere.
struct FolderRefusalCase {
  const char* name;
  std::string folder;
  std::string reason;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CliOutputFolderRefused : public CliMessages, public ::testing::WithParamInterface<FolderRefusalCase> {};

TEST_P(CliOutputFolderRefused, SaysWhyInSpanish) {
  const auto input = writePicture(patternPicture(8, 8));
  // The unnamed stream closes at the end of the statement, so the text is on disk before the tool
  // starts.
  std::ofstream(dir / "fichero") << "mío";
  // A relative target is resolved from the link's own folder, where nothing has this name.
  std::filesystem::create_symlink("ninguna-parte", dir / "enlace");
  const auto r = runCli({"--semilla", "1", "--salida", GetParam().folder, input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  // The whole of standard error is compared, so a progress line or a second message would fail the
  // test too.
  EXPECT_EQ(r.err, "No se puede crear la carpeta de salida \"" + GetParam().folder + "\": " + GetParam().reason + "\n");
  EXPECT_EQ(slurp(dir / "fichero"), "mío");
}

// The long name has 300 bytes, over the 255 that common Linux file systems allow for one name. The
// dangling link counts as existing because the name itself is taken, even though nothing can be
// reached through it.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CliOutputFolderRefused,
    ::testing::Values(FolderRefusalCase{"UnderARegularFile", "fichero/etapas", "no es una carpeta"},
                      FolderRefusalCase{"ARegularFile", "fichero", "no es una carpeta"},
                      FolderRefusalCase{"DanglingLink", "enlace", "ya existe"},
                      FolderRefusalCase{"NameTooLong", std::string(300, 'a'), "el nombre es demasiado largo"}),
    CaseName());

// A picture too small for the contraction: the reason counts in the singular
// when there is one.
struct SmallPictureCase {
  const char* name;
  int width, height;
  const char* reason;
};

class CliSmallPicture : public CliMessages, public ::testing::WithParamInterface<SmallPictureCase> {};

TEST_P(CliSmallPicture, ReasonCountsInTheRightNumber) {
  const auto input = writePicture(patternPicture(GetParam().width, GetParam().height));
  const auto r = runCli({"--semilla", "1", input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  // The line break is part of the search, so the reason must end its line; other lines may stand
  // around it.
  EXPECT_NE(r.err.find(std::string("Motivo: ") + GetParam().reason + "\n"), std::string::npos) << r.err;
}

// Each picture breaks one limit only: the other side is 8, well above the minimum of 4 rows or 3
// pixels of width. The counts 1 and 2 sit on either side of the change from singular to plural.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CliSmallPicture,
    ::testing::Values(SmallPictureCase{"OneRow", 8, 1, "la imagen tiene 1 fila; hacen falta al menos 4"},
                      SmallPictureCase{"TwoRows", 8, 2, "la imagen tiene 2 filas; hacen falta al menos 4"},
                      SmallPictureCase{"OnePixelWide", 1, 8,
                                       "la imagen tiene 1 píxel de ancho; hacen falta al menos 3"},
                      SmallPictureCase{"TwoPixelsWide", 2, 8,
                                       "la imagen tiene 2 píxeles de ancho; hacen falta al menos 3"}),
    CaseName());

// A refused parameter's message, whole on its first line.
struct RefusalCase {
  const char* name;
  const char* option;
  const char* value;
  std::string message;
};

class CliParameterMessage : public CliMessages, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliParameterMessage, SaysWhy) {
  const auto input = writePicture(patternPicture(8, 8));
  const auto r = runCli({GetParam().option, GetParam().value, input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  // Only the first line is compared, as more text may follow it; without a line break, find gives
  // npos and substr takes everything.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), GetParam().message) << r.err;
  // A refused parameter must stop the run before the output folder is made.
  EXPECT_FALSE(std::filesystem::exists(dir / "etapas"));
}

const std::string realRule = "debe ser un número mayor que 0 y menor que 2";
// The upper bound is 2^64 - 1, the largest unsigned 64-bit integer.
const std::string seedRange = "debe ser un entero entre 0 y 18446744073709551615";

// Floats just below 2 are about 1.2e-7 apart, so 1.99999999, only 1e-8 away, rounds to 2. The
// smallest positive float is about 1.4e-45, so 1e-46 and 1e-50 round to 0. These values look valid
// as typed, hence the note in the message.
INSTANTIATE_TEST_SUITE_P(
    Values, CliParameterMessage,
    ::testing::Values(
        RefusalCase{"UmbralTwoAsASingle", "--umbral", "1.99999999",
                    "El parámetro --umbral no es válido (\"1.99999999\"): " + realRule +
                        " (1.99999999 es 2 en precisión simple)."},
        RefusalCase{"WsTwoAsASingle", "--ws", "1.99999999",
                    "El parámetro --ws no es válido (\"1.99999999\"): " + realRule +
                        " (1.99999999 es 2 en precisión simple)."},
        RefusalCase{"UmbralZeroAsASingle", "--umbral", "1e-50",
                    "El parámetro --umbral no es válido (\"1e-50\"): " + realRule + " (1e-50 es 0 en precisión simple)."},
        RefusalCase{"WsZeroAsASingle", "--ws", "1e-46",
                    "El parámetro --ws no es válido (\"1e-46\"): " + realRule + " (1e-46 es 0 en precisión simple)."},
        // A bound itself, or a number beyond it, needs no note.
        RefusalCase{"UmbralTwo", "--umbral", "2", "El parámetro --umbral no es válido (\"2\"): " + realRule + "."},
        RefusalCase{"WsNegativeTiny", "--ws", "-1e-50", "El parámetro --ws no es válido (\"-1e-50\"): " + realRule + "."},
        RefusalCase{"SeedPastTheLargest", "--semilla", "18446744073709551616",
                    "El parámetro --semilla no es válido (\"18446744073709551616\"): " + seedRange + "."},
        RefusalCase{"SeedNegative", "--semilla", "-1", "El parámetro --semilla no es válido (\"-1\"): " + seedRange + "."},
        RefusalCase{"SeedNoNumber", "--semilla", "abc",
                    "El parámetro --semilla no es válido (\"abc\"): debe ser un entero sin signo."},
        RefusalCase{"ThreadsNoNumber", "--hilos", "+ 4",
                    "El parámetro --hilos no es válido (\"+ 4\"): debe ser un entero entre 1 y 1024."}),
    CaseName());

// --semilla and --hilos read their numbers as --umbral does: blanks around
// them and a leading plus sign are taken, and the run is the one the plain
// number gives.
struct SpelledCase {
  const char* name;
  const char* option;
  const char* spelled;
  const char* plain;
};

class CliSpelledNumber : public CliMessages, public ::testing::WithParamInterface<SpelledCase> {};

TEST_P(CliSpelledNumber, RunsAsThePlainNumber) {
  const auto input = writePicture(patternPicture(8, 8));
  // The fixed seed makes the thread cases comparable, since a run without one picks its own. Each
  // run has its own output folder, so the second cannot overwrite the first one's picture.
  const auto spelled = runCli(
      {"--semilla", "5", "--salida", "escrito", GetParam().option, GetParam().spelled, input.string()}, dir.path());
  // Stops here on failure, because the comparison below means nothing unless both runs wrote their
  // picture.
  ASSERT_EQ(spelled.exitCode, 0) << spelled.err;
  const auto plain = runCli(
      {"--semilla", "5", "--salida", "simple", GetParam().option, GetParam().plain, input.string()}, dir.path());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(slurp(dir / "escrito" / "genetico.bmp"), slurp(dir / "simple" / "genetico.bmp"));
}

// A blank may stand before the sign or after the digits, as in " +2 ", but not between them: "+ 4"
// is among the refused values above. The largest seed is accepted with its plus sign, while one
// more is refused there.
INSTANTIATE_TEST_SUITE_P(Values, CliSpelledNumber,
                         ::testing::Values(SpelledCase{"ThreadsBlank", "--hilos", " 4", "4"},
                                           SpelledCase{"ThreadsPlus", "--hilos", "+4", "4"},
                                           SpelledCase{"ThreadsBlanksAround", "--hilos", " +2 ", "2"},
                                           SpelledCase{"SeedBlank", "--semilla", " 11", "11"},
                                           SpelledCase{"SeedPlus", "--semilla", "+11", "11"},
                                           SpelledCase{"SeedLargest", "--semilla", "+18446744073709551615",
                                                       "18446744073709551615"}),
                         CaseName());

}  // namespace
}  // namespace zub::test
