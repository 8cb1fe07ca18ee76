#pragma once
// The fitness fused into one pass over a block's 16 levels and the reference
// values around it, with no allocation and no branch on the data. Every score
// is bit-identical to FitnesTotal: the second differences are the same integers,
// the Huber values come from a table that funcionH itself filled, and the 64
// values are added one by one in the order r, s, k in single precision.
#include <array>
#include <cstdint>

#include "transforms/gray_image.h"

namespace zub {

// The reference values around the block at (a, b), 0 where the picture ends
// (a neighbour outside the picture adds nothing, exactly as a 0 would).
// column[0] is row a - 1, column[5] row a + 4.
struct BlockSurround {
  std::array<std::int16_t, 4> above{}, below{};
  std::array<std::int16_t, 6> left{}, right{};

  // The same values as the vector kernel takes them: whole rows for the
  // rows above and below, and for each shifted neighbour vector the value that
  // enters at its open end (lanes 0 and 4, or 3 and 7, one lane per block row).
  struct alignas(16) Lanes {
    std::int16_t v[8];
  };
  Lanes aboveLanes{}, belowLanes{};
  Lanes fills[12]{};
};

// Reads the 20 neighbours of the block at (a, b) of a reference of H x W. The
// block itself must lie inside the picture; the reads are checked.
BlockSurround surroundOf(const GrayImage& reference, int a, int b, int H, int W);

// |D| for the 16 pixels (row by row) of each direction k: magnitudes[k][4r + s].
using Magnitudes = std::array<std::array<std::uint16_t, 16>, 4>;
void secondDifferenceMagnitudes(const BlockSurround& around, const std::uint8_t* levels,
                                Magnitudes& magnitudes);
// The portable form, which the vector form must match.
void secondDifferenceMagnitudesScalar(const BlockSurround& around, const std::uint8_t* levels,
                                      Magnitudes& magnitudes);

class SmoothnessKernel {
 public:
  // Fails with an overflow when T and Ws allow a fitness beyond 32 bits.
  SmoothnessKernel(float T, float Ws);

  float threshold() const noexcept { return threshold_; }
  float weight() const noexcept { return weight_; }

  // levels: the block's 16 gray levels row by row.
  std::int32_t fitness(const BlockSurround& around, const std::uint8_t* levels) const;

  // Four blocks at the same position scored side by side: the four sums are
  // still each a single chain of 64 additions, one per lane.
  void fitness4(const BlockSurround& around, const std::uint8_t* const levels[4],
                std::int32_t out[4]) const;

 private:
  static constexpr int kLargestMagnitude = 510;
  alignas(16) std::array<float, kLargestMagnitude + 1> huber_{};
  float threshold_;
  float weight_;
};

}  // namespace zub
