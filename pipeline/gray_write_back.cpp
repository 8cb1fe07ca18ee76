#include "gray_write_back.h"

#include <algorithm>

#include "parallel/parallel_rows.h"
#include "transforms/gray_conversion.h"
#include "transforms/row_kernels.h"

namespace zub {
namespace {

// A range of rows is worth another thread from about 64 KiB of pixels on.
int minimumRowsFor(int columns) { return 1 + (1 << 16) / (3 * std::max(1, columns)); }

}  // namespace

void writeGrayBack(FramePort& frames, ParallelRows* team, Frame frame, PictureBits& bits, int rows,
                   const GrayImage& gray) {
  const int columns = gray.columns();
  // The running byte column is 16-bit and bytes x + 1, x + 2 are formed from it.
  if (columns > 0) add16(mul16(3, columns - 1, "columna de bytes"), 2, "columna de bytes + 2");
  // Rows are shared out only when none of them can fail: the array and the
  // picture have every row, and each row every byte.
  if (team && rows <= gray.rows() && rows <= bits.height() && 3LL * columns <= bits.stride()) {
    team->run(rows, minimumRowsFor(columns), [&](int first, int last) {
      for (int r = first; r < last; ++r) row_kernels::spreadLevels(gray.row(r), bits.bytes(r, 0, 3 * columns).data(), columns);
    });
    frames.repaint(frame);
    return;
  }
  for (int r = 0; r < rows; ++r) {
    const auto row = bits.bytes(r, 0, 3 * columns);
    if (r >= gray.rows()) gray.at(r, 0);  // fails: the array has fewer rows
    row_kernels::spreadLevels(gray.row(r), row.data(), columns);
    frames.repaint(frame);
  }
}

// Once the conversion's checks pass, the write-back's cannot fail: its byte
// columns stop at 3 x 10922 - 1 and its rows are the conversion's.
void turnGrayInPlace(FramePort& frames, ParallelRows* team, Frame frame, PictureBits& bits, int16 rows,
                     int16 columns) {
  if (team) {
    forEachConvertibleRow(
        rows, columns, bits, [columns](int, std::uint8_t* pixels) { row_kernels::grayInPlace(pixels, columns); },
        team);
    frames.repaint(frame);
    return;
  }
  forEachConvertibleRow(rows, columns, bits, [&](int, std::uint8_t* pixels) {
    row_kernels::grayInPlace(pixels, columns);
    frames.repaint(frame);
  });
}

}  // namespace zub
