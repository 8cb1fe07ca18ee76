/*
 * Builds a whole picture from gray levels, splitting the rows among the team; each row is written
 * from its own levels alone, so the ranges can run in any order.
 */
#include "gray_picture.h"

#include <algorithm>
#include <cstring>

#include "transforms/failure.h"

namespace zub::cli {

Picture grayPicture(const GrayImage& levels, ParallelRows* team) {
  if (levels.empty()) failOutOfRange("no hay niveles de gris de los que hacer una imagen");
  const int width = levels.columns(), height = levels.rows();
  // Every byte is written below: three per pixel and the alignment bytes.
  Picture picture = Picture::unfilled(width, height);
  const int stride = picture.stride();
  // Narrow rows are grouped to about 64 KiB of output: a stride of 300 gives 219 rows.
  forRowRanges(team, height, 1 + (1 << 16) / stride, [&](int first, int last) {
    for (int r = first; r < last; ++r) {
      const std::uint8_t* level = levels.row(r);
      std::uint8_t* pixel = picture.row(r);
      for (int c = 0; c < width; ++c, pixel += 3) pixel[0] = pixel[1] = pixel[2] = level[c];
      // After the loop pixel stands just past the last pixel, where the alignment bytes begin.
      std::memset(pixel, 0, static_cast<std::size_t>(stride - 3 * width));
    }
  });
  return picture;
}

}  // namespace zub::cli
