// Bad files get an error value with the reason, never a crash, a read outside
// the bytes or an allocation of what a header merely claims.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <stdexcept>

#include "case_name.h"
#include "file_fixtures.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

using Code = PictureErrorCode;

// The tests compare messages as whole strings, so a changed word in the loader's text fails here.
// Order matters: the later constants are joined from the earlier ones at start-up, and objects in
// one source file are initialised from top to bottom.
const std::string truncatedText = "El fichero BMP está incompleto";
const std::string badHeaderText = "La cabecera del fichero BMP no es válida";
// Two separate limits share this text. A side of 40000 breaks the first even with two rows; 20000
// x 20000 keeps both sides legal but needs 1.2 billion bytes at 24 bits, far over 256 MiB.
const std::string tooLargeText =
    "La imagen es demasiado grande (máximo 32767 × 32767 píxeles y 256 MiB)";
const std::string notAPictureText = "El fichero no contiene una imagen reconocible";
// For RLE data that is well formed as far as it goes but leaves pixels unwritten. Missing bytes
// get other endings after the same truncatedText.
const std::string rleGapText = truncatedText + ": los píxeles comprimidos no cubren toda la imagen";
const std::string jpegCutText = "El fichero JPEG está incompleto";
const std::string gifCutText = "El fichero GIF está incompleto";
// Tells a file whose claimed size its data cannot fill from one that is simply cut. The code is
// Truncated in both cases, so this ending is what separates them.
const std::string overclaim = ": tiene menos datos de los que pide su tamaño";
const std::string jpegOverclaimText = jpegCutText + overclaim;
const std::string gifOverclaimText = gifCutText + overclaim;
const std::string pngOverclaimText = "El fichero PNG está incompleto" + overclaim;

// 48 x 48 colours that change at every pixel: a few kilobytes of coded data.
const Bytes& noiseJpeg() {
  // Encoded once and kept, so a case that takes the size and then cuts the bytes works on the same
  // encoding both times.
  static const Bytes jpeg = encodeWithQt(noiseImage(48, 48), "JPEG");
  return jpeg;
}

// A progressive JPEG cut right after its first scan's coded data, where a
// table of the next scan begins: a whole, blurred picture to the decoder.
Bytes progressiveCutAfterFirstScan() {
  // The comment in the picture plays no part here; what counts is that a progressive JPEG stores
  // its picture in several scans, so a cut between two of them can still look complete.
  const Bytes jpeg = progressiveJpegWithComment(noiseImage(48, 48));
  int scans = 0;
  // FF DA is the start-of-scan marker. The count rises only on a match, because && stops at the
  // first false test, and at the second match the cut keeps the i bytes before that marker. The
  // bound i + 1 < size() keeps the look-ahead inside the bytes and also holds for an empty array.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == std::byte{0xFF} && jpeg[i + 1] == std::byte{0xDA} && ++scans == 2)
      return truncatedTo(jpeg, i);
  // With one scan there is no place between scans to cut. Throwing stops the case from passing or
  // failing for some other reason.
  throw std::runtime_error("Qt's progressive JPEG has a single scan");
}

// 2 x 2, 24 bits, rows of 8 bytes.
BmpSpec valid24() {
  // Two pixels take 6 bytes, padded to 8, so two rows are exactly the 16 bytes assigned below. The
  // bad cases start from this picture and spoil it, so it has to stay decodable itself:
  // BmpPrefixes asserts that it is.
  BmpSpec s;
  s.width = 2;
  s.height = 2;
  s.pixels.assign(16, 0x5A);
  return s;
}
BmpSpec valid8() {
  // Keeps the 2 x 2 size but replaces the pixels: one byte per pixel gives 2 bytes a row, padded
  // to 4, so 8 in all. The palette and colorsUsed have to agree; PaletteMissing sets the count to
  // 0, which in a BMP means the full 256 colours, and the two entries present are then too few.
  BmpSpec s = valid24();
  s.bitCount = 8;
  s.palette = {0x000000, 0xFFFFFF};
  s.colorsUsed = 2;
  s.pixels.assign(8, 1);
  return s;
}
// The spec is taken by value, so the change touches a copy and a case cannot disturb another. The
// change runs before makeBmp, which turns the altered fields into bytes.
Bytes with(BmpSpec spec, const std::function<void(BmpSpec&)>& change) {
  change(spec);
  return makeBmp(spec);
}

