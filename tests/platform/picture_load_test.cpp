// Loading by content: 24-bit BMPs byte for byte whatever their header, every
// other depth and format into bottom-up B, G, R rows (16-bit BMPs in
// picture_sixteen_bits_test.cpp).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <cstdlib>
#include <functional>
#include <memory>

#include "case_name.h"
#include "file_fixtures.h"
#include "parallel/parallel_rows.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

// ---- 24-bit BMPs: taken as they are ----

struct Bmp24Case {
  const char* name;
  std::uint32_t infoSize;
  bool topDown;
  // Each width in the table leaves alignment bytes to compare, since rows are padded to a multiple
  // of 4: width 5 gives 15 bytes and 1 of alignment, width 6 gives 18 and 2, width 7 gives 21 and
  // 3.
  int width;
};

class Bmp24Taken : public ::testing::TestWithParam<Bmp24Case> {};

TEST_P(Bmp24Taken, RowsAndAlignmentBytesComeBackExactly) {
  const auto& c = GetParam();
  const Picture original = patternPicture(c.width, 3);  // alignment bytes are not 0
  // The same original is expected back for both row orders, so a top-down file must have its rows
  // reversed while each row's bytes, alignment included, stay in order.
  const LoadResult result = decodePicture(bmp24Of(original, c.infoSize, c.topDown));
  ASSERT_TRUE(result) << result.error.message;
  EXPECT_EQ(*result.picture, original);
}

// The core header has no top-down row in the table because its height is an unsigned 16-bit field
// and cannot be negative.
INSTANTIATE_TEST_SUITE_P(Headers, Bmp24Taken,
                         ::testing::Values(Bmp24Case{"Info", 40, false, 5},
                                           Bmp24Case{"InfoTopDown", 40, true, 5},
                                           Bmp24Case{"V2", 52, false, 1},
                                           Bmp24Case{"V3TopDown", 56, true, 2},
                                           Bmp24Case{"Os2v2", 64, false, 3},
                                           Bmp24Case{"V4", 108, false, 7},
                                           Bmp24Case{"V4TopDown", 108, true, 7},
                                           Bmp24Case{"V5", 124, false, 6},
                                           Bmp24Case{"V5TopDown", 124, true, 6},
                                           Bmp24Case{"Core", 12, false, 5}),
                         CaseName());

TEST(Bmp24Taken, PixelOffsetIsHonouredAndTrailingBytesIgnored) {
  const Picture original = patternPicture(3, 2);
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  // With the 14-byte file header and 40 bytes of info header, the pixels start at 14 + 40 + 10 =
  // 64. A loader that assumed 54 would take the ten zero bytes for pixels.
  spec.gap = 10;
  spec.pixels.assign(original.bytes().begin(), original.bytes().end());
  // The two rows of 12 bytes need 24, but 29 are now stored, and the size field, left at its
  // default, says 29 too. The picture's size must come from width and height.
  spec.pixels.insert(spec.pixels.end(), {9, 9, 9, 9, 9});
  const LoadResult result = decodePicture(makeBmp(spec));
  ASSERT_TRUE(result) << result.error.message;
  EXPECT_EQ(*result.picture, original);
}

// Goes through loadPictureFile rather than decodePicture, so the rows are turned on the path that
// reads from disk. Five rows leave a middle one that must stay in place.
TEST(Bmp24Taken, TopDownFromAFileIsPutBottomUp) {
  TempFolder folder;
  const Picture original = patternPicture(4, 5);
  writeFile(folder / "arriba.bmp", bmp24Of(original, 40, true));
  const LoadResult result = loadPictureFile(folder / "arriba.bmp");
  ASSERT_TRUE(result) << result.error.message;
  EXPECT_EQ(*result.picture, original);
}

// Read by a team of threads, a range of rows each: the same picture as read
// whole, also when the rows are too few to share out, top-down files included.
struct TeamReadCase {
  const char* name;
  int width, height;
  bool topDown;
};
// Found by argument-dependent lookup, as it stands in the type's own namespace; without it a
// failure would print the struct's raw bytes.
void PrintTo(const TeamReadCase& row, std::ostream* out) { *out << row.name; }

