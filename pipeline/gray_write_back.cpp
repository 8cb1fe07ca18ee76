#include "gray_write_back.h"

namespace zub {

void writeGrayBack(WindowPort& window, Frame frame, PictureBits& bits, int rows,
                   const GrayImage& gray) {
  const int columns = gray.columns();
  // The running byte column is 16-bit and bytes x + 1, x + 2 are formed from it.
  if (columns > 0) add16(mul16(3, columns - 1, "columna de bytes"), 2, "columna de bytes + 2");
  for (int r = 0; r < rows; ++r) {
    const auto row = bits.bytes(r, 0, 3 * columns);
    if (r >= gray.rows()) gray.at(r, 0);  // fails: the array has fewer rows
    const std::uint8_t* levels = gray.row(r);
    for (int c = 0; c < columns; ++c) {
      const std::uint8_t level = levels[c];
      row[std::size_t(3 * c)] = level;
      row[std::size_t(3 * c + 1)] = level;
      row[std::size_t(3 * c + 2)] = level;
    }
    window.repaint(frame);
  }
}

}  // namespace zub