// The bytes are built together with the table, before a test body runs. The message is the whole
// expected text, not a part of it.
struct BadCase {
  const char* name;
  Bytes bytes;
  Code code;
  std::string message;
};

// The sizes are picked so that one check decides. 5000 x 5000 at 24 bits needs 75 million bytes,
// under the 256 MiB limit, so the missing rows are the reason and not the size. A GIF of 231 x 231
// has 53361 pixels, just over the 12 x 4096 + 4096 = 53248 its data can give. INT32_MIN has no
// positive counterpart in 32 bits, so its sign cannot simply be turned.
std::vector<BadCase> badCases() {
  using namespace std::string_view_literals;
  // 14 bytes of file header, 40 of info header and 16 of pixels make 70. A cut at 30 falls inside
  // the info header, a cut at 54 leaves the headers without a row, and one byte less than the
  // whole spoils just the last row.
  const Bytes good24 = makeBmp(valid24());
  return {
      {"Empty", {}, Code::Empty, "El fichero está vacío"},
      {"Text", textBytes("hola, no soy una imagen"), Code::NotAPicture, notAPictureText},
      {"OneLetterB", textBytes("B"), Code::NotAPicture, notAPictureText},
      {"SignatureOnly", textBytes("BM"), Code::Truncated, truncatedText + ": la cabecera está cortada"},
      {"CutInInfoHeader", truncatedTo(good24, 30), Code::Truncated,
       truncatedText + ": la cabecera está cortada"},
      {"NoPixels", truncatedTo(good24, 54), Code::Truncated, truncatedText + ": faltan filas de píxeles"},
      {"CutInLastRow", truncatedTo(good24, good24.size() - 1), Code::Truncated,
       truncatedText + ": faltan filas de píxeles"},
      {"PixelOffsetBeyondFile", with(valid24(), [](BmpSpec& s) { s.pixelOffset = 10000; }),
       Code::BadHeader, badHeaderText + ": los píxeles empezarían fuera del fichero"},
      {"PixelOffsetInsideHeader", with(valid24(), [](BmpSpec& s) { s.pixelOffset = 20; }),
       Code::BadHeader, badHeaderText + ": los píxeles empezarían dentro de la cabecera"},
      {"Claims5000Square24Bit", with(valid24(), [](BmpSpec& s) { s.width = s.height = 5000; }),
       Code::Truncated, truncatedText + ": faltan filas de píxeles"},
      {"Claims5000Square8Bit", with(valid8(), [](BmpSpec& s) { s.width = s.height = 5000; }),
       Code::Truncated, truncatedText + ": faltan filas de píxeles"},
      {"ClaimsMoreRowsTopDown32Bit",
       with(valid24(), [](BmpSpec& s) { s.bitCount = 32; s.height = -3; }), Code::Truncated,
       truncatedText + ": faltan filas de píxeles"},
      {"WiderThanLimit", with(valid24(), [](BmpSpec& s) { s.width = 40000; }), Code::TooLarge,
       tooLargeText},
      {"TallerThanLimitTopDown", with(valid24(), [](BmpSpec& s) { s.height = -40000; }),
       Code::TooLarge, tooLargeText},
      {"MostNegativeHeight", with(valid24(), [](BmpSpec& s) { s.height = INT32_MIN; }),
       Code::TooLarge, tooLargeText},
      {"OverPixelByteLimit", with(valid24(), [](BmpSpec& s) { s.width = s.height = 20000; }),
       Code::TooLarge, tooLargeText},
      {"OverPixelByteLimit8Bit", with(valid8(), [](BmpSpec& s) { s.width = s.height = 30000; }),
       Code::TooLarge, tooLargeText},
      {"ZeroWidth", with(valid24(), [](BmpSpec& s) { s.width = 0; }), Code::BadHeader,
       badHeaderText + ": el ancho no es positivo"},
      {"NegativeWidth", with(valid24(), [](BmpSpec& s) { s.width = -2; }), Code::BadHeader,
       badHeaderText + ": el ancho no es positivo"},
      {"ZeroHeight", with(valid24(), [](BmpSpec& s) { s.height = 0; }), Code::BadHeader,
       badHeaderText + ": la altura es cero"},
      {"UnknownHeaderSize", with(valid24(), [](BmpSpec& s) { s.infoSize = 41; }), Code::BadHeader,
       badHeaderText + ": tipo de cabecera desconocido"},
      {"TwoPlanes", with(valid24(), [](BmpSpec& s) { s.planes = 2; }), Code::BadHeader,
       badHeaderText + ": el número de planos no es 1"},
      {"SevenBits", with(valid24(), [](BmpSpec& s) { s.bitCount = 7; }), Code::BadHeader,
       badHeaderText + ": profundidad de color no admitida"},
      {"Rle8With24Bits", with(valid24(), [](BmpSpec& s) { s.compression = 1; }), Code::BadHeader,
       badHeaderText + ": compresión RLE8 con otra profundidad que 8 bits"},
      {"MasksWith24Bits", with(valid24(), [](BmpSpec& s) { s.compression = 3; }), Code::BadHeader,
       badHeaderText + ": máscaras de color con una profundidad de 24 bits"},
      {"TopDownRle8", with(valid8(), [](BmpSpec& s) { s.compression = 1; s.height = -2; }),
       Code::BadHeader, badHeaderText + ": una imagen comprimida no puede estar guardada de arriba abajo"},
      {"JpegInsideBmp", with(valid24(), [](BmpSpec& s) { s.compression = 4; }), Code::NotAPicture,
       notAPictureText + ": compresión BMP no admitida"},
      {"PaletteMissing", with(valid8(), [](BmpSpec& s) { s.colorsUsed = 0; }), Code::Truncated,
       truncatedText + ": falta la paleta de colores"},
      {"MoreColoursThanTheDepthHas", with(valid8(), [](BmpSpec& s) { s.colorsUsed = 300; }),
       Code::BadHeader, badHeaderText + ": la paleta tiene más colores de los posibles"},
      {"RleWithoutData",
       with(valid8(), [](BmpSpec& s) { s.compression = 1; s.pixels.clear(); }), Code::Truncated,
       truncatedText + ": faltan los píxeles"},
      {"RleSizeBeyondFile",
       with(valid8(), [](BmpSpec& s) { s.compression = 1; s.sizeImage = 1000; }), Code::Truncated,
       truncatedText + ": faltan píxeles comprimidos"},
      // Qt leaves what the runs do not write uninitialised: a different
      // picture at every load.
      {"Rle8EndsAfterTheFirstRow",
       with(valid8(), [](BmpSpec& s) { s.compression = 1; s.pixels = {2, 1, 0, 1}; }),
       Code::Truncated, rleGapText},
      {"Rle8JumpsOverPixels",
       with(valid8(), [](BmpSpec& s) { s.compression = 1; s.pixels = {2, 1, 0, 0, 0, 2, 1, 0, 2, 1, 0, 1}; }),
       Code::Truncated, rleGapText},
      {"Rle8DataEndsInTheLastRow",
       with(valid8(), [](BmpSpec& s) { s.compression = 1; s.pixels = {2, 1, 0, 0, 1, 1}; }),
       Code::Truncated, rleGapText},
      {"Rle8WideClaimWithLittleData",
       with(valid8(), [](BmpSpec& s) {
         // Compression 1 is RLE8, where a few bytes may stand for many pixels. The length of the
         // data therefore does not tell whether the picture is covered; the runs have to be
         // followed.
         s.compression = 1;
         // Wide on purpose: the runs below write 3 pixels in each of the two rows, leaving 16384
         // unwritten in both.
         s.width = 16387;
         // Pairs of count and colour: one pixel each of 0, 1 and 2, then 0 0 ends the row; three
         // pixels of 3, then 0 1 ends the picture. It closes properly, so the gap can be found
         // only by counting pixels.
         s.pixels = {1, 0, 1, 1, 1, 2, 0, 0, 3, 3, 0, 1};
       }),
       Code::Truncated, rleGapText},
      {"Rle4EndsAfterTheFirstRow",
       with(valid8(), [](BmpSpec& s) {
         // Compression 2 is RLE4 and goes with 4 bits per pixel, so both fields change together;
         // with another depth the header itself would be at fault.
         s.bitCount = 4;
         s.compression = 2;
         // A run of two pixels taking the halves of 0x11, both colour 1, fills the bottom row.
         // Then 0 1 ends the picture with the top row unwritten.
         s.pixels = {2, 0x11, 0, 1};
       }),
       Code::Truncated, rleGapText},
      {"MasksMissing",
       with(valid24(), [](BmpSpec& s) { s.bitCount = 16; s.compression = 3; s.pixels.resize(8); }),
       Code::BadHeader, badHeaderText + ": los píxeles empezarían dentro de la cabecera"},
      // A segment claiming more bytes than the file has: cut, not garbage.
      {"JpegSegmentBeyondTheEnd", textBytes("\xFF\xD8\xFF\xE0 esto no es un JPEG"),
       Code::Truncated, jpegCutText},
      {"JpegWithoutAPicture", textBytes("\xFF\xD8\xFF\xD9"), Code::NotAPicture, notAPictureText},
      {"JpegGarbageAfterItsStart", textBytes("\xFF\xD8\xFF\xC0\x00\x04\x01\x02\xFF\xD9"sv),
       Code::NotAPicture, notAPictureText},
      {"JpegCutInItsTables", truncatedTo(noiseJpeg(), 200), Code::Truncated, jpegCutText},
      {"JpegCutInItsData", truncatedTo(noiseJpeg(), noiseJpeg().size() / 3), Code::Truncated,
       jpegCutText},
      {"JpegWithoutItsEndMarker", truncatedTo(noiseJpeg(), noiseJpeg().size() - 2),
       Code::Truncated, jpegCutText},
      {"ProgressiveJpegCutBetweenScans", progressiveCutAfterFirstScan(), Code::Truncated,
       jpegCutText},
      {"GifCutInItsData", truncatedTo(tinyGif(), 38), Code::Truncated, gifCutText},
      {"GifWithoutItsDataTerminator", truncatedTo(tinyGif(), 40), Code::Truncated, gifCutText},
      {"GifCutInItsDescriptor", truncatedTo(tinyGif(), 30), Code::Truncated, gifCutText},
      {"GifWithoutAPicture", [] {
         // 13 bytes of screen header and 12 of colour table: the cut drops the frame and what
         // follows it. The other GIF cuts fall later: 30 inside the frame's descriptor, 38 inside
         // its data block, 40 just before the block terminator.
         Bytes g = truncatedTo(tinyGif(), 25);
         // With its trailer the file is complete but holds no frame, so the answer is NotAPicture.
         // Without this byte it would be one more cut file.
         g.push_back(std::byte{0x3B});  // the trailer right after the colour table
         return g;
       }(), Code::NotAPicture, notAPictureText},
      {"PngSignatureOnly", textBytes("\x89PNG\r\n\x1A\n"), Code::NotAPicture, notAPictureText},
      {"GifHeaderOnly", truncatedTo(tinyGif(), 13), Code::Truncated, gifCutText},
      {"PngCutInHalf", truncatedTo(encodeWithQt(solidImage(20, 20, Qt::blue), "PNG"), 40),
       Code::NotAPicture, notAPictureText},
      // A small file claiming a size its data cannot fill: Qt would allocate
      // the size and hand back a grey or empty picture.
      {"GifClaims5000Square", gifClaiming(5000, 5000), Code::Truncated, gifOverclaimText},
      // 3 bytes of LZW data give at most 3 x 4 codes of 4096 pixels (and 4096 of slack).
      {"GifJustBeyondWhatItsDataGives", gifClaiming(231, 231), Code::Truncated, gifOverclaimText},
      {"JpegClaims5000Square", jpegClaiming(5000, 5000), Code::Truncated, jpegOverclaimText},
      {"PngClaims5000Square", pngClaiming(5000, 5000), Code::Truncated, pngOverclaimText},
      // Sizes that only the reader's header knows: refused before decoding.
      {"GifClaimsHuge", gifClaiming(40000, 40000), Code::TooLarge, tooLargeText},
      {"PngClaimsOverByteLimit", pngClaiming(30000, 30000), Code::TooLarge, tooLargeText},
      {"PngClaimsTooWide", pngClaiming(100000, 1), Code::TooLarge, tooLargeText},
      {"JpegClaimsHuge", jpegClaiming(20000, 20000), Code::TooLarge, tooLargeText},
  };
}

