/*
 * Sizes, allocates and describes 24-bit pictures. Both constructors and the unfilled path apply
 * one size test before storing anything, and records are views into the picture's own buffer,
 * valid only while it keeps that buffer.
 */
#include "picture.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace zub {

bool Picture::sizeAllowed(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width > maxSide || height > maxSide) return false;
  // The sides are checked first, so the narrowing cast loses nothing. At width 32767 the stride is
  // 98304, which allows 2730 rows and refuses 2731.
  return static_cast<std::int64_t>(strideFor(static_cast<std::int32_t>(width))) * height <=
         maxPixelBytes;
}

Picture::Picture(std::int32_t width, std::int32_t height) {
  if (!sizeAllowed(width, height)) throw std::length_error("tamaño de imagen no admitido");
  width_ = width;
  height_ = height;
  // stride() reads width_, which must be set by now.
  bytes_.assign(static_cast<std::size_t>(stride()) * static_cast<std::size_t>(height), 0);
}

Picture::Picture(std::int32_t width, std::int32_t height, Bytes bytes) {
  if (!sizeAllowed(width, height)) throw std::length_error("tamaño de imagen no admitido");
  if (bytes.size() != static_cast<std::size_t>(strideFor(width)) * static_cast<std::size_t>(height))
    throw std::length_error("los bytes no corresponden al tamaño de la imagen");
  width_ = width;
  height_ = height;
  bytes_ = std::move(bytes);
}

Picture Picture::unfilled(std::int32_t width, std::int32_t height) {
  if (!sizeAllowed(width, height)) throw std::length_error("tamaño de imagen no admitido");
  Bytes bytes;
  bytes.resize(static_cast<std::size_t>(strideFor(width)) * static_cast<std::size_t>(height));
#if ZUB_POISON_UNFILLED
  // Bytes the caller fails to write then hold 0xA5 instead of leftover memory.
  std::memset(bytes.data(), 0xA5, bytes.size());
#endif
  return Picture(width, height, std::move(bytes));
}

namespace {

// Bytes is deduced as const for a read-only picture, so its pointer cannot go into a writable
// record.
template <class Record, class Bytes>
Record recordOf(std::int32_t width, std::int32_t height, std::int32_t stride, Bytes* bits) noexcept {
  Record r;
  r.width = width;
  r.height = height;
  r.widthBytes = stride;
  r.planes = 1;
  r.bitsPixel = 24;
  r.bits = bits;
  return r;
}

}  // namespace

BitmapRecord Picture::record() noexcept {
  return recordOf<BitmapRecord>(width_, height_, stride(), bytes_.data());
}

ConstBitmapRecord Picture::record() const noexcept {
  return recordOf<ConstBitmapRecord>(width_, height_, stride(), bytes_.data());
}

}  // namespace zub
