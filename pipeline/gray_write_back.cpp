#include "gray_write_back.h"

#include "transforms/gray_conversion.h"
#include "transforms/row_kernels.h"

namespace zub {

void writeGrayBack(WindowPort& window, Frame frame, PictureBits& bits, int rows,
                   const GrayImage& gray) {
  const int columns = gray.columns();
  // The running byte column is 16-bit and bytes x + 1, x + 2 are formed from it.
  if (columns > 0) add16(mul16(3, columns - 1, "columna de bytes"), 2, "columna de bytes + 2");
  for (int r = 0; r < rows; ++r) {
    const auto row = bits.bytes(r, 0, 3 * columns);
    if (r >= gray.rows()) gray.at(r, 0);  // fails: the array has fewer rows
    row_kernels::spreadLevels(gray.row(r), row.data(), columns);
    window.repaint(frame);
  }
}

// Once the conversion's checks pass, the write-back's cannot fail: its byte
// columns stop at 3 x 10922 - 1 and its rows are the conversion's.
void turnGrayInPlace(WindowPort& window, Frame frame, PictureBits& bits, int16 rows, int16 columns) {
  forEachConvertibleRow(rows, columns, bits, [&](int, std::uint8_t* pixels) {
    row_kernels::grayInPlace(pixels, columns);
    window.repaint(frame);
  });
}

}  // namespace zub
