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

class CliMessages : public ::testing::Test {
 protected:
  std::filesystem::path writePicture(const Picture& p, const std::string& name = "entrada.bmp") {
    const auto file = dir / name;
    EXPECT_FALSE(savePictureBmp(p, file).has_value());
    return file;
  }
  TempFolder dir;
};

// An output folder the system refuses: exit 1 and the system's reason in
// Spanish. A regular file named "fichero" lies in DIR.
struct FolderRefusalCase {
  const char* name;
  std::string folder;
  std::string reason;
};

class CliOutputFolderRefused : public CliMessages, public ::testing::WithParamInterface<FolderRefusalCase> {};

TEST_P(CliOutputFolderRefused, SaysWhyInSpanish) {
  const auto input = writePicture(patternPicture(8, 8));
  std::ofstream(dir / "fichero") << "mío";
  const auto r = runCli({"--semilla", "1", "--salida", GetParam().folder, input.string()}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "No se puede crear la carpeta de salida \"" + GetParam().folder + "\": " + GetParam().reason + "\n");
  EXPECT_EQ(slurp(dir / "fichero"), "mío");
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, CliOutputFolderRefused,
    ::testing::Values(FolderRefusalCase{"UnderARegularFile", "fichero/etapas", "no es una carpeta"},
                      FolderRefusalCase{"ARegularFile", "fichero", "no es una carpeta"},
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
  EXPECT_NE(r.err.find(std::string("Motivo: ") + GetParam().reason + "\n"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CliSmallPicture,
    ::testing::Values(SmallPictureCase{"OneRow", 8, 1, "la imagen tiene 1 fila; hacen falta al menos 4"},
                      SmallPictureCase{"TwoRows", 8, 2, "la imagen tiene 2 filas; hacen falta al menos 4"},
                      SmallPictureCase{"OnePixelWide", 1, 8,
                                       "la imagen tiene 1 píxel de ancho; hacen falta al menos 3"},
                      SmallPictureCase{"TwoPixelsWide", 2, 8,
                                       "la imagen tiene 2 píxeles de ancho; hacen falta al menos 3"}),
    CaseName());

}  // namespace
}  // namespace zub::test
