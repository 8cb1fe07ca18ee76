// Writes the fuzz target's seed corpus when ZUB_FUZZ_CORPUS names a folder
// (scripts/fuzz.sh runs this test so); otherwise there is nothing to do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "file_fixtures.h"
#include "picture_fixtures.h"

namespace zub::test {
namespace {

std::vector<std::pair<std::string, Bytes>> seeds() {
  BmpSpec eightBit;
  eightBit.width = 3;
  eightBit.height = 2;
  eightBit.bitCount = 8;
  eightBit.palette = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
  eightBit.colorsUsed = 4;
  eightBit.pixels = {0, 1, 2, 0, 3, 2, 1, 0};
  BmpSpec rle8 = eightBit;
  rle8.compression = 1;
  rle8.pixels = {1, 0, 1, 1, 1, 2, 0, 0, 3, 3, 0, 1};
  BmpSpec masks;
  masks.width = 2;
  masks.height = 2;
  masks.bitCount = 16;
  masks.compression = 3;
  masks.masks = {0xF800, 0x07E0, 0x001F};
  masks.pixels = {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07};
  const Bytes bottomUp = bmp24Of(patternPicture(3, 2));
  return {
      {"bmp24.bmp", bottomUp},
      {"bmp24_arriba.bmp", bmp24Of(patternPicture(5, 3), 40, true)},
      {"bmp24_v5.bmp", bmp24Of(patternPicture(2, 2), 124)},
      {"bmp8.bmp", makeBmp(eightBit)},
      {"bmp8_rle.bmp", makeBmp(rle8)},
      {"bmp16_mascaras.bmp", makeBmp(masks)},
      {"bmp24_cortado.bmp", truncatedTo(bottomUp, bottomUp.size() - 5)},
      {"imagen.jpg", encodeWithQt(solidImage(9, 7, QColor(200, 100, 50)), "JPEG")},
      {"imagen.png", encodeWithQt(solidImage(3, 2, QColor(10, 20, 30)), "PNG")},
      {"imagen.gif", tinyGif()},
      {"imagen_dos_cuadros.gif", gifWithTwoFrames()},
      {"imagen_progresiva.jpg", progressiveJpegWithComment(solidImage(9, 7, QColor(20, 200, 90)))},
  };
}

TEST(FuzzCorpus, WritesTheSeedsWhenAsked) {
  const char* folder = std::getenv("ZUB_FUZZ_CORPUS");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "ZUB_FUZZ_CORPUS is not set";
  std::filesystem::create_directories(folder);
  // The fuzzer adds its own finds to the folder; the seeds are rewritten as they are.
  for (const auto& [name, bytes] : seeds()) writeFile(std::filesystem::path(folder) / name, bytes);
}

}  // namespace
}  // namespace zub::test
