#pragma once
// One thread's share of the quality record, fed by its block runs at the same
// points as the convergence: the row-0 chromosome after the first sort and
// after each generation's, compared with the original picture under the block.
#include <array>
#include <cstdint>
#include <vector>

#include "restore/packed_chromosome.h"
#include "restore/quality_record.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

// The original must hold every pixel of the H x W picture's grid; checked once,
// before a restoration, so that the block runs read it without further checks.
void requireOriginalCoversGrid(const GrayImage& original, int16 H, int16 W);

class QualityTally {
 public:
  // G <= 0 runs no generation: the first sort is then the only point. The
  // original is read, not copied, and must outlive the tally.
  QualityTally(const GrayImage& original, int16 generations);

  // After the first sort of the block at (a, b), which the original covers:
  // a new block and point 0.
  void firstSort(int a, int b, const PackedChromosome& best);
  // After generation g's sort (g from 0): point g + 1, for the same block.
  void generationSorted(int g, const PackedChromosome& best);

  QualityRecord record() const;

 private:
  void point(std::size_t at, const PackedChromosome& best);

  const GrayImage& original_;
  // The original's levels under the current block, row by row, as a
  // chromosome lays them out; read once per block.
  alignas(16) std::array<std::uint8_t, 16> under_{};
  // Point p at kPadding + p, with a cache line of padding on each side, as
  // the convergence's tally has it: the threads' tallies may lie side by side.
  static constexpr std::size_t kPadding = 64 / sizeof(std::int64_t);
  std::vector<std::int64_t> sums_;
  std::size_t points_;
  std::int64_t blocks_ = 0;
};

// The sum over the 16 levels of (a - b)^2: at most 16 x 255^2.
std::int32_t squaredDistance(const std::uint8_t* a, const std::uint8_t* b) noexcept;

}  // namespace zub