class Bmp24ReadByATeam : public ::testing::TestWithParam<TeamReadCase> {};

TEST_P(Bmp24ReadByATeam, GivesThePictureReadWhole) {
  const auto& c = GetParam();
  TempFolder folder;
  const Picture original = patternPicture(c.width, c.height);
  writeFile(folder / "fichero.bmp", bmp24Of(original, 40, c.topDown));
  // Declared before the load, which gets only a pointer to it; the team must live until the load
  // returns.
  ParallelRows team(4);
  const LoadResult result = loadPictureFile(folder / "fichero.bmp", &team);
  ASSERT_TRUE(result) << result.error.message;
  EXPECT_EQ(*result.picture, original);
}

// 700 pixels make 2100 bytes with no alignment, and 1500 rows are exactly three ranges of 500,
// while 1501 is not a multiple of 500, so its rows cannot be shared out in equal full ranges. At
// width 1001 a row is 3003 bytes plus 1 of alignment, so a range's place in the file must be
// worked out from the padded row length.
INSTANTIATE_TEST_SUITE_P(Sizes, Bmp24ReadByATeam,
                         ::testing::Values(TeamReadCase{"OneRow", 5, 1, false},
                                           TeamReadCase{"FewRows", 7, 9, true},
                                           // Rows of 2100 bytes: ranges of 500 rows.
                                           TeamReadCase{"ThreeRanges", 700, 1500, false},
                                           TeamReadCase{"ThreeRangesTopDown", 700, 1501, true},
                                           TeamReadCase{"ManyRanges", 1001, 4000, false}),
                         CaseName());

// The load without a team sets the expectation, so code and message must agree whichever way the
// file is read: one name has no file behind it, the other a file of 0 bytes.
TEST(Bmp24ReadByATeam, FailsAsAWholeRead) {
  TempFolder folder;
  ParallelRows team(4);
  writeFile(folder / "vacio.bmp", {});
  for (const char* name : {"no-existe.bmp", "vacio.bmp"}) {
    const LoadResult alone = loadPictureFile(folder / name);
    const LoadResult shared = loadPictureFile(folder / name, &team);
    EXPECT_FALSE(shared);
    EXPECT_EQ(shared.error.code, alone.error.code) << name;
    EXPECT_EQ(shared.error.message, alone.error.message) << name;
  }
}

// ---- Other BMP depths and compressions: through Qt, alignment bytes 0 ----

constexpr std::uint32_t c0 = 0x102030, c1 = 0x405060, c2 = 0x708090, c3 = 0xA0B0C0;
constexpr std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;

struct QtBmpCase {
  const char* name;
  BmpSpec spec;
  // Listed top line first, the reverse of how a BMP with positive height stores its rows;
  // pictureFromRgb turns them round.
  std::vector<std::uint32_t> expectedTopDown;  // 3 x 2 for palettes, 2 x 2 otherwise
};

// Four colours are given, so the pixels may use indexes 0 to 3 only. Height is passed on with its
// sign: -2 means two rows stored top line first.
BmpSpec palette(std::uint16_t bits, std::int32_t height, std::vector<std::uint8_t> pixels,
                std::uint32_t compression = 0) {
  BmpSpec s;
  s.width = 3;
  s.height = height;
  s.bitCount = bits;
  s.compression = compression;
  s.palette = {c0, c1, c2, c3};
  s.colorsUsed = 4;
  s.pixels = std::move(pixels);
  return s;
}

BmpSpec direct(std::uint16_t bits, std::vector<std::uint8_t> pixels, std::uint32_t compression = 0,
               std::vector<std::uint32_t> masks = {}) {
  BmpSpec s;
  s.width = 2;
  s.height = 2;
  s.bitCount = bits;
  s.compression = compression;
  s.masks = std::move(masks);
  s.pixels = std::move(pixels);
  return s;
}

