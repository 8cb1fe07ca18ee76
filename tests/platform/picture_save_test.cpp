// Saving: a 24-bit bottom-up BMP whose pixel array is the picture's rows, so
// that save then load gives back every byte; a failed save leaves nothing
// half-written and the old file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include "case_name.h"
#include "file_fixtures.h"
#include "file_size_limit.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

// The parameter is the picture's width in pixels. A 24-bit row is padded to a multiple of four
// bytes, so the width alone decides how many alignment bytes end each row.
class RoundTrip : public ::testing::TestWithParam<int> {};

// The file is checked byte for byte against the picture before the loader reads it, so a mistake
// that save and load make alike still shows.
TEST_P(RoundTrip, SaveThenLoadGivesBackEveryByte) {
  const int width = GetParam();
  TempFolder folder;
  const Picture original = patternPicture(width, 3);  // alignment bytes are not 0
  ASSERT_EQ(savePictureBmp(original, folder / "ida.bmp"), std::nullopt);

  const Bytes file = readFile(folder / "ida.bmp");
  // 54 is the 14-byte file header plus the 40-byte info header. Width 3, for instance, gives rows
  // of 9 + 3 bytes, 36 for the three rows, and a file of 90 bytes. The check has to be fatal:
  // std::equal below is given no end for the file and would read past a shorter one.
  ASSERT_EQ(file.size(), 54 + original.bytes().size());
  EXPECT_TRUE(std::equal(original.bytes().begin(), original.bytes().end(), file.begin() + 54,
                         [](std::uint8_t a, std::byte b) { return a == std::to_integer<std::uint8_t>(b); }));
  const LoadResult back = loadPictureFile(folder / "ida.bmp");
  ASSERT_TRUE(back) << back.error.message;
  EXPECT_EQ(*back.picture, original);
}

// Range leaves out its end, so widths 1 to 8 run. Their rows need 1, 2, 3, 0, 1, 2, 3 and 0
// alignment bytes, which covers each remainder twice.
INSTANTIATE_TEST_SUITE_P(Widths, RoundTrip, ::testing::Range(1, 9),
                         [](const auto& p) { return "Width" + std::to_string(p.param); });

TEST(SavedHeader, OnePixelFileIsExactly) {
  TempFolder folder;
  Picture picture(1, 1);
  const std::uint8_t bytes[] = {0x11, 0x22, 0x33, 0x44};  // blue, green, red, alignment
  std::copy(std::begin(bytes), std::end(bytes), picture.bytes().begin());
  ASSERT_EQ(savePictureBmp(picture, folder / "uno.bmp"), std::nullopt);
  // Numbers are stored low byte first: 2835 is 0x0B13 and appears as 0x13, 0x0B. The size 58 is 54
  // bytes of headers plus one row of 3 colour bytes and 1 alignment byte. That last byte, 0x44,
  // must reach the file as it is, not as 0.
  const std::uint8_t expected[] = {
      'B', 'M', 58, 0, 0, 0,  // bfType, bfSize
      0, 0, 0, 0,             // bfReserved1, bfReserved2
      54, 0, 0, 0,            // bfOffBits
      40, 0, 0, 0,            // biSize
      1, 0, 0, 0, 1, 0, 0, 0,  // biWidth, biHeight (bottom-up)
      1, 0, 24, 0,             // biPlanes, biBitCount
      0, 0, 0, 0, 4, 0, 0, 0,  // biCompression BI_RGB, biSizeImage
      0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,  // 2835 pixels per metre
      0, 0, 0, 0, 0, 0, 0, 0,              // biClrUsed, biClrImportant
      0x11, 0x22, 0x33, 0x44};
  Bytes want;
  for (std::uint8_t b : expected) want.push_back(static_cast<std::byte>(b));
  EXPECT_EQ(readFile(folder / "uno.bmp"), want);
}

TEST(SaveTarget, AnyExtensionHoldsABmp) {
  TempFolder folder;
  const Picture picture = patternPicture(5, 2);
  ASSERT_EQ(savePictureBmp(picture, folder / "foto.jpg"), std::nullopt);
  const Bytes file = readFile(folder / "foto.jpg");
  // Fatal, because the two lines below index into the bytes.
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[0], std::byte{'B'});
  EXPECT_EQ(file[1], std::byte{'M'});
  EXPECT_EQ(*loadPictureFile(folder / "foto.jpg").picture, picture);
}

