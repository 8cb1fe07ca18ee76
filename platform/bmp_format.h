#pragma once
// The BMP file layout: reading and checking a header against the file's length
// before anything is allocated, and the 54-byte header we write.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "picture.h"
#include "picture_file.h"

namespace zub {

// Bytes from the start of a file that hold any header we read: the 14-byte
// file header and the largest info header (BITMAPV5HEADER, 124 bytes).
inline constexpr std::size_t bmpHeadBytes = 14 + 124;
// The header we write: file header and BITMAPINFOHEADER, pixels right after.
inline constexpr std::size_t bmpWrittenHeaderBytes = 14 + 40;

enum class BmpCompression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3 };

// What a checked header says about the pixels. The sizes have been checked
// against the limits of Picture and against the file's length.
struct BmpLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;  // rows, always positive
  bool topDown = false;     // the file stores the top line first
  std::uint16_t bitCount = 0;
  BmpCompression compression = BmpCompression::Rgb;
  std::uint32_t pixelOffset = 0;
  // Where red, green and blue sit in a 16-bit pixel: the masks the file gives
  // (BI_BITFIELDS) or 5-5-5 (BI_RGB); at least one is not 0. Unused otherwise.
  std::array<std::uint32_t, 3> masks{};

  // Uncompressed 24-bit rows are a Picture's rows already: taken byte for byte.
  bool takenAsIs() const noexcept { return bitCount == 24 && compression == BmpCompression::Rgb; }
  // 16-bit pixels are widened to 24 bits by our own decoder (bmp_sixteen_bits.h).
  bool sixteenBits() const noexcept { return bitCount == 16; }
};

bool hasBmpSignature(std::span<const std::byte> head) noexcept;

// head: the file's first min(fileLength, bmpHeadBytes) bytes (or more).
std::variant<BmpLayout, PictureError> readBmpLayout(std::span<const std::byte> head,
                                                    std::uint64_t fileLength);

// Reverses the row order in place: top-down rows become bottom-up.
void flipRows(Picture& picture) noexcept;

std::array<std::byte, bmpWrittenHeaderBytes> bmpHeaderFor(const Picture& picture) noexcept;
// The same for a picture of that size, for rows written without a Picture of
// them; the size must be one Picture allows.
std::array<std::byte, bmpWrittenHeaderBytes> bmpHeaderFor(std::int32_t width, std::int32_t height) noexcept;

}  // namespace zub
