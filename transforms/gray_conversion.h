#pragma once
// Gray levels of colour pixels: the luminance of one pixel and the two
// whole-picture conversions, which differ only in how their source is indexed.
#include <cstdint>

#include "gray_image.h"
#include "numeric.h"
#include "row_bytes.h"

namespace zub {

// Luminance in double precision, in this order of sums, rounded half to even:
// many colours land exactly on .5 and rounding those upward would change them.
std::uint8_t PixelLuminance(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

namespace detail {
// The byte offset 3j + k is a 16-bit quantity: past 32767 the conversion fails.
inline int byteOffset(int j, int k) { return add16(mul16(3, j, "3 x columna"), k, "3 x columna + k"); }

template <class ReadByte>
GrayImage grayFrom(int rows, int columns, ReadByte read) {
  GrayImage result(rows, columns);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const std::uint8_t blue = read(i, byteOffset(j, 0));
      const std::uint8_t green = read(i, byteOffset(j, 1));
      const std::uint8_t red = read(i, byteOffset(j, 2));
      result.set(i, j, PixelLuminance(blue, green, red));
    }
  }
  return result;
}
}  // namespace detail

// bits is any view read as bits.at(byteColumn, row) (the pipeline's PictureBits).
template <class Bits>
GrayImage GrayFromPictureBits(int16 rows, int16 columns, const Bits& bits) {
  return detail::grayFrom(rows, columns,
                          [&bits](int row, int byte) { return bits.at(byte, row); });
}

GrayImage GrayFromRowBytes(int16 rows, int16 columns, const RowBytes& bytes);

}  // namespace zub
