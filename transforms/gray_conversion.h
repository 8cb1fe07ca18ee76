#pragma once
// Gray levels of colour pixels: the two whole-picture conversions, which
// differ only in how their source is indexed (the luminance of one pixel is in
// pixel_luminance.h).
#include <cstdint>

#include "gray_image.h"
#include "numeric.h"
#include "parallel/parallel_rows.h"
#include "pixel_luminance.h"
#include "row_bytes.h"
#include "row_kernels.h"

namespace zub {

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

// The checks of the conversion for sources that hand out a checked run of a
// row's bytes (rowBytes(row, count) throws when the row is shorter), in the
// order the conversion meets them, with its failures: the size of the result,
// then each row's run. Byte offsets 3j + 2 past 32767 overflow at the first
// row, once its bytes up to there have been read. Only when every row passes is
// each(row, bytes) called for the rows, bytes holding 3 x columns: in order on
// this thread, or, when a team is given, in ranges on its threads (each must
// then touch its own row only).
template <class RowBytesOf, class EachRow>
void forEachCheckedRow(int rows, int columns, RowBytesOf rowBytes, EachRow each,
                       ParallelRows* team = nullptr) {
  GrayImage::requireSize(rows, columns);
  constexpr int addressableColumns = 10922;  // 3 x 10921 + 2 = 32765
  if (columns > addressableColumns) {
    rowBytes(0, 3 * addressableColumns);
    rowBytes(0, 3 * addressableColumns + 2);  // blue and green of the next column are still read
    failOverflow("desbordamiento: 3 x columna + 2 pasa de 32767");
  }
  for (int i = 0; i < rows; ++i) rowBytes(i, 3 * columns);
  // A range of rows is worth another thread from about 64 KiB of pixels on.
  forRowRanges(team, rows, 1 + (1 << 16) / (3 * columns), [&](int first, int last) {
    for (int i = first; i < last; ++i) each(i, rowBytes(i, 3 * columns));
  });
}

// The conversion a checked row at a time: one check per row instead of three
// per pixel, then a row kernel over the raw bytes. Every level is written.
template <class RowBytesOf>
GrayImage grayFromRows(int rows, int columns, RowBytesOf rowBytes, ParallelRows* team = nullptr) {
  GrayImage result = GrayImage::unfilled(rows, columns);
  forEachCheckedRow(
      rows, columns, rowBytes,
      [&result, columns](int i, const std::uint8_t* pixels) {
        row_kernels::grayLevels(pixels, result.row(i), columns);
      },
      team);
  return result;
}

// The rows of a view that offers bytes(row, first, count), as a RowBytesOf.
template <class Bits>
auto checkedRowsOf(const Bits& bits) {
  return [&bits](int row, int count) { return bits.bytes(row, 0, count).data(); };
}
}  // namespace detail

// bits is any view read as bits.at(byteColumn, row) (the pipeline's
// ConstPictureBits or PictureBits); a view that also offers
// bytes(row, first, count) is read a checked row at a time, by the team's
// threads when one is given.
template <class Bits>
GrayImage GrayFromPictureBits(int16 rows, int16 columns, const Bits& bits, ParallelRows* team = nullptr) {
  if constexpr (requires { bits.bytes(0, 0, 0).data(); }) {
    return detail::grayFromRows(rows, columns, detail::checkedRowsOf(bits), team);
  } else {
    return detail::grayFrom(rows, columns,
                            [&bits](int row, int byte) { return bits.at(byte, row); });
  }
}

GrayImage GrayFromRowBytes(int16 rows, int16 columns, const RowBytes& bytes);

// The checks GrayFromPictureBits makes of a view that offers
// bytes(row, first, count), in its order and with its failures; only when they
// all pass is each(row, pixels) called for the rows, pixels holding 3 x columns
// bytes of that row: in order, or in ranges on a team's threads when one is
// given. For steps that turn a view's rows gray their own way and must fail
// exactly where the conversion would.
template <class Bits, class EachRow>
void forEachConvertibleRow(int16 rows, int16 columns, const Bits& bits, EachRow each,
                           ParallelRows* team = nullptr) {
  detail::forEachCheckedRow(rows, columns, detail::checkedRowsOf(bits), each, team);
}

}  // namespace zub
