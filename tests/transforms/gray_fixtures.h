#pragma once
// Small gray images for the transform tests: written out row by row, filled
// with one level, or drawn at random from a fixed seed.
#include <cstdint>
#include <initializer_list>

#include "transforms/gray_image.h"

namespace zub::test {

// Rows of levels, all of the same length.
GrayImage imageOf(std::initializer_list<std::initializer_list<int>> rows);

GrayImage filledImage(int rows, int columns, std::uint8_t level);

// Levels drawn uniformly from lowest..255; the same seed gives the same image.
GrayImage randomImage(int rows, int columns, std::uint32_t seed, int lowest = 0);

}  // namespace zub::test
