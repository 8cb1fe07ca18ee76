#include "fitness_kernel_avx2.h"

#include "restore/vector_path.h"

#if ZUB_HAS_AVX2_PATH
#include <immintrin.h>

namespace zub::avx2 {
namespace {

// The 6 x 6 frame around the block for 16 blocks: the block's own pixels in
// cells 1..4, one vector of 16 lanes each, and the reference around it, the
// same in every lane (the corners belong to the left and right columns).
struct Frame {
  __m256i cell[6][6];
};

// |D| of a second difference along a row or column, and of a diagonal one
// after its halving. Halving ties to even is symmetric about 0, so it can
// follow the magnitude: (t + ((t >> 1) & 1)) >> 1.
ZUB_AVX2_INLINE __m256i straight(__m256i sum, __m256i twice) {
  return _mm256_abs_epi16(_mm256_sub_epi16(sum, twice));
}
ZUB_AVX2_INLINE __m256i diagonal(__m256i sum, __m256i twice) {
  const __m256i t = straight(sum, twice);
  const __m256i oddHalf = _mm256_and_si256(_mm256_srli_epi16(t, 1), _mm256_set1_epi16(1));
  return _mm256_srli_epi16(_mm256_add_epi16(t, oddHalf), 1);
}

// The T = 1 sums: H(t) = 2t - [t > 0], so a block's sum is twice the sum of
// its magnitudes less the number of those that are not 0. Both stay within 16
// bits per lane (at most 64 x 510 and 64).
struct WholeSums {
  __m256i magnitudes;
  __m256i minusZeros;

  ZUB_AVX2_INLINE void add(__m256i t) {
    magnitudes = _mm256_add_epi16(magnitudes, t);
    minusZeros = _mm256_add_epi16(minusZeros, _mm256_cmpeq_epi16(t, _mm256_setzero_si256()));
  }
  // 2 sum - (64 - zeros), below 2^16, so the 16-bit wrap-around is harmless.
  ZUB_AVX2_INLINE void finish(float weight, __m256i& low, __m256i& high) const {
    const __m256i sums = _mm256_sub_epi16(
        _mm256_sub_epi16(_mm256_add_epi16(magnitudes, magnitudes), _mm256_set1_epi16(64)), minusZeros);
    const __m256 w = _mm256_set1_ps(weight);
    low = _mm256_cvtps_epi32(_mm256_mul_ps(
        _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(sums))), w));
    high = _mm256_cvtps_epi32(_mm256_mul_ps(
        _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(sums, 1))), w));
  }
};

// Sixteen blocks of 16 bytes to one vector per pixel, block n in lane n:
// three rounds of interleaving on rows that hold blocks n and n + 8, then a
// widening that takes two pixels from each result.
// Blocks n and n + 8, where a block past `count` repeats the last one (its
// score is dropped).
ZUB_AVX2_INLINE __m256i blocksAndEightOn(const std::uint8_t* levels, int count, int n) {
  const int second = n + 8 < count ? n + 8 : count - 1;
  const int first = n < count ? n : count - 1;
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + 16 * first))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + 16 * second)), 1);
}

ZUB_AVX2_INLINE void transpose(const std::uint8_t* levels, int count, Frame& f) {
  // a[n], a[n + 1]: levels 0-7 and 8-15 of blocks n and n + 1, interleaved.
  __m256i a[8], b[8];
#pragma GCC unroll 8
  for (int n = 0; n < 8; n += 2) {
    const __m256i x = blocksAndEightOn(levels, count, n), y = blocksAndEightOn(levels, count, n + 1);
    a[n] = _mm256_unpacklo_epi8(x, y);
    a[n + 1] = _mm256_unpackhi_epi8(x, y);
  }
  // b[4h + m]: levels 4m..4m + 3 of blocks 4h..4h + 3.
#pragma GCC unroll 8
  for (int half = 0; half < 2; ++half) {
    const int from = 4 * half;
    b[from + 0] = _mm256_unpacklo_epi16(a[from + 0], a[from + 2]);
    b[from + 1] = _mm256_unpackhi_epi16(a[from + 0], a[from + 2]);
    b[from + 2] = _mm256_unpacklo_epi16(a[from + 1], a[from + 3]);
    b[from + 3] = _mm256_unpackhi_epi16(a[from + 1], a[from + 3]);
  }
  const __m256i zero = _mm256_setzero_si256();
#pragma GCC unroll 8
  for (int m = 0; m < 4; ++m) {
    const __m256i even = _mm256_unpacklo_epi32(b[m], b[m + 4]);  // pixels 4m, 4m + 1
    const __m256i odd = _mm256_unpackhi_epi32(b[m], b[m + 4]);   // pixels 4m + 2, 4m + 3
    // Pixels 4m..4m + 3 are row m of the block.
    f.cell[m + 1][1] = _mm256_unpacklo_epi8(even, zero);
    f.cell[m + 1][2] = _mm256_unpackhi_epi8(even, zero);
    f.cell[m + 1][3] = _mm256_unpacklo_epi8(odd, zero);
    f.cell[m + 1][4] = _mm256_unpackhi_epi8(odd, zero);
  }
}

}  // namespace

ZUB_AVX2 void wholeFitnessOfSixteen(const BlockSurround& around, const std::uint8_t* levels, int count,
                                    float weight, std::int32_t* out) {
  alignas(32) Frame f;
  transpose(levels, count, f);
  for (int c = 0; c < 4; ++c) {
    f.cell[0][c + 1] = _mm256_set1_epi16(around.above[static_cast<std::size_t>(c)]);
    f.cell[5][c + 1] = _mm256_set1_epi16(around.below[static_cast<std::size_t>(c)]);
  }
  for (int r = 0; r < 6; ++r) {
    f.cell[r][0] = _mm256_set1_epi16(around.left[static_cast<std::size_t>(r)]);
    f.cell[r][5] = _mm256_set1_epi16(around.right[static_cast<std::size_t>(r)]);
  }
  // A loop, not straight-line code: the body stays small enough to be
  // decoded once and reused, block after block.
  WholeSums sums{_mm256_setzero_si256(), _mm256_setzero_si256()};
  for (int i = 1; i <= 4; ++i) {
#pragma GCC unroll 4
    for (int j = 1; j <= 4; ++j) {
      const __m256i twice = _mm256_add_epi16(f.cell[i][j], f.cell[i][j]);
      sums.add(straight(_mm256_add_epi16(f.cell[i][j - 1], f.cell[i][j + 1]), twice));
      sums.add(straight(_mm256_add_epi16(f.cell[i - 1][j], f.cell[i + 1][j]), twice));
      sums.add(diagonal(_mm256_add_epi16(f.cell[i - 1][j - 1], f.cell[i + 1][j + 1]), twice));
      sums.add(diagonal(_mm256_add_epi16(f.cell[i - 1][j + 1], f.cell[i + 1][j - 1]), twice));
    }
  }
  __m256i low, high;
  sums.finish(weight, low, high);
  if (count == 16) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), high);
    return;
  }
  // Copied one by one: a masked store would stall the loads that read them next.
  alignas(32) std::int32_t scores[16];
  _mm256_store_si256(reinterpret_cast<__m256i*>(scores), low);
  _mm256_store_si256(reinterpret_cast<__m256i*>(scores + 8), high);
  for (int n = 0; n < count; ++n) out[n] = scores[n];
}

}  // namespace zub::avx2
#endif
