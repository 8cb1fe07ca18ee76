// 16-bit BMPs: every colour scaled to 8 bits by repeating its high bits, so
// that full scale is 255 whatever the mask's width; rows bottom-up, alignment
// bytes 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "case_name.h"
#include "file_fixtures.h"
#include "platform/bmp_sixteen_bits.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

constexpr std::uint32_t bitfields = 3;
const std::vector<std::uint32_t> masks565{0xF800, 0x07E0, 0x001F};

// A BMP of 16-bit pixels (low byte first), rows given as stored.
BmpSpec sixteenBits(int width, int height, std::vector<std::uint8_t> pixels,
                    std::uint32_t compression = 0, std::vector<std::uint32_t> masks = {}) {
  BmpSpec s;
  s.width = width;
  s.height = height;
  s.bitCount = 16;
  s.compression = compression;
  s.masks = std::move(masks);
  s.pixels = std::move(pixels);
  return s;
}

// One pixel, its row padded to 4 bytes.
BmpSpec onePixel(std::uint16_t pixel, std::uint32_t compression = 0,
                 std::vector<std::uint32_t> masks = {}) {
  return sixteenBits(1, 1,
                     {static_cast<std::uint8_t>(pixel & 0xFF), static_cast<std::uint8_t>(pixel >> 8),
                      0xEE, 0xEE},
                     compression, std::move(masks));
}

BmpSpec withHeader(BmpSpec spec, std::uint32_t infoSize) {
  spec.infoSize = infoSize;
  return spec;
}

struct DecodeCase {
  const char* name;
  BmpSpec spec;
  std::vector<std::uint32_t> expectedTopDown;  // 0xRRGGBB, top line first
};

