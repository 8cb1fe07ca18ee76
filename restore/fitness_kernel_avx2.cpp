#include "fitness_kernel_avx2.h"

#include "cpu/cpu_features.h"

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

// The T = 1 Huber value of a second difference, H(t) = t for t <= 1 and
// 2t - 1 beyond, that is 2t less 1 short of 0: t + (t - 1 short of 0). A
// diagonal one is halved first, ties to even, which is symmetric about 0 and
// so can follow the magnitude: u = (t + ((t >> 1) & 1)) >> 1, and then
// H(u) = 2u less 1 short of 0, where 2u is that sum with its last bit cleared.
ZUB_AVX2_INLINE __m256i magnitude(__m256i sum, __m256i twice) {
  return _mm256_abs_epi16(_mm256_sub_epi16(sum, twice));
}
ZUB_AVX2_INLINE __m256i straightHuber(__m256i sum, __m256i twice) {
  const __m256i t = magnitude(sum, twice);
  return _mm256_add_epi16(t, _mm256_subs_epu16(t, _mm256_set1_epi16(1)));
}
ZUB_AVX2_INLINE __m256i diagonalHuber(__m256i sum, __m256i twice) {
  const __m256i t = magnitude(sum, twice);
  const __m256i one = _mm256_set1_epi16(1);
  const __m256i roundedUp = _mm256_add_epi16(t, _mm256_and_si256(_mm256_srli_epi16(t, 1), one));
  return _mm256_subs_epu16(_mm256_andnot_si256(one, roundedUp), one);
}

// A block's sum of the 64 values, at most 64 x 1019: it stays within 16 bits,
// and as a whole number below 2^24 single precision holds it exactly.
ZUB_AVX2_INLINE void scoresOf(__m256i sums, float weight, __m256i& low, __m256i& high) {
  const __m256 w = _mm256_set1_ps(weight);
  low = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(sums))), w));
  high = _mm256_cvtps_epi32(
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(sums, 1))), w));
}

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
  __m256i sums = _mm256_setzero_si256();
  for (int i = 1; i <= 4; ++i) {
#pragma GCC unroll 2
    for (int j = 1; j <= 4; ++j) {
      const __m256i twice = _mm256_add_epi16(f.cell[i][j], f.cell[i][j]);
      const __m256i row = straightHuber(_mm256_add_epi16(f.cell[i][j - 1], f.cell[i][j + 1]), twice);
      const __m256i column = straightHuber(_mm256_add_epi16(f.cell[i - 1][j], f.cell[i + 1][j]), twice);
      const __m256i main = diagonalHuber(_mm256_add_epi16(f.cell[i - 1][j - 1], f.cell[i + 1][j + 1]), twice);
      const __m256i anti = diagonalHuber(_mm256_add_epi16(f.cell[i - 1][j + 1], f.cell[i + 1][j - 1]), twice);
      sums = _mm256_add_epi16(sums, _mm256_add_epi16(_mm256_add_epi16(row, column), _mm256_add_epi16(main, anti)));
    }
  }
  __m256i low, high;
  scoresOf(sums, weight, low, high);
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
