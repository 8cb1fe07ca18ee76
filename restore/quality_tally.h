#pragma once
// One thread's share of the quality record, fed by its block runs at the same
// points as the convergence: the row-0 chromosome after the first sort and
// after each generation's, compared with the original picture under the block.
#include <array>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "restore/packed_chromosome.h"
#include "restore/quality_record.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

// The original must hold every pixel of the H x W picture's grid; checked once,
// before a restoration, so that the block runs read it without further checks.
void requireOriginalCoversGrid(const GrayImage& original, int16 H, int16 W);

// The sum over the 16 levels of (a - b)^2: at most 16 x 255^2.
inline std::int32_t squaredDistance(const std::uint8_t* a, const std::uint8_t* b) noexcept {
#if defined(__SSE2__)
  // Differences in 16-bit lanes, squared and added in pairs into 32 bits (each
  // pair at most 2 x 255^2), then the four sums folded into one.
  const __m128i zero = _mm_setzero_si128();
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const __m128i low = _mm_sub_epi16(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
  const __m128i high = _mm_sub_epi16(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
  __m128i sums = _mm_add_epi32(_mm_madd_epi16(low, low), _mm_madd_epi16(high, high));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtsi128_si32(sums);
#else
  std::int32_t sum = 0;
  for (int q = 0; q < 16; ++q) {
    const int d = int{a[q]} - int{b[q]};
    sum += d * d;
  }
  return sum;
#endif
}

class QualityTally {
 public:
  // G <= 0 runs no generation: the first sort is then the only point. The
  // original is read, not copied, and must outlive the tally.
  QualityTally(const GrayImage& original, int16 generations);

  // After the first sort of the block at (a, b), which the original covers:
  // a new block and point 0, whose row 0 is `members[index]`.
  void firstSort(int a, int b, const PackedChromosome* members, int index);
  // After generation g's sort (g from 0): point g + 1, for the same block.
  // Inline: it comes after every sort of every block.
  void generationSorted(int g, const PackedChromosome* members, int index) {
    const std::size_t at = static_cast<std::size_t>(g) + 1;
    if (at >= points_) return;
    // A member in row 0 is never replaced by a child (children take rows past
    // the half), so the same index is the same chromosome as at the last point.
    if (index != lastIndex_) {
      lastIndex_ = index;
      lastSum_ = squaredDistance(members[index].levels.data(), under_.data());
    }
    // At most 16 x 255^2 a block and 2^26 blocks: no 64-bit sum can overflow.
    sums_[kPadding + at] += lastSum_;
  }

  QualityRecord record() const;

 private:
  const GrayImage& original_;
  // The original's levels under the current block, row by row, as a
  // chromosome lays them out; read once per block.
  alignas(16) std::array<std::uint8_t, 16> under_{};
  // Row 0 at the last point of the current block, and its distance.
  int lastIndex_ = -1;
  std::int32_t lastSum_ = 0;
  // Point p at kPadding + p, with a cache line of padding on each side, as
  // the convergence's tally has it: the threads' tallies may lie side by side.
  static constexpr std::size_t kPadding = 64 / sizeof(std::int64_t);
  std::vector<std::int64_t> sums_;
  std::size_t points_;
  std::int64_t blocks_ = 0;
};

}  // namespace zub
