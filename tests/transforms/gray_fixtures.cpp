/*
 * Builds the test images in memory, writing each level through GrayImage::set, row by row.
 */
#include "gray_fixtures.h"

#include <random>

namespace zub::test {

GrayImage imageOf(std::initializer_list<std::initializer_list<int>> rows) {
  // The first row alone sets the width, so the outer list must hold at least one row.
  GrayImage image(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (int level : row) image.set(r, c++, static_cast<std::uint8_t>(level));
    ++r;
  }
  return image;
}

GrayImage filledImage(int rows, int columns, std::uint8_t level) {
  GrayImage image(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) image.set(r, c, level);
  return image;
}

GrayImage randomImage(int rows, int columns, std::uint32_t seed, int lowest) {
  std::mt19937 generator(seed);
  // Both ends are inclusive, so lowest may be at most 255.
  std::uniform_int_distribution<int> level(lowest, 255);
  GrayImage image(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) image.set(r, c, static_cast<std::uint8_t>(level(generator)));
  return image;
}

}  // namespace zub::test
