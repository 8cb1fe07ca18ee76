// The structure walks that refuse a cut or overclaiming JPEG, GIF or PNG
// before Qt sees it, on streams built marker by marker: each row shows one
// rule of a format's layout that the walk must follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "case_name.h"
#include "file_fixtures.h"
#include "platform/format_checks.h"

namespace zub::test {
namespace {

using test::PrintTo;

using Check = StreamCheck;

Bytes bytesOf(std::initializer_list<std::vector<unsigned>> parts) {
  Bytes out;
  for (const auto& part : parts)
    for (unsigned v : part) out.push_back(static_cast<std::byte>(v));
  return out;
}

// ---- JPEG ----

const std::vector<unsigned> soi{0xFF, 0xD8}, eoi{0xFF, 0xD9};

// Start of frame: length 11, precision 8, height, width, one component.
std::vector<unsigned> sof(unsigned marker, unsigned width, unsigned height) {
  return {0xFF, marker, 0, 11, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0};
}
// Start of scan for one component; coded data follows it.
const std::vector<unsigned> sos{0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0};
std::vector<unsigned> coded(std::size_t bytes) { return std::vector<unsigned>(bytes, 0x55); }

struct JpegCase {
  const char* name;
  Bytes stream;
  Check expected;
};

std::vector<JpegCase> jpegCases() {
  return {
      {"Whole", bytesOf({soi, sof(0xC0, 8, 8), sos, coded(16), eoi}), Check::Plausible},
      {"CutInTheScan", bytesOf({soi, sof(0xC0, 8, 8), sos, coded(16)}), Check::Cut},
      {"CutInASegment", bytesOf({soi, {0xFF, 0xDB, 0, 67, 0}}), Check::Cut},
      {"CutInASegmentsLength", bytesOf({soi, {0xFF, 0xDB, 0}}), Check::Cut},
      {"CutAfterFillBytes", bytesOf({soi, {0xFF, 0xFF, 0xFF}}), Check::Cut},
      {"OnlyTheStart", bytesOf({soi}), Check::Cut},
      // Inside coded data, FF 00 is a stuffed byte, FF D0 to D7 restart
      // markers and FF FF fill: none of them ends the scan.
      {"StuffingRestartsAndFillInTheScan",
       bytesOf({soi, sof(0xC0, 8, 8), sos, {1, 0xFF, 0x00, 2, 0xFF, 0xD3, 3, 0xFF, 0xFF, 0xD7, 4},
                eoi}),
       Check::Plausible},
      {"EndMarkerHiddenByStuffing",
       bytesOf({soi, sof(0xC0, 8, 8), sos, {1, 0xFF, 0x00, 0xD9, 2}}), Check::Cut},
      // A thumbnail's own end marker inside an APP1 segment is skipped with it.
      {"EndMarkerInsideAThumbnail",
       bytesOf({soi, {0xFF, 0xE1, 0, 6, 0xFF, 0xD9, 0xFF, 0xD9}, sof(0xC0, 8, 8), sos, coded(4)}),
       Check::Cut},
      {"FillBytesBeforeAMarker", bytesOf({soi, {0xFF, 0xFF}, sof(0xC0, 8, 8), sos, coded(4), eoi}),
       Check::Plausible},
      // Progressive: tables between scans, each scan's data counted.
      {"TwoScansWithATableBetween",
       bytesOf({soi, sof(0xC2, 8, 8), sos, coded(4), {0xFF, 0xC4, 0, 3, 0}, sos, coded(4), eoi}),
       Check::Plausible},
      {"CutInTheSecondScan",
       bytesOf({soi, sof(0xC2, 8, 8), sos, coded(4), {0xFF, 0xC4, 0, 3, 0}, sos, coded(4)}),
       Check::Cut},
      // 16 coded bytes hold at most 16 x 8 + 64 = 192 blocks of 8 x 8.
      {"HuffmanWithJustEnoughData", bytesOf({soi, sof(0xC0, 128, 96), sos, coded(16), eoi}),
       Check::Plausible},
      {"HuffmanWithTooLittleData", bytesOf({soi, sof(0xC0, 128, 104), sos, coded(16), eoi}),
       Check::TooLittleData},
      {"ProgressiveWithTooLittleData", bytesOf({soi, sof(0xC2, 5000, 5000), sos, coded(16), eoi}),
       Check::TooLittleData},
      {"ScansOfOnePictureAddUp",
       bytesOf({soi, sof(0xC2, 128, 96), sos, coded(8), {0xFF, 0xC4, 0, 3, 0}, sos, coded(8), eoi}),
       Check::Plausible},
      // Arithmetic coding has no floor of bits per block.
      {"ArithmeticClaimingMuch", bytesOf({soi, sof(0xC9, 5000, 5000), sos, coded(1), eoi}),
       Check::Plausible},
      {"HeightGivenLater", bytesOf({soi, sof(0xC0, 5000, 0), sos, coded(1), eoi}), Check::Plausible},
      // Beyond our limit: refused as too large by the decoding step.
      {"BeyondTheSizeLimit", bytesOf({soi, sof(0xC0, 30000, 30000), sos, coded(1), eoi}),
       Check::Plausible},
      // Structures the walk does not follow are the decoder's to judge.
      {"NoMarkerAfterTheStart", bytesOf({soi, {0x12, 0x34}}), Check::Plausible},
      {"SegmentLengthBelowTwo", bytesOf({soi, {0xFF, 0xDB, 0, 1}}), Check::Plausible},
      {"NoPicture", bytesOf({soi, eoi}), Check::Plausible},
  };
}

class JpegWalk : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegWalk, Judges) { EXPECT_EQ(checkJpeg(GetParam().stream), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Streams, JpegWalk, ::testing::ValuesIn(jpegCases()), CaseName());

// ---- GIF ----

// GIF89a, logical screen of the given size with flags, background, aspect.
std::vector<unsigned> screen(unsigned width, unsigned height, unsigned flags) {
  return {'G', 'I', 'F', '8', '9', 'a', width & 0xFF, width >> 8, height & 0xFF, height >> 8,
          flags, 0, 0};
}
const std::vector<unsigned> fourColours{0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0};
std::vector<unsigned> descriptor(unsigned width, unsigned height, unsigned flags) {
  return {0x2C, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, flags};
}
// LZW code size 2, then sub-blocks of the given sizes, then the terminator.
std::vector<unsigned> lzw(std::initializer_list<unsigned> blockSizes, bool terminated = true) {
  std::vector<unsigned> out{2};
  for (unsigned size : blockSizes) {
    out.push_back(size);
    out.insert(out.end(), size, 0x44);
  }
  if (terminated) out.push_back(0);
  return out;
}
const std::vector<unsigned> trailer{0x3B};

struct GifCase {
  const char* name;
  Bytes stream;
  Check expected;
};

std::vector<GifCase> gifCases() {
  const std::vector<unsigned> control{0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  return {
      {"Whole", bytesOf({screen(2, 2, 0xF1), fourColours, descriptor(2, 2, 0), lzw({3}), trailer}),
       Check::Plausible},
      {"WithoutTrailer", bytesOf({screen(2, 2, 0xF1), fourColours, descriptor(2, 2, 0), lzw({3})}),
       Check::Plausible},
      {"CutInTheScreen", bytesOf({{'G', 'I', 'F', '8', '9', 'a', 2, 0}}), Check::Cut},
      {"CutInTheGlobalTable", bytesOf({screen(2, 2, 0xF1), {0, 0, 0}}), Check::Cut},
      {"CutInAnExtension", bytesOf({screen(2, 2, 0xF1), fourColours, {0x21, 0xF9, 4, 0}}),
       Check::Cut},
      {"CutInTheDescriptor", bytesOf({screen(2, 2, 0xF1), fourColours, {0x2C, 0, 0, 0}}), Check::Cut},
      {"CutInTheData",
       bytesOf({screen(2, 2, 0xF1), fourColours, descriptor(2, 2, 0), lzw({3, 5}, false)}),
       Check::Cut},
      // The tables' sizes come from the flags: global here, local there.
      {"LocalTableInsteadOfGlobal",
       bytesOf({screen(2, 2, 0x00), control, descriptor(2, 2, 0x81), fourColours, lzw({3}), trailer}),
       Check::Plausible},
      {"LocalTableCut", bytesOf({screen(2, 2, 0x00), descriptor(2, 2, 0x81), {0, 0, 0}}), Check::Cut},
      // A later frame is not decoded: a cut there loses nothing.
      {"SecondFrameCut",
       bytesOf({screen(2, 2, 0xF1), fourColours, descriptor(2, 2, 0), lzw({3}), descriptor(2, 2, 0),
                {2, 9}}),
       Check::Plausible},
      // 10 data bytes: at most 10 x 4 codes of 4096 pixels, and 4096 of slack:
      // 167936 pixels, 164 x 1024.
      {"AsManyPixelsAsTheDataCanGive",
       bytesOf({screen(4, 4, 0xF1), fourColours, descriptor(164, 1024, 0), lzw({10}), trailer}),
       Check::Plausible},
      {"MorePixelsThanTheDataCanGive",
       bytesOf({screen(4, 4, 0xF1), fourColours, descriptor(164, 1025, 0), lzw({10}), trailer}),
       Check::TooLittleData},
      {"DataOverSeveralBlocks",
       bytesOf({screen(4, 4, 0xF1), fourColours, descriptor(164, 1025, 0), lzw({5, 4, 2}), trailer}),
       Check::Plausible},
      {"TrailerBeforeAnyPicture", bytesOf({screen(2, 2, 0xF1), fourColours, trailer}),
       Check::Plausible},
      {"UnknownBlock", bytesOf({screen(2, 2, 0xF1), fourColours, {0x99}}), Check::Plausible},
  };
}

class GifWalk : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifWalk, Judges) { EXPECT_EQ(checkGif(GetParam().stream), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Streams, GifWalk, ::testing::ValuesIn(gifCases()), CaseName());

// ---- PNG ----

// Signature and an IHDR chunk (CRC not checked here), then padding bytes up
// to the given file length.
Bytes png(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colourType,
          std::size_t length) {
  Bytes out = bytesOf({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                        width >> 24, width >> 16 & 0xFF, width >> 8 & 0xFF, width & 0xFF,
                        height >> 24, height >> 16 & 0xFF, height >> 8 & 0xFF, height & 0xFF,
                        depth, colourType, 0, 0, 0, 0, 0, 0, 0}});
  out.resize(std::max(out.size(), length), std::byte{0});
  return out;
}

struct PngCase {
  const char* name;
  Bytes stream;
  Check expected;
};

std::vector<PngCase> pngCases() {
  // 1000 x 1000 RGB, 8 bits: 3,000,000 pixel bytes; 1032 to 1 and 65536 of
  // slack ask for 2844 bytes of file.
  return {
      {"RgbWithEnoughBytes", png(1000, 1000, 8, 2, 2844), Check::Plausible},
      {"RgbWithTooFewBytes", png(1000, 1000, 8, 2, 2843), Check::TooLittleData},
      {"SixteenBitRgbaClaimingMuch", png(5000, 5000, 16, 6, 100), Check::TooLittleData},
      {"GreyAlpha", png(5000, 5000, 8, 4, 100), Check::TooLittleData},
      // One bit a pixel: 8000 x 8000 is 8,000,000 bytes, 7689 of file.
      {"OneBitPaletteWithEnoughBytes", png(8000, 8000, 1, 3, 7689), Check::Plausible},
      {"OneBitPaletteWithTooFewBytes", png(8000, 8000, 1, 3, 7688), Check::TooLittleData},
      {"UnknownColourType", png(5000, 5000, 8, 5, 100), Check::Plausible},
      {"DepthZero", png(5000, 5000, 0, 2, 100), Check::Plausible},
      {"BeyondTheSizeLimit", png(100000, 1, 8, 2, 100), Check::Plausible},
      {"ShorterThanItsHeader", truncatedTo(png(5000, 5000, 8, 2, 0), 20), Check::Plausible},
  };
}

class PngWalk : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngWalk, Judges) { EXPECT_EQ(checkPng(GetParam().stream), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Streams, PngWalk, ::testing::ValuesIn(pngCases()), CaseName());

// ---- RLE BMP ----

struct RleCase {
  const char* name;
  std::vector<unsigned> stream;
  bool fourBit;
  Check expected;  // for a picture of 4 x 2
};

std::vector<RleCase> rleCases() {
  return {
      {"RunsFillBothRows", {4, 1, 0, 0, 2, 1, 2, 3, 0, 1}, false, Check::Plausible},
      {"NoEndOfLineAfterTheLastRow", {4, 1, 0, 0, 4, 2, 0, 0}, false, Check::Plausible},
      {"DataEndsAfterTheLastRow", {4, 1, 0, 0, 4, 2}, false, Check::Plausible},
      {"AbsoluteRunsPaddedToTwoBytes", {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1}, false,
       Check::Plausible},
      {"FourBitAbsoluteRun", {0, 3, 0x12, 0x30, 1, 4, 0, 0, 4, 0x56, 0, 1}, true, Check::Plausible},
      {"FourBitAbsoluteRunOfFour", {0, 4, 0x12, 0x34, 0, 0, 0, 4, 0x12, 0x34, 0, 1}, true,
       Check::Plausible},
      {"EndOfPictureAfterTheFirstRow", {4, 1, 0, 0, 0, 1}, false, Check::Cut},
      {"EndOfPictureInsideTheLastRow", {4, 1, 0, 0, 3, 2, 0, 1}, false, Check::Cut},
      {"EndOfLineBeforeTheRowIsFull", {3, 1, 0, 0, 4, 2, 0, 1}, false, Check::Cut},
      {"RunPastTheRowsEnd", {5, 1, 0, 0, 4, 2, 0, 1}, false, Check::Cut},
      {"AbsoluteRunPastTheRowsEnd", {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 4, 2, 0, 1}, false, Check::Cut},
      {"Jump", {2, 1, 0, 2, 2, 0, 4, 2, 0, 1}, false, Check::Cut},
      {"JumpOfNothing", {4, 1, 0, 2, 0, 0, 0, 0, 4, 2, 0, 1}, false, Check::Cut},
      {"CutInsideAnAbsoluteRun", {0, 4, 1, 2}, false, Check::Cut},
      {"CutInsideAnEscape", {4, 1, 0, 0, 4}, false, Check::Cut},
      {"NoData", {}, false, Check::Cut},
  };
}

class RleWalk : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleWalk, Judges) {
  const auto& c = GetParam();
  EXPECT_EQ(checkBmpRle(bytesOf({c.stream}), 4, 2, c.fourBit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Streams, RleWalk, ::testing::ValuesIn(rleCases()), CaseName());

}  // namespace
}  // namespace zub::test
