#pragma once
// Gray levels drawn at random from a seed: what the resizes are compared on.
#include <cstdint>
#include <random>

#include "transforms/gray_image.h"

namespace zub::test {

inline GrayImage randomLevels(int rows, int columns, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> level(0, 255);
  GrayImage image(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) image.set(r, c, static_cast<std::uint8_t>(level(random)));
  return image;
}

}  // namespace zub::test