// Both tests below run over the whole table, so a new row checks decoding from memory and loading
// from disk at once.
class BadBytes : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBytes, DecodingGivesTheReason) {
  const auto& c = GetParam();
  const LoadResult result = decodePicture(c.bytes);
  // Stops the test here if the bytes were accepted: the error compared below means something only
  // after a failure.
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.code, c.code);
  // The code alone would not do: many rows share BadHeader or Truncated, and the text shows that
  // the intended check refused the file rather than a neighbouring one.
  EXPECT_EQ(result.error.message, c.message);
}

// Loading a file reads a plain BMP's rows by another road: the same answers.
TEST_P(BadBytes, LoadingTheFileGivesTheSameReason) {
  const auto& c = GetParam();
  TempFolder folder;
  // JPEG, GIF, PNG and plain text are written under the same .bmp name too. The expected answers
  // stay those of decoding from memory, so the extension must have no say in the reason.
  writeFile(folder / "malo.bmp", c.bytes);
  const LoadResult result = loadPictureFile(folder / "malo.bmp");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.code, c.code);
  EXPECT_EQ(result.error.message, c.message);
}

// googletest wants the names of the instances to be unique within the suite and made of letters,
// digits and underscores; keep to that when adding a row.
INSTANTIATE_TEST_SUITE_P(Files, BadBytes, ::testing::ValuesIn(badCases()),
                         CaseName());