// A core header has no field for the number of colours, so an 8-bit file needs the whole table of
// 256. Entry i is the grey i, i, i, which makes an index readable in the result: 0x10 becomes
// 0x101010.
BmpSpec coreGrayRamp() {
  BmpSpec s;
  s.infoSize = 12;
  s.width = 3;
  s.height = 2;
  s.bitCount = 8;
  for (std::uint32_t i = 0; i < 256; ++i) s.palette.push_back(i * 0x010101);
  // Bottom row first; the fourth byte of each row, 0xEE, is padding and must not show up in the
  // result.
  s.pixels = {0x10, 0x20, 0x30, 0xEE, 0xA0, 0xB0, 0xC0, 0xEE};
  return s;
}

const std::vector<std::uint32_t> paletteRows{c3, c2, c1, c0, c1, c2};
const std::vector<std::uint32_t> directRows{red, green, blue, white};

// In the run-length rows a pair is a count and a value, 0 0 ends a line and 0 1 the picture.
// Rle8WithoutEndOfPicture gives 3 pixels of index 0, ends the line, then gives 3, 2 and 1 and
// simply stops, which must still load. In 4 bits a run alternates the two halves of its byte: 3,
// 0x01 gives 0 1 0, and 3, 0x32 gives 3 2 3.
std::vector<QtBmpCase> qtBmpCases() {
  // A 0 followed by a count of 3 or more starts an absolute run, padded to an even number of
  // bytes: 0, 3, 0, 1, 2, 0 holds the indexes 0 1 2 and one padding byte. Uncompressed 4-bit rows
  // pack two indexes a byte, so 0x01, 0x20 is 0 1 2 with the last half unused. The 32-bit pixels
  // are stored B, G, R and a spare byte, so FF 00 00 00 is the blue at bottom left.
  return {
      // Rows bottom first: 0 1 2, then 3 2 1; the row's padding byte is 0xEE.
      {"EightBit", palette(8, 2, {0, 1, 2, 0xEE, 3, 2, 1, 0xEE}), paletteRows},
      {"EightBitTopDown", palette(8, -2, {3, 2, 1, 0xEE, 0, 1, 2, 0xEE}), paletteRows},
      {"FourBit", palette(4, 2, {0x01, 0x20, 0xEE, 0xEE, 0x32, 0x10, 0xEE, 0xEE}), paletteRows},
      {"OneBit",
       [] {
         // The highest bit is the leftmost pixel: 0xA0 starts with 101, the bottom row, and 0x40
         // with 010, the top row. Each row is filled up to 4 bytes.
         BmpSpec s = palette(1, 2, {0xA0, 0, 0, 0, 0x40, 0, 0, 0});
         // One bit can index only two entries, so the four colours set by the helper are replaced
         // and the count is lowered to match.
         s.palette = {0x000000, 0xFFFFFF};
         s.colorsUsed = 2;
         return s;
       }(),
       {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}},
      {"Rle8", palette(8, 2, {1, 0, 1, 1, 1, 2, 0, 0, 1, 3, 1, 2, 1, 1, 0, 1}, 1), paletteRows},
      {"Rle4", palette(4, 2, {1, 0x00, 1, 0x10, 1, 0x20, 0, 0, 1, 0x30, 1, 0x20, 1, 0x10, 0, 1}, 2),
       paletteRows},
      {"Rle8AbsoluteRuns", palette(8, 2, {0, 3, 0, 1, 2, 0, 0, 0, 0, 3, 3, 2, 1, 0, 0, 1}, 1),
       paletteRows},
      {"Rle8WithoutEndOfPicture", palette(8, 2, {3, 0, 0, 0, 1, 3, 1, 2, 1, 1}, 1),
       {c3, c2, c1, c0, c0, c0}},
      {"Rle4AbsoluteRuns", palette(4, 2, {0, 3, 0x01, 0x20, 0, 0, 0, 3, 0x32, 0x10, 0, 1}, 2),
       paletteRows},
      {"Rle4RunOfTwoColours", palette(4, 2, {3, 0x01, 0, 0, 3, 0x32, 0, 1}, 2),
       {c3, c2, c3, c0, c1, c0}},
      {"CoreEightBit", coreGrayRamp(), {0xA0A0A0, 0xB0B0B0, 0xC0C0C0, 0x101010, 0x202020, 0x303030}},
      {"ThirtyTwoBit",
       direct(32, {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}), directRows},
  };
}

