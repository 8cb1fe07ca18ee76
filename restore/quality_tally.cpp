/*
 * Sums, point by point over a thread's blocks, the squared distance between the row-0 chromosome
 * and the original's pixels. A block's first sort must come before its generations' sorts. It
 * loads the pixels and the distance that they reuse.
 */
#include "quality_tally.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "restore/block_grid.h"
#include "transforms/failure.h"

namespace zub {

void requireOriginalCoversGrid(const GrayImage& original, int16 H, int16 W) {
  const BlockGrid grid = blockGridOf(H, W);
  const int columns = 4 * grid.columns;
  if (original.rows() < H || original.columns() < columns)
    failOutOfRange("original de " + std::to_string(original.rows()) + " x " +
                   std::to_string(original.columns()) + ": no cubre los bloques de " +
                   std::to_string(H) + " x " + std::to_string(columns));
}

// Ten generations give 11 points in 27 sums, 8 of padding on each side.
QualityTally::QualityTally(const GrayImage& original, int16 generations)
    : original_(original),
      sums_(static_cast<std::size_t>(std::max<int>(generations, 0)) + 1 + 2 * kPadding, 0),
      points_(static_cast<std::size_t>(std::max<int>(generations, 0)) + 1) {}

void QualityTally::firstSort(int a, int b, const PackedChromosome* members, int index) {
  ++blocks_;
  for (int r = 0; r < 4; ++r) std::memcpy(under_.data() + 4 * r, original_.row(a + r) + b, 4);
  lastIndex_ = index;
  lastSum_ = squaredDistance(members[index].levels.data(), under_.data());
  sums_[kPadding] += lastSum_;
}

QualityRecord QualityTally::record() const {
  QualityRecord record;
  record.pixels = 16 * blocks_;
  // Skips the leading padding; the count of points leaves out the trailing one.
  const auto first = sums_.begin() + kPadding;
  record.squaredErrors.assign(first, first + static_cast<std::ptrdiff_t>(points_));
  return record;
}

}  // namespace zub
