#pragma once
// PictureBits: a non-owning byte view over a frame's pixel memory, indexed
// (byte column, row) with the whole bitmap's bounds (full stride, full height).
// Every access is checked first; an access outside the bounds touches no memory
// and fails the running operation.
#include <cstdint>
#include <span>
#include <string>

#include "platform/picture.h"
#include "transforms/failure.h"

namespace zub {

// The part of a picture the operations process: height cut to a multiple of 4,
// byte width cut to a multiple of 12 (so for widths 4k + 3 it takes in the
// row's three alignment bytes and pixelWidth stays the full width).
struct WorkingArea {
  std::int32_t rows = 0;
  std::int32_t byteWidth = 0;
  std::int32_t pixelWidth = 0;
  friend bool operator==(const WorkingArea&, const WorkingArea&) = default;
};

// Query a frame's picture: a zero record when there is none.
BitmapRecord queryPicture(Picture* picture) noexcept;
WorkingArea workingAreaOf(const BitmapRecord& record) noexcept;

class PictureBits {
 public:
  PictureBits() = default;  // no rows, no columns
  explicit PictureBits(const BitmapRecord& record) noexcept
      : pixels_(record.bits),
        stride_(record.bits ? record.widthBytes : 0),
        height_(record.bits ? record.height : 0),
        width_(record.width) {}

  std::int32_t stride() const noexcept { return stride_; }
  std::int32_t height() const noexcept { return height_; }
  std::int32_t width() const noexcept { return width_; }

  std::uint8_t at(int column, int row) const {
    check(column, row);
    return pixels_[offset(column, row)];
  }
  void set(int column, int row, std::uint8_t value) {
    check(column, row);
    pixels_[offset(column, row)] = value;
  }

  // Bytes [first, first + count) of one row, checked once as a whole, for the
  // loops that rewrite a run of bytes; the span is valid until release().
  std::span<std::uint8_t> bytes(int row, int first, int count) const {
    if (count < 0 || first < 0 || row < 0 || row >= height_ ||
        static_cast<long long>(first) + count > stride_)
      failOutOfRange("bytes " + std::to_string(first) + " a " + std::to_string(first + count - 1) +
                     " de la fila " + std::to_string(row) + " fuera de la imagen de " +
                     std::to_string(stride_) + " x " + std::to_string(height_) + " bytes");
    return {pixels_ + offset(first, row), static_cast<std::size_t>(count)};
  }

  // Detach from the pixel memory; nothing is freed, copied or repainted.
  void release() noexcept { *this = PictureBits(); }

 private:
  std::size_t offset(int column, int row) const noexcept {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(column);
  }
  void check(int column, int row) const {
    if (column < 0 || column >= stride_ || row < 0 || row >= height_)
      failOutOfRange("byte (" + std::to_string(column) + ", " + std::to_string(row) +
                     ") fuera de la imagen de " + std::to_string(stride_) + " x " +
                     std::to_string(height_) + " bytes");
  }

  std::uint8_t* pixels_ = nullptr;
  std::int32_t stride_ = 0;
  std::int32_t height_ = 0;
  std::int32_t width_ = 0;
};

}  // namespace zub
