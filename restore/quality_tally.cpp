#include "quality_tally.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "restore/block_grid.h"
#include "restore/convergence.h"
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

std::int32_t squaredDistance(const std::uint8_t* a, const std::uint8_t* b) noexcept {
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

QualityTally::QualityTally(const GrayImage& original, int16 generations)
    : original_(original),
      sums_(static_cast<std::size_t>(std::max<int>(generations, 0)) + 1 + 2 * kPadding, 0),
      points_(static_cast<std::size_t>(std::max<int>(generations, 0)) + 1) {}

void QualityTally::firstSort(int a, int b, const PackedChromosome& best) {
  ++blocks_;
  for (int r = 0; r < 4; ++r) std::memcpy(under_.data() + 4 * r, original_.row(a + r) + b, 4);
  point(0, best);
}

void QualityTally::generationSorted(int g, const PackedChromosome& best) {
  point(static_cast<std::size_t>(g) + 1, best);
}

void QualityTally::point(std::size_t at, const PackedChromosome& best) {
  if (at >= points_) return;
  std::int64_t& sum = sums_[kPadding + at];
  sum = saturatingAdd(sum, squaredDistance(best.levels.data(), under_.data()));
}

QualityRecord QualityTally::record() const {
  QualityRecord record;
  record.pixels = 16 * blocks_;
  const auto first = sums_.begin() + kPadding;
  record.squaredErrors.assign(first, first + static_cast<std::ptrdiff_t>(points_));
  return record;
}

}  // namespace zub
