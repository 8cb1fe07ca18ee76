#pragma once
// PictureBits: a non-owning byte view over a frame's pixel memory, indexed
// (byte column, row) with the whole bitmap's bounds (full stride, full height).
// Every access is checked first; an access outside the bounds touches no memory
// and fails the running operation.
//
// ConstPictureBits is the same view over a picture held read-only: the same
// bounds and the same failures, but no set() and only read-only byte runs. A
// step that reads a frame takes this one, so that writing through it is a
// compile error; a writable view converts to it.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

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

// Query a frame's picture: a zero record when there is none. A picture held
// read-only gives a read-only record.
BitmapRecord queryPicture(Picture* picture) noexcept;
ConstBitmapRecord queryPicture(const Picture* picture) noexcept;
WorkingArea workingAreaOf(const BitmapRecord& record) noexcept;
WorkingArea workingAreaOf(const ConstBitmapRecord& record) noexcept;

namespace detail {
[[noreturn]] void failByteOutside(int column, int row, std::int32_t stride, std::int32_t height);
[[noreturn]] void failRunOutside(int row, int first, int count, std::int32_t stride, std::int32_t height);
}  // namespace detail

// Byte is std::uint8_t (PictureBits) or const std::uint8_t (ConstPictureBits).
template <class Byte>
class PictureBitsView {
  static_assert(std::is_same_v<std::remove_const_t<Byte>, std::uint8_t>);
  static constexpr bool writable = !std::is_const_v<Byte>;

 public:
  PictureBitsView() = default;  // no rows, no columns
  // A read-only view may be made of either record, a writable one only of a
  // writable record.
  template <class RecordByte>
    requires std::is_convertible_v<RecordByte*, Byte*>
  explicit PictureBitsView(const BasicBitmapRecord<RecordByte>& record) noexcept
      : pixels_(record.bits),
        stride_(record.bits ? record.widthBytes : 0),
        height_(record.bits ? record.height : 0),
        width_(record.width) {}
  // A writable view reads as well.
  template <class OtherByte>
    requires(!std::is_same_v<OtherByte, Byte> && std::is_convertible_v<OtherByte*, Byte*>)
  PictureBitsView(const PictureBitsView<OtherByte>& other) noexcept  // NOLINT: implicit, as span's
      : pixels_(other.pixels_), stride_(other.stride_), height_(other.height_), width_(other.width_) {}

  std::int32_t stride() const noexcept { return stride_; }
  std::int32_t height() const noexcept { return height_; }
  std::int32_t width() const noexcept { return width_; }

  std::uint8_t at(int column, int row) const {
    check(column, row);
    return pixels_[offset(column, row)];
  }
  void set(int column, int row, std::uint8_t value)
    requires writable
  {
    check(column, row);
    pixels_[offset(column, row)] = value;
  }

  // Bytes [first, first + count) of one row, checked once as a whole, for the
  // loops that read or rewrite a run of bytes; the span is valid until
  // release().
  std::span<Byte> bytes(int row, int first, int count) const {
    if (count < 0 || first < 0 || row < 0 || row >= height_ ||
        static_cast<long long>(first) + count > stride_)
      detail::failRunOutside(row, first, count, stride_, height_);
    return {pixels_ + offset(first, row), static_cast<std::size_t>(count)};
  }

  // Detach from the pixel memory; nothing is freed, copied or repainted.
  void release() noexcept { *this = PictureBitsView(); }

 private:
  template <class>
  friend class PictureBitsView;

  std::size_t offset(int column, int row) const noexcept {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(column);
  }
  void check(int column, int row) const {
    if (column < 0 || column >= stride_ || row < 0 || row >= height_)
      detail::failByteOutside(column, row, stride_, height_);
  }

  Byte* pixels_ = nullptr;
  std::int32_t stride_ = 0;
  std::int32_t height_ = 0;
  std::int32_t width_ = 0;
};

using PictureBits = PictureBitsView<std::uint8_t>;
using ConstPictureBits = PictureBitsView<const std::uint8_t>;

}  // namespace zub
