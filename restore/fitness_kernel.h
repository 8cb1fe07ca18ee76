#pragma once
// The fitness fused into one pass over a block's 16 levels and the reference
// values around it, with no allocation and no branch on the data. Every score
// is bit-identical to FitnesTotal: the second differences are the same integers,
// the Huber values come from a table that funcionH itself filled, and the 64
// values are added one by one in the order r, s, k in single precision. With
// T = 1 every Huber value is a whole number and every sum stays below 2^24, so
// the AVX2 path adds them in whole numbers, 16 blocks at a time, in any order.
#include <array>
#include <cstdint>

#include "cpu/cpu_features.h"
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
  // Fails with an overflow when T and Ws allow a fitness beyond 32 bits. A
  // path the processor does not run is taken as the portable one.
  SmoothnessKernel(float T, float Ws, VectorPath path = bestVectorPath());

  float threshold() const noexcept { return threshold_; }
  float weight() const noexcept { return weight_; }
  VectorPath path() const noexcept { return path_; }
  // Every Huber value is that of T = 1, a whole number: sums are then exact
  // in any order.
  bool wholeSums() const noexcept { return wholeSums_; }

  // levels: the block's 16 gray levels row by row.
  std::int32_t fitness(const BlockSurround& around, const std::uint8_t* levels) const;

  // Four blocks at the same position scored side by side: the four sums are
  // still each a single chain of 64 additions, one per lane.
  void fitness4(const BlockSurround& around, const std::uint8_t* const levels[4],
                std::int32_t out[4]) const;

  // `count` blocks at the same position, their levels back to back (16 bytes
  // each), scored as many at a time as the path takes.
  void fitnessMany(const BlockSurround& around, const std::uint8_t* levels, int count,
                   std::int32_t* out) const;

 private:
  static constexpr int kLargestMagnitude = 510;
  alignas(16) std::array<float, kLargestMagnitude + 1> huber_{};
  float threshold_;
  float weight_;
  VectorPath path_;
  bool wholeSums_ = false;
};

}  // namespace zub