// Whatever the depth or header, a BMP cut anywhere is refused before a
// decoder could fill the missing rows with black.
struct PrefixCase {
  const char* name;
  BmpSpec spec;
};

class BmpPrefixes : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(BmpPrefixes, EveryCutIsRefused) {
  const Bytes whole = makeBmp(GetParam().spec);
  // The whole file has to decode first; otherwise the refusals below would prove nothing about the
  // cuts.
  ASSERT_TRUE(decodePicture(whole));
  // Starts at 2, the length of the BM signature. A single B is refused as NotAPicture, as the
  // OneLetterB case shows, and that code is not accepted below. The last cut lacks one byte.
  for (std::size_t length = 2; length < whole.size(); ++length) {
    const LoadResult result = decodePicture(truncatedTo(whole, length));
    ASSERT_FALSE(result) << "cut at " << length;
    // Two codes are right here: a cut can leave too few bytes, or leave the header's pixel offset
    // pointing past the new end, which counts as a bad header.
    EXPECT_TRUE(result.error.code == Code::Truncated || result.error.code == Code::BadHeader)
        << "cut at " << length << ": " << result.error.message;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpPrefixes,
                         ::testing::Values(PrefixCase{"TwentyFourBit", valid24()},
                                           PrefixCase{"EightBit", valid8()},
                                           PrefixCase{"V5TopDown",
                                                      [] {
                                                        BmpSpec s = valid24();
                                                        // A header of 124 bytes adds 84 cut positions to
                                                        // those of the 40-byte one, and the negative height
                                                        // stores the top row first, so the row lost by a
                                                        // late cut is the bottom one.
                                                        s.infoSize = 124;
                                                        s.height = -2;
                                                        return s;
                                                      }()}),
                         CaseName());

// A JPEG or GIF cut anywhere before its first picture is whole is refused,
// before Qt could hand back a picture with the missing part grey or empty.
// What follows the first picture (a GIF's trailer, its later frames) is not
// decoded: a cut there loses nothing.
struct StreamCase {
  const char* name;
  // A function and not the bytes, so the encoding is done inside the test that needs it.
  std::function<Bytes()> make;
  std::size_t wholeFrom;  // the shortest cut that still holds the first picture; 0: none
};

class StreamPrefixes : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamPrefixes, EveryCutBeforeThePictureEndsIsRefused) {
  const auto& c = GetParam();
  // Made once, so the reference picture and the cuts come from the same bytes.
  const Bytes whole = c.make();
  const LoadResult complete = decodePicture(whole);
  ASSERT_TRUE(complete);
  // With 0 the bound becomes the full length, which the loop does not reach, so for the JPEGs each
  // cut must be refused. With 41 for the small GIF, a cut at 40 must fail and one at 41 must load.
  const std::size_t wholeFrom = c.wholeFrom != 0 ? c.wholeFrom : whole.size();
  for (std::size_t length = 6; length < whole.size(); ++length) {  // the signature recognised
    const LoadResult result = decodePicture(truncatedTo(whole, length));
    if (length < wholeFrom) {
      ASSERT_FALSE(result) << "cut at " << length;
      // Stricter than for the BMPs: only Truncated will do. From 6 bytes on, a GIF's signature is
      // complete, so the format is known and the fault is the missing rest.
      EXPECT_EQ(result.error.code, Code::Truncated) << "cut at " << length << ": " << result.error.message;
    } else {
      ASSERT_TRUE(result) << "cut at " << length << ": " << result.error.message;
      // Loading is not enough: the picture must equal the one from the whole file, so a cut in
      // later data may not change a pixel.
      EXPECT_EQ(*result.picture, *complete.picture) << "cut at " << length;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StreamPrefixes,
    ::testing::Values(StreamCase{"Jpeg", [] { return noiseJpeg(); }, 0},
                      StreamCase{"ProgressiveJpegWithComment",
                                 [] { return progressiveJpegWithComment(noiseImage(16, 16)); }, 0},
                      // Screen 13, colour table 12, descriptor 10, code size 1,
                      // one 3-byte sub-block 4, terminator 1; the trailer is left.
                      StreamCase{"Gif", tinyGif, 41},
                      // The same with an 8-byte extension before the first frame.
                      StreamCase{"GifWithTwoFrames", gifWithTwoFrames, 49}),
    CaseName());

// ---- Problems with the file itself ----

struct FileCase {
  const char* name;
  // Sets up what the case needs inside the given folder and returns the path to load. It runs
  // within the test, so the cases do not see one another's files.
  std::function<std::filesystem::path(const TempFolder&)> make;
  Code code;
  std::string message;
};

// Missing is for a path that leads to nothing; Unreadable is for something that is there but
// cannot be read as a file. Both texts stay general, so the code is what a caller can tell them
// apart by.
std::vector<FileCase> fileCases() {
  return {
      {"Missing", [](const TempFolder& f) { return f / "no_existe.bmp"; }, Code::Missing,
       "El fichero no existe"},
      {"InMissingFolder", [](const TempFolder& f) { return f / "no_hay" / "imagen.bmp"; },
       Code::Missing, "El fichero no existe"},
      {"DanglingLink",
       [](const TempFolder& f) {
         // The target is not created. The link itself exists, so the answer has to come from
         // following it.
         std::filesystem::create_symlink(f / "destino", f / "enlace.bmp");
         return f / "enlace.bmp";
       },
       Code::Missing, "El fichero no existe"},
      {"Folder",
       [](const TempFolder& f) {
         // The extension promises a picture, but the path names a directory. On Linux opening one
         // for reading can succeed, so a successful open proves nothing yet.
         std::filesystem::create_directory(f / "carpeta.bmp");
         return f / "carpeta.bmp";
       },
       Code::Unreadable, "No se puede leer el fichero"},
      {"ThroughAFile",
       [](const TempFolder& f) {
         // A good BMP used as if it were a folder. The system reports this as "not a directory"
         // and not as "no such file", yet the answer must be the same Missing.
         writeFile(f / "fichero", makeBmp(valid24()));
         return f / "fichero" / "imagen.bmp";
       },
       Code::Missing, "El fichero no existe"},
      {"LinkLoop",
       [](const TempFolder& f) {
         // The two links point at each other, so following them ends in the system's link-loop
         // error. The second name need not exist yet when the first link is made.
         std::filesystem::create_symlink(f / "b.bmp", f / "a.bmp");
         std::filesystem::create_symlink(f / "a.bmp", f / "b.bmp");
         return f / "a.bmp";
       },
       Code::Unreadable, "No se puede leer el fichero"},
      // Opening a pipe must neither wait for a writer nor read from it.
      {"Pipe",
       [](const TempFolder& f) {
         // A plain open for reading waits until some process opens the pipe for writing, and
         // nobody does here, so a loader that opened it that way would hang the test. A failed
         // mkfifo throws, so it is not taken for the loader's answer.
         if (::mkfifo((f / "tubo.bmp").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
         return f / "tubo.bmp";
       },
       Code::Unreadable, "No se puede leer el fichero"},
      // Endless bytes: refused for what it is, never read.
      {"Device", [](const TempFolder&) { return std::filesystem::path("/dev/zero"); },
       Code::Unreadable, "No se puede leer el fichero"},
      {"EmptyFile",
       [](const TempFolder& f) {
         // The file exists with length 0, which has its own code, apart from both Missing and a
         // cut header.
         writeFile(f / "vacio.bmp", {});
         return f / "vacio.bmp";
       },
       Code::Empty, "El fichero está vacío"},
      {"LongerThanTheCap",  // sparse: costs no disk, and is refused unread
       [](const TempFolder& f) {
         writeFile(f / "enorme.bmp", makeBmp(valid24()));
         // The start is a valid picture, so the length alone can be the reason for the refusal.
         // One byte over the cap pairs with AFileExactlyAtTheCapIsRead, which takes the cap
         // itself.
         std::filesystem::resize_file(f / "enorme.bmp", maxPictureFileBytes + 1);
         return f / "enorme.bmp";
       },
       Code::TooLarge, "El fichero es demasiado grande (máximo 512 MiB)"},
  };
}

class BadFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(BadFile, LoadingGivesTheReason) {
  const auto& c = GetParam();
  TempFolder folder;
  // The folder is a local of the test, so what the case put in it is still there while the file is
  // loaded.
  const LoadResult result = loadPictureFile(c.make(folder));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.code, c.code);
  EXPECT_EQ(result.error.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, ::testing::ValuesIn(fileCases()),
                         CaseName());

TEST(FileLength, AFileExactlyAtTheCapIsRead) {
  TempFolder folder;
  const auto file = folder / "al_limite.bmp";
  writeFile(file, makeBmp(valid24()));
  std::filesystem::resize_file(file, maxPictureFileBytes);  // trailing bytes are ignored
  const LoadResult result = loadPictureFile(file);
  ASSERT_TRUE(result) << result.error.message;
  // The width of valid24() shows that the picture at the start was decoded, in spite of the long
  // run of zeros after it.
  EXPECT_EQ(result.picture->width(), 2);
}

TEST(FilePermissions, AFileWithoutReadPermissionIsUnreadable) {
  // The superuser passes permission checks, so the file would open and the test would fail for no
  // fault of the loader. The effective user counts, as that is what the system checks.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder folder;
  const auto file = folder / "cerrado.bmp";
  writeFile(file, makeBmp(valid24()));
  // The content is a valid BMP, so the missing permission is the one thing left to refuse it for.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const LoadResult result = loadPictureFile(file);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.code, Code::Unreadable);
}

}  // namespace
}  // namespace zub::test