std::vector<DecodeCase> decodeCases() {
  return {
      {"White555", onePixel(0x7FFF), {0xFFFFFF}},
      {"White555TopBitSet", onePixel(0xFFFF), {0xFFFFFF}},
      {"Black555", onePixel(0x0000), {0x000000}},
      {"White565", onePixel(0xFFFF, bitfields, masks565), {0xFFFFFF}},
      // 5 bits 16, 8 and 1: 0x84, 0x42, 0x08.
      {"MidValue555", onePixel(16 << 10 | 8 << 5 | 1), {0x844208}},
      // 6 bits 32 gives 0x82; 5 bits 31 gives 0xFF, 15 gives 0x7B.
      {"MidValue565", onePixel(31 << 11 | 32 << 5 | 15, bitfields, masks565), {0xFF827B}},
      // 4-4-4 in the low 12 bits: each nibble doubled.
      {"Masks444", onePixel(0xFA51, bitfields, {0x0F00, 0x00F0, 0x000F}), {0xAA5511}},
      // Red one bit (all or nothing), green ten bits (its top eight), blue five.
      {"MasksOfOneTenAndFiveBits",
       onePixel(0x8000 | 0x2AA << 5 | 0x10, bitfields, {0x8000, 0x7FE0, 0x001F}), {0xFFAA84}},
      // Blue and red exchanged, red with no bits: only what the masks select.
      {"MasksInAnotherOrder", onePixel(0xFFFF, bitfields, {0x0000, 0x03E0, 0x7C00}), {0x00FFFF}},
      // Mask bits above the pixel's 16 select nothing.
      {"MasksReachingAboveThePixel", onePixel(0xFFFF, bitfields, {0xFFFF0000, 0x0001FFE0, 0x1F}),
       {0x00FFFF}},
      {"MasksInsideAV4Header", withHeader(onePixel(0xFFFF, bitfields, masks565), 108), {0xFFFFFF}},
      {"MasksInsideAV5Header", withHeader(onePixel(0x0821, bitfields, masks565), 124), {0x080408}},
      // A BI_RGB picture ignores the masks of a V4 header.
      {"V4HeaderWithoutBitfields", withHeader(onePixel(0x7FFF, 0, {0x000F, 0, 0}), 108), {0xFFFFFF}},
      {"CoreHeader", withHeader(onePixel(0x7C00), 12), {0xFF0000}},
      // 2 x 2, 5-5-5, bottom row first: blue, white; then red, green.
      {"TwoRows",
       sixteenBits(2, 2, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      {"TwoRowsTopDown",
       sixteenBits(2, -2, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      {"TwoRows565",
       sixteenBits(2, 2, {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}, bitfields, masks565),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      // Three pixels: six bytes and two of padding in the file, none read.
      {"RowPaddingSkipped",
       sixteenBits(3, 2, {0x1F, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0xEE, 0xEE,  //
                          0x00, 0x7C, 0xE0, 0x03, 0x00, 0x00, 0xEE, 0xEE}),
       {0xFF0000, 0x00FF00, 0x000000, 0x0000FF, 0x000000, 0xFFFFFF}},
  };
}

class SixteenBitBmp : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(SixteenBitBmp, DecodesEveryColourToFullScale) {
  const auto& c = GetParam();
  const int height = c.spec.height < 0 ? -c.spec.height : c.spec.height;
  const LoadResult result = decodePicture(makeBmp(c.spec));
  ASSERT_TRUE(result) << result.error.message;
  EXPECT_EQ(*result.picture, pictureFromRgb(c.spec.width, height, c.expectedTopDown));
}

TEST_P(SixteenBitBmp, LoadsTheSameFromAFile) {
  const auto& c = GetParam();
  TempFolder folder;
  writeFile(folder / "dieciseis.bmp", makeBmp(c.spec));
  const LoadResult fromFile = loadPictureFile(folder / "dieciseis.bmp");
  const LoadResult inMemory = decodePicture(makeBmp(c.spec));
  ASSERT_TRUE(fromFile) << fromFile.error.message;
  ASSERT_TRUE(inMemory) << inMemory.error.message;
  EXPECT_EQ(*fromFile.picture, *inMemory.picture);
}

INSTANTIATE_TEST_SUITE_P(Masks, SixteenBitBmp, ::testing::ValuesIn(decodeCases()), CaseName());

// ---- The scaling on its own: a value of 1 to 16 bits to 8 ----

struct ScaleCase {
  const char* name;
  std::uint32_t pixel;
  std::uint32_t mask;
  std::uint8_t expected;
};

class ScaledToEightBits : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledToEightBits, RepeatsTheHighBits) {
  const auto& c = GetParam();
  EXPECT_EQ(scaledToEightBits(c.pixel, c.mask), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ScaledToEightBits,
    ::testing::Values(ScaleCase{"NoMask", 0xFFFF, 0, 0x00},
                      ScaleCase{"OneBitSet", 0x0004, 0x0004, 0xFF},
                      ScaleCase{"OneBitClear", 0xFFFB, 0x0004, 0x00},
                      ScaleCase{"TwoBits", 0b10, 0b11, 0xAA},
                      ScaleCase{"ThreeBits", 0b101, 0b111, 0xB6},
                      ScaleCase{"ThreeBitsFull", 0b111, 0b111, 0xFF},
                      ScaleCase{"FourBits", 0x30, 0xF0, 0x33},
                      ScaleCase{"FiveBitsFull", 0x1F, 0x1F, 0xFF},
                      ScaleCase{"FiveBitsOne", 0x01, 0x1F, 0x08},
                      ScaleCase{"FiveBitsThirty", 0x1E, 0x1F, 0xF7},
                      ScaleCase{"SixBitsFull", 0x3F << 5, 0x3F << 5, 0xFF},
                      ScaleCase{"SixBitsOne", 0x01 << 5, 0x3F << 5, 0x04},
                      ScaleCase{"SixBitsThirtyOne", 0x1F << 5, 0x3F << 5, 0x7D},
                      ScaleCase{"SevenBits", 0x41, 0x7F, 0x83},
                      ScaleCase{"EightBitsAsTheyAre", 0x5A00, 0xFF00, 0x5A},
                      ScaleCase{"TenBitsTopEight", 0x2AB << 3, 0x3FF << 3, 0xAA},
                      ScaleCase{"SixteenBitsTopEight", 0xBEEF, 0xFFFF, 0xBE}),
    CaseName());

}  // namespace
}  // namespace zub::test
