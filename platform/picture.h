#pragma once
// Picture: a 24-bit device-independent bitmap that owns its pixel memory.
// Rows are bottom-up (row 0 is the bottom line as displayed), each row is
// `stride` bytes (3 x width rounded up to a multiple of 4), pixel p of a row at
// bytes 3p (blue), 3p + 1 (green), 3p + 2 (red). The trailing alignment bytes
// of a row are part of the picture and survive every save and load.
#include <cstdint>
#include <span>
#include <vector>

#include "parallel/unset_allocator.h"

namespace zub {

// The fields the operations read of a picture, laid out as the platform's
// BITMAP record; a query of no picture leaves every field zero. The record of
// a picture held read-only points at bytes that cannot be written through it.
template <class Byte>
struct BasicBitmapRecord {
  std::int32_t type = 0;
  std::int32_t width = 0;       // pixels per row
  std::int32_t height = 0;      // rows
  std::int32_t widthBytes = 0;  // stride, alignment bytes included
  std::uint16_t planes = 0;
  std::uint16_t bitsPixel = 0;
  Byte* bits = nullptr;  // first byte of the pixel memory (row 0)
};
using BitmapRecord = BasicBitmapRecord<std::uint8_t>;
using ConstBitmapRecord = BasicBitmapRecord<const std::uint8_t>;

class Picture {
 public:
  using Bytes = std::vector<std::uint8_t, UnsetOnGrowth<std::uint8_t>>;

  // The largest picture we accept, checked before any allocation: each side up
  // to 32767 pixels and at most 256 MiB of pixel bytes.
  static constexpr std::int32_t maxSide = 32767;
  static constexpr std::int64_t maxPixelBytes = 256LL * 1024 * 1024;

  static constexpr std::int32_t strideFor(std::int32_t width) {
    return static_cast<std::int32_t>((3LL * width + 3) / 4 * 4);
  }
  static bool sizeAllowed(std::int64_t width, std::int64_t height);

  // All bytes zero (black, alignment bytes zero). Throws std::length_error when
  // the size is not allowed.
  Picture(std::int32_t width, std::int32_t height);
  // Takes rows as they are (bottom-up); bytes.size() must be stride x height.
  Picture(std::int32_t width, std::int32_t height, Bytes bytes);
  // A picture of that size whose bytes are left as the memory comes, for a
  // caller that writes every byte before anything reads it (a file read into
  // it, a copy): the zero fill would be one more pass over the memory.
  static Picture unfilled(std::int32_t width, std::int32_t height);

  std::int32_t width() const noexcept { return width_; }
  std::int32_t height() const noexcept { return height_; }
  std::int32_t stride() const noexcept { return strideFor(width_); }
  std::span<const std::uint8_t> bytes() const noexcept { return bytes_; }
  std::span<std::uint8_t> bytes() noexcept { return bytes_; }
  std::uint8_t* row(std::int32_t r) noexcept { return bytes_.data() + std::size_t(r) * std::size_t(stride()); }
  const std::uint8_t* row(std::int32_t r) const noexcept { return bytes_.data() + std::size_t(r) * std::size_t(stride()); }

  // The BITMAP record of this picture; bits points into this picture's memory,
  // read-only when the picture is.
  BitmapRecord record() noexcept;
  ConstBitmapRecord record() const noexcept;

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  Bytes bytes_;
};

}  // namespace zub
