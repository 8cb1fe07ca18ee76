#pragma once
// Picture files made byte by byte for the tests (and the fuzz target's seed
// corpus): BMPs whose every field a test can make lie, a hand-made GIF, and
// JPEG/PNG written by Qt.
#include <QColor>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "folder_files.h"

// In zub, beside the type, where the test library looks for a printer.
namespace zub {
// Failures show a picture's size and rows (bottom first) in hex.
void PrintTo(const Picture& picture, std::ostream* out);
}  // namespace zub

namespace zub::test {

using Bytes = std::vector<std::byte>;

// The fields of a BMP; pixels are stored right after the palette (and the
// gap), whatever the offset field says.
struct BmpSpec {
  std::uint32_t infoSize = 40;  // 12 core, 40 info, 52/56 V2/V3, 64 OS/2 2.x, 108 V4, 124 V5
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: top-down rows
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::optional<std::uint32_t> sizeImage;  // default: the pixel bytes given
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;    // written after a 40-byte header, or into V4/V5
  std::vector<std::uint32_t> palette;  // 0xRRGGBB, written as B, G, R (, 0)
  std::size_t gap = 0;                 // zero bytes between palette and pixels
  std::optional<std::uint32_t> pixelOffset;  // default: where the pixels really start
  std::vector<std::uint8_t> pixels;          // the pixel array as stored
};

Bytes makeBmp(const BmpSpec& spec);

// A 24-bit BMP holding picture's rows, in file order bottom-up or top-down.
Bytes bmp24Of(const Picture& picture, std::uint32_t infoSize = 40, bool topDown = false);

// A picture whose rows (given top line first, 0xRRGGBB per pixel) are stored
// bottom-up with alignment bytes 0: what a decoded non-BMP gives.
Picture pictureFromRgb(int width, int height, const std::vector<std::uint32_t>& topDownRgb);

// 2 x 2 GIF89a with a 4-colour palette: top line red, green; bottom line
// blue, white. LZW data packed by hand.
Bytes tinyGif();
Picture tinyGifPicture();
// The same GIF claiming another logical screen and image size.
Bytes gifClaiming(std::uint16_t width, std::uint16_t height);

// A GIF with a graphic control extension before its first picture and a
// second picture after it; the first picture is tinyGif's.
Bytes gifWithTwoFrames();

Bytes encodeWithQt(const QImage& image, const char* format);
// A progressive JPEG with a comment segment: several scans, tables between them.
Bytes progressiveJpegWithComment(const QImage& image);
QImage solidImage(int width, int height, QColor color);
// Colours that change from pixel to pixel, so that a JPEG's coded data is long.
QImage noiseImage(int width, int height);
// A PNG (or JPEG) whose header claims another size; the PNG's IHDR CRC is
// recomputed so that the claim reads as genuine.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height);
Bytes jpegClaiming(std::uint16_t width, std::uint16_t height);

Bytes truncatedTo(Bytes bytes, std::size_t length);
Bytes textBytes(std::string_view text);

void writeFile(const std::filesystem::path& file, std::span<const std::byte> bytes);
Bytes readFile(const std::filesystem::path& file);

}  // namespace zub::test