class QtBmp : public ::testing::TestWithParam<QtBmpCase> {};

TEST_P(QtBmp, DecodesToBottomUpRowsWithZeroAlignment) {
  const auto& c = GetParam();
  const int width = c.spec.width;
  // The sign tells only the row order; the decoded picture has a positive height either way.
  const int height = c.spec.height < 0 ? -c.spec.height : c.spec.height;
  const LoadResult result = decodePicture(makeBmp(c.spec));
  ASSERT_TRUE(result) << result.error.message;
  // The expected picture has alignment bytes 0, so the comparison also fails if the file's 0xEE
  // padding is carried over.
  EXPECT_EQ(*result.picture, pictureFromRgb(width, height, c.expectedTopDown));
}

INSTANTIATE_TEST_SUITE_P(Depths, QtBmp, ::testing::ValuesIn(qtBmpCases()),
                         CaseName());

// ---- Recognised by content, whatever the extension ----

struct ContentCase {
  const char* name;
  // Called in the test's body, so building the table encodes nothing. std::function takes both the
  // named functions and the lambdas.
  std::function<Bytes()> make;
  const char* extension;
  std::function<Picture()> expected;
  // The largest difference allowed in a colour byte; 0 for the lossless formats.
  int tolerance;  // JPEG is lossy
};