TEST(SaveTarget, ReplacesAnExistingFile) {
  TempFolder folder;
  writeFile(folder / "imagen.bmp", textBytes("contenido anterior, más largo que la imagen nueva"));
  const Picture picture = patternPicture(2, 1);
  ASSERT_EQ(savePictureBmp(picture, folder / "imagen.bmp"), std::nullopt);
  EXPECT_EQ(*loadPictureFile(folder / "imagen.bmp").picture, picture);
  // The whole listing is compared, so a temporary file left beside the picture fails the test too.
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"imagen.bmp"});
}

// The save goes through the whole-file writer: what the user set on the file
// stays (the writer's own tests try every case).
TEST(SaveTarget, ALinkStaysALinkAndItsTargetHoldsThePicture) {
  TempFolder folder;
  writeFile(folder / "real.bmp", textBytes("antes"));
  // The link's target is relative, so it is looked up from the link's own folder and not from the
  // current one.
  std::filesystem::create_symlink("real.bmp", folder / "imagen.bmp");
  const Picture picture = patternPicture(4, 2);
  ASSERT_EQ(savePictureBmp(picture, folder / "imagen.bmp"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "imagen.bmp"));
  // Read by the target's own name: had the save put a new file in place of the link, this one
  // would still hold the old text.
  EXPECT_EQ(*loadPictureFile(folder / "real.bmp").picture, picture);
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"imagen.bmp", "real.bmp"}));
}

TEST(SaveTarget, APrivateFileStaysPrivate) {
  TempFolder folder;
  writeFile(folder / "imagen.bmp", textBytes("antes"));
  const auto privateMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::filesystem::permissions(folder / "imagen.bmp", privateMode);
  ASSERT_EQ(savePictureBmp(patternPicture(4, 2), folder / "imagen.bmp"), std::nullopt);
  // The whole mode is compared, so one extra bit for group or others is enough to fail.
  EXPECT_EQ(std::filesystem::status(folder / "imagen.bmp").permissions(), privateMode);
}

TEST(SaveFailure, AMissingFolderFailsAndCreatesNothing) {
  TempFolder folder;
  const auto error = savePictureBmp(patternPicture(3, 3), folder / "no_hay" / "imagen.bmp");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, PictureErrorCode::WriteFailed);
  EXPECT_EQ(error->message, "No se pudo escribir el fichero: la carpeta no existe");
  // An empty listing also shows that the save did not create the missing folder.
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(SaveFailure, AFolderInTheWayStaysAndNoTemporaryIsLeft) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "imagen.bmp");
  // With a file inside, the folder is not empty, and the last check can tell that its contents
  // were left alone.
  writeFile(folder / "imagen.bmp" / "dentro.txt", textBytes("x"));
  const auto error = savePictureBmp(patternPicture(3, 3), folder / "imagen.bmp");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, PictureErrorCode::WriteFailed);
  EXPECT_EQ(error->message, "No se pudo escribir el fichero: no se pudo sustituir el fichero");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"imagen.bmp"});
  EXPECT_EQ(namesIn(folder / "imagen.bmp"), std::vector<std::string>{"dentro.txt"});
}

TEST(SaveFailure, ARefusedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  const Bytes old = textBytes("la imagen de antes");
  writeFile(folder / "imagen.bmp", old);
  // Declared outside the block so that the result outlives the limit.
  std::optional<PictureError> error;
  {
    // The picture's rows take 300 bytes and need no alignment, so the file would be 30054 bytes,
    // far over the 4096 allowed. The block keeps the limit to the save alone.
    FileSizeLimit limit(4096);
    error = savePictureBmp(patternPicture(100, 100), folder / "imagen.bmp");  // 30 KB
  }
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, PictureErrorCode::WriteFailed);
  EXPECT_EQ(error->message, "No se pudo escribir el fichero: no se pudieron guardar los datos");
  EXPECT_EQ(readFile(folder / "imagen.bmp"), old);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"imagen.bmp"});
}

// The file is read-only too: a writable file in a read-only folder is
// written in place (see atomic_write_test.cpp).
TEST(SaveFailure, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder folder;
  const Bytes old = textBytes("antes");
  writeFile(folder / "imagen.bmp", old);
  std::filesystem::permissions(folder / "imagen.bmp", std::filesystem::perms::owner_read);
  // Read and execute still let the folder be listed and its files be reached, but without write no
  // entry can be created, renamed or removed in it.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
  const auto error = savePictureBmp(patternPicture(3, 3), folder / "imagen.bmp");
  // Restored before the first assertion, since a fatal one leaves the test at once and the
  // folder's entries cannot be removed while it is read-only.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "No se pudo escribir el fichero: no hay permiso para escribir en la carpeta");
  EXPECT_EQ(readFile(folder / "imagen.bmp"), old);
}

}  // namespace
}  // namespace zub::test