QImage threeByTwo() {
  QImage image(3, 2, QImage::Format_RGB32);
  // QRgb is 0xAARRGGBB, hence the leading FF for opaque. The colours must stay the same as those
  // in threeByTwoPicture, which is compared with no tolerance.
  const QRgb top[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const QRgb bottom[] = {0xFF102030, 0xFFFFFFFF, 0xFF000000};
  for (int x = 0; x < 3; ++x) {
    image.setPixel(x, 0, top[x]);
    image.setPixel(x, 1, bottom[x]);
  }
  return image;
}
Picture threeByTwoPicture() {
  return pictureFromRgb(3, 2, {red, green, blue, 0x102030, white, 0x000000});
}
Bytes orangeJpeg() { return encodeWithQt(solidImage(5, 3, QColor(200, 100, 50)), "JPEG"); }
// 0xC86432 is the 200, 100, 50 that orangeJpeg is painted with, once for each of the 5 x 3 pixels.
Picture orangePicture() { return pictureFromRgb(5, 3, std::vector<std::uint32_t>(15, 0xC86432)); }

Bytes withTail(Bytes bytes) {
  // The tail opens with a JPEG start marker, so a loader that read on would meet what looks like
  // another picture. The space after \xD8 is needed: a hex escape takes in every hex digit that
  // follows, and the b of bytes is one.
  const Bytes tail = textBytes("\xFF\xD8 bytes de otro programa");
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

std::vector<ContentCase> contentCases() {
  return {
      {"JpegAsImg", orangeJpeg, ".img", orangePicture, 3},
      {"JpegAsBmp", orangeJpeg, ".bmp", orangePicture, 3},
      {"GifAsImg", tinyGif, ".img", tinyGifPicture, 0},
      {"GifAsBmp", tinyGif, ".bmp", tinyGifPicture, 0},
      {"PngAsJpg", [] { return encodeWithQt(threeByTwo(), "PNG"); }, ".jpg", threeByTwoPicture, 0},
      {"BmpAsGif", [] { return bmp24Of(patternPicture(3, 2)); }, ".gif",
       [] { return patternPicture(3, 2); }, 0},
      {"GifWithoutExtension", tinyGif, "", tinyGifPicture, 0},
      // A translucent pixel keeps its colour; the alpha is dropped, not blended.
      {"PngWithAlpha",
       [] {
         // ARGB32 stores colour unmultiplied by alpha, so 200, 100, 50 reaches the PNG unrounded.
         // Blended over black at alpha 60, the red would come out near 47 and fail the exact
         // comparison.
         QImage image(5, 3, QImage::Format_ARGB32);
         image.fill(QColor(200, 100, 50, 60));
         return encodeWithQt(image, "PNG");
       },
       ".png", orangePicture, 0},
      // What follows a whole picture is not read.
      {"JpegWithBytesAfterItsEnd", [] { return withTail(orangeJpeg()); }, ".jpg", orangePicture, 3},
      {"GifWithBytesAfterItsTrailer", [] { return withTail(tinyGif()); }, ".gif", tinyGifPicture, 0},
      {"GifOfTwoFramesGivesTheFirst", gifWithTwoFrames, ".gif", tinyGifPicture, 0},
      {"ProgressiveJpegWithComment",
       [] { return progressiveJpegWithComment(solidImage(5, 3, QColor(200, 100, 50))); }, ".jpg",
       orangePicture, 3},
  };
}

class ByContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ByContent, LoadsWhateverTheExtension) {
  const auto& c = GetParam();
  TempFolder folder;
  const auto file = folder / (std::string("imagen") + c.extension);
  writeFile(file, c.make());
  const LoadResult result = loadPictureFile(file);
  ASSERT_TRUE(result) << result.error.message;
  const Picture expected = c.expected();
  const Picture& got = *result.picture;
  // Sizes are asserted before the loops, which index both pictures by the loaded one's rows and
  // bytes.
  ASSERT_EQ(got.width(), expected.width());
  ASSERT_EQ(got.height(), expected.height());
  for (int r = 0; r < got.height(); ++r)
    for (int b = 0; b < got.stride(); ++b) {
      const int want = expected.row(r)[b];
      // At width 5 a row has 16 bytes: 0 to 14 are colour and may differ by the tolerance, byte 15
      // is alignment and must match exactly.
      const int tolerance = b < 3 * got.width() ? c.tolerance : 0;  // alignment bytes exact
      EXPECT_NEAR(got.row(r)[b], want, tolerance) << "row " << r << " byte " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ByContent, ::testing::ValuesIn(contentCases()),
                         CaseName());

// ---- Large pictures in small files are genuine ----

// One colour compresses as far as each format goes; the checks against
// overclaiming files must let them all through.
struct SolidCase {
  const char* name;
  std::function<Bytes()> make;
  int width, height;
};

class SolidColour : public ::testing::TestWithParam<SolidCase> {};

// Only the size is compared; what matters here is that the file is not refused for being small.
TEST_P(SolidColour, LoadsWhateverItsSizeOnDisk) {
  const auto& c = GetParam();
  const LoadResult result = decodePicture(c.make());
  ASSERT_TRUE(result) << result.error.message;
  EXPECT_EQ(result.picture->width(), c.width);
  EXPECT_EQ(result.picture->height(), c.height);
}

// The GIF sits just under its bound: 3 data bytes allow 3 x 4 codes of 4096 pixels and 4096 of
// slack, 53248 in all, and 230 x 230 is 52900. One more pixel each way, 231 x 231 = 53361, would
// be too many.
INSTANTIATE_TEST_SUITE_P(
    Formats, SolidColour,
    ::testing::Values(
        SolidCase{"Jpeg", [] { return encodeWithQt(solidImage(2000, 1500, Qt::black), "JPEG"); }, 2000, 1500},
        SolidCase{"ProgressiveJpeg",
                  [] { return progressiveJpegWithComment(solidImage(2000, 1500, Qt::black)); }, 2000, 1500},
        SolidCase{"Png", [] { return encodeWithQt(solidImage(2000, 1500, Qt::black), "PNG"); }, 2000, 1500},
        SolidCase{"OneBitPng",
                  [] {
                    // Converted to Mono so that the PNG is written with one bit a pixel; the row
                    // size expected of the data is then 250 bytes instead of thousands.
                    return encodeWithQt(solidImage(2000, 1500, Qt::black).convertToFormat(QImage::Format_Mono),
                                        "PNG");
                  },
                  2000, 1500},
        // 3 bytes of LZW data claiming all the pixels they can give.
        SolidCase{"GifAtTheLimitOfItsData", [] { return gifClaiming(230, 230); }, 230, 230}),
    CaseName());

// ---- Qt's reader ----

// Qt's own allocation limit (128 MiB here) would refuse a JPEG of 6000 x 6000
// that our limit allows; ours lets the largest picture we accept through as
// Qt's 32-bit pixels, and no more than a MiB beyond.
TEST(QtReader, AllocationLimitFitsOurLargestPicture) {
  // The decode comes first because the limit is a static of QImageReader, shared by the whole
  // process, and is read here as the loader leaves it.
  ASSERT_TRUE(decodePicture(orangeJpeg()));
  // Qt counts the limit in MiB; widening to 64 bits before the shift keeps a limit of 2048 MiB or
  // more from overflowing an int.
  const std::int64_t limit = std::int64_t{QImageReader::allocationLimit()} << 20;
  // maxPixelBytes counts 3 bytes a pixel, Qt's pixels take 4. For 6000 x 6000 that is 108,000,000
  // against 144,000,000 bytes, more than 128 MiB, which is 134,217,728.
  const std::int64_t largestAs32Bit = Picture::maxPixelBytes / 3 * 4;
  EXPECT_GE(limit, largestAs32Bit);
  // Rounding up to whole MiB adds less than one MiB, so a larger excess means that the limit no
  // longer follows maxPixelBytes.
  EXPECT_LT(limit, largestAs32Bit + (1 << 20));
}

// ---- With no application object, a QCoreApplication or a QGuiApplication ----

enum class AppKind { None, Core, Gui };
std::string nameOf(AppKind kind) {
  switch (kind) {
    case AppKind::None: return "NoApplication";
    case AppKind::Core: return "CoreApplication";
    case AppKind::Gui: return "GuiApplication";
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so
  // compilers can warn when a new kind lacks its name.
  return "AppKind" + std::to_string(static_cast<int>(kind));
}

std::unique_ptr<QCoreApplication> makeApp(AppKind kind) {
  // Qt keeps a reference to argc and the argv pointer for as long as the application object lives,
  // so these are static and outlast this call.
  static int argc = 1;
  static char name[] = "zub_platform_tests";
  static char* argv[] = {name, nullptr};
  if (kind == AppKind::Core) return std::make_unique<QCoreApplication>(argc, argv);
  if (kind == AppKind::Gui) {
    // Set before the constructor runs, since that is where Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // no display needed
    return std::make_unique<QGuiApplication>(argc, argv);
  }
  return nullptr;
}

class WithApp : public ::testing::TestWithParam<AppKind> {};

TEST_P(WithApp, JpegGifPngAndPaletteBmpDecode) {
  // Held to the end of the test so that every decode runs under it, then destroyed: Qt allows one
  // application object at a time, and the next row makes its own.
  const auto app = makeApp(GetParam());
  EXPECT_TRUE(decodePicture(orangeJpeg()));
  EXPECT_TRUE(decodePicture(tinyGif()));
  EXPECT_TRUE(decodePicture(encodeWithQt(threeByTwo(), "PNG")));
  // The first row of the table is the plain 8-bit palette BMP, which unlike a 24-bit one is
  // decoded through Qt.
  EXPECT_TRUE(decodePicture(makeBmp(qtBmpCases().front().spec)));
}

INSTANTIATE_TEST_SUITE_P(Apps, WithApp,
                         ::testing::Values(AppKind::None, AppKind::Core, AppKind::Gui),
                         CaseName());

}  // namespace
}  // namespace zub::test
