/*
 * Scores how rough a 4 x 4 block is within its surroundings; lower is smoother. surroundOf gathers
 * the ring of neighbours once per block, and the scores of all its candidates reuse it. For each
 * candidate, second differences in four directions give 64 magnitudes, which index a table of
 * penalties built by the constructor; their sum times the weight, rounded, is the fitness. The
 * scalar and vector routines must agree on the layout, magnitudes[direction][pixel], and on the
 * rounding, since either may feed the same table.
 */
#include "fitness_kernel.h"

#include <cmath>
#include <cstdlib>

#include "restore/fitness_kernel_avx2.h"
#include "restore/funcion_h.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zub {
namespace {

// Which fill a shifted neighbour vector takes: the side it enters from, the
// row of the neighbour relative to the pixel (-1, 0, +1) and which pair of
// block rows the vector holds (0: rows 0-1, 1: rows 2-3).
constexpr int fillIndex(int side, int rowShift, int pair) {
  // The indices run from 0 (left, row above, rows 0-1) to 11: right, row below, rows 2-3 gives 6 +
  // 4 + 1.
  return side * 6 + (rowShift + 1) * 2 + pair;
}
constexpr int kFromLeft = 0;
constexpr int kFromRight = 1;

std::int16_t referenceOrZero(const GrayImage& reference, int i, int j, int H, int W) {
  // A neighbour outside the picture counts as level 0, so blocks on the border are scored against
  // black.
  if (i < 0 || i >= H || j < 0 || j >= W) return 0;
  return reference.at(i, j);
}

// Halving rounded half to even on integers: an odd sum goes to the even one of
// its two neighbours (65 -> 32, 75 -> 38, -35 -> -18).
constexpr int halveTiesToEven(int sum) { return (sum + ((sum >> 1) & 1)) >> 1; }

}  // namespace

BlockSurround surroundOf(const GrayImage& reference, int a, int b, int H, int W) {
  BlockSurround around;
  // The reference's own size is tested besides H and W, because the row pointers below are read
  // without a check.
  if (a >= 1 && b >= 1 && a + 4 < H && b + 4 < W && reference.contains(a - 1, b - 1) &&
      reference.contains(a + 4, b + 4)) {
    // Most blocks: every neighbour inside, read straight from the rows.
    for (int r = 0; r < 6; ++r) {
      // The pointer starts one column left of the block: row[0] is column b - 1, row[1] to row[4]
      // lie above, in or below the block, and row[5] is column b + 4.
      const std::uint8_t* row = reference.row(a - 1 + r) + b - 1;
      around.left[static_cast<std::size_t>(r)] = row[0];
      around.right[static_cast<std::size_t>(r)] = row[5];
      if (r == 0 || r == 5) {
        auto& edge = r == 0 ? around.above : around.below;
        for (int c = 0; c < 4; ++c) edge[static_cast<std::size_t>(c)] = row[1 + c];
      }
    }
  } else {
    for (int c = 0; c < 4; ++c) {
      around.above[c] = referenceOrZero(reference, a - 1, b + c, H, W);
      around.below[c] = referenceOrZero(reference, a + 4, b + c, H, W);
    }
    for (int r = 0; r < 6; ++r) {
      around.left[r] = referenceOrZero(reference, a - 1 + r, b - 1, H, W);
      around.right[r] = referenceOrZero(reference, a - 1 + r, b + 4, H, W);
    }
  }
  for (int c = 0; c < 4; ++c) {
    around.aboveLanes.v[c] = around.above[c];
    around.belowLanes.v[c] = around.below[c];
  }
  // Only the lanes that open at the block's sides are set: 0 and 4 from the left, 3 and 7 from the
  // right. left and right start at row a - 1, hence the 1 in the index: for rows 2-3 and their
  // neighbours below, first is 4, which takes picture rows a + 3 and a + 4.
  for (int pair = 0; pair < 2; ++pair) {
    for (int rowShift = -1; rowShift <= 1; ++rowShift) {
      // Column values for the vector's two block rows 2*pair and 2*pair + 1.
      const int first = 1 + rowShift + 2 * pair;
      BlockSurround::Lanes& fromLeft = around.fills[fillIndex(kFromLeft, rowShift, pair)];
      fromLeft.v[0] = around.left[first];
      fromLeft.v[4] = around.left[first + 1];
      BlockSurround::Lanes& fromRight = around.fills[fillIndex(kFromRight, rowShift, pair)];
      fromRight.v[3] = around.right[first];
      fromRight.v[7] = around.right[first + 1];
    }
  }
  return around;
}

void secondDifferenceMagnitudesScalar(const BlockSurround& around, const std::uint8_t* levels,
                                      Magnitudes& magnitudes) {
  int frame[6][6];
  for (int c = 0; c < 4; ++c) {
    frame[0][c + 1] = around.above[c];
    frame[5][c + 1] = around.below[c];
  }
  // These columns also bring the four corners of the ring, which the diagonals of the corner
  // pixels read.
  for (int r = 0; r < 6; ++r) {
    frame[r][0] = around.left[r];
    frame[r][5] = around.right[r];
  }
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) frame[r + 1][s + 1] = levels[4 * r + s];
  for (int r = 1; r <= 4; ++r) {
    for (int s = 1; s <= 4; ++s) {
      // A pixel of 100 between 90 and 120 gives 90 + 120 - 200 = 10. On a diagonal with 90 and 115
      // the difference 5 is halved to 2. Unhalved magnitudes reach 510, diagonal ones 255.
      const int twice = 2 * frame[r][s];
      const int p = 4 * (r - 1) + (s - 1);
      auto store = [&](int k, int d) { magnitudes[k][p] = static_cast<std::uint16_t>(std::abs(d)); };
      store(0, frame[r][s - 1] + frame[r][s + 1] - twice);
      store(1, frame[r - 1][s] + frame[r + 1][s] - twice);
      store(2, halveTiesToEven(frame[r - 1][s - 1] + frame[r + 1][s + 1] - twice));
      store(3, halveTiesToEven(frame[r - 1][s + 1] + frame[r + 1][s - 1] - twice));
    }
  }
}

#if defined(__SSE2__)
namespace {

__m128i lanes(const BlockSurround::Lanes& l) {
  // An aligned load: it faults unless Lanes lies on a 16-byte boundary.
  return _mm_load_si128(reinterpret_cast<const __m128i*>(l.v));
}

// Each 4-lane block row moves one column right (lane s takes lane s - 1); the
// lane that opens at column 0 takes the fill.
__m128i fromLeft(__m128i v, __m128i fill) {
  // The shift runs across all eight lanes, so the last pixel of the first row would spill into
  // lane 4, the start of the second. The mask clears lanes 0 and 4 before the fill goes in, and
  // the fill must be zero in the other lanes.
  const __m128i keep = _mm_set_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  return _mm_or_si128(_mm_and_si128(_mm_slli_si128(v, 2), keep), fill);
}
__m128i fromRight(__m128i v, __m128i fill) {
  // The mirror case: lanes 3 and 7 are cleared, as lane 3 would otherwise receive the first pixel
  // of the next row.
  const __m128i keep = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  return _mm_or_si128(_mm_and_si128(_mm_srli_si128(v, 2), keep), fill);
}

__m128i halveTiesToEven(__m128i sum) {
  // The arithmetic shift keeps the sign, so negative differences round as in the scalar version.
  const __m128i oddHalf = _mm_and_si128(_mm_srai_epi16(sum, 1), _mm_set1_epi16(1));
  return _mm_srai_epi16(_mm_add_epi16(sum, oddHalf), 1);
}

// Differences stay within -510 to 510, so negating one cannot overflow 16 bits.
__m128i magnitude(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

void store(Magnitudes& magnitudes, int k, int pair, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(magnitudes[k].data() + 8 * pair), magnitude(v));
}

// The four directions for two block rows: centre, the rows above and below them.
void pairOfRows(const BlockSurround& around, int pair, __m128i centre, __m128i up, __m128i down,
                Magnitudes& magnitudes) {
  auto fill = [&](int side, int rowShift) {
    return lanes(around.fills[fillIndex(side, rowShift, pair)]);
  };
  const __m128i twice = _mm_add_epi16(centre, centre);
  const __m128i row = _mm_add_epi16(fromLeft(centre, fill(kFromLeft, 0)),
                                    fromRight(centre, fill(kFromRight, 0)));
  const __m128i column = _mm_add_epi16(up, down);
  // The upper-left neighbour is the row above moved right, and the lower-right one is the row
  // below moved left. Each fill takes the row shift of the vector it completes, not that of the
  // centre.
  const __m128i mainDiagonal =
      _mm_add_epi16(fromLeft(up, fill(kFromLeft, -1)), fromRight(down, fill(kFromRight, +1)));
  const __m128i antiDiagonal =
      _mm_add_epi16(fromRight(up, fill(kFromRight, -1)), fromLeft(down, fill(kFromLeft, +1)));
  store(magnitudes, 0, pair, _mm_sub_epi16(row, twice));
  store(magnitudes, 1, pair, _mm_sub_epi16(column, twice));
  store(magnitudes, 2, pair, halveTiesToEven(_mm_sub_epi16(mainDiagonal, twice)));
  store(magnitudes, 3, pair, halveTiesToEven(_mm_sub_epi16(antiDiagonal, twice)));
}

__m128i highThenLow(__m128i high, __m128i low) {
  // The upper half of the first argument becomes the lower half of the result, followed by the
  // lower half of the second: rows 0-1 and 2-3 give rows 1-2.
  return _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(high), _mm_castsi128_pd(low), 1));
}

}  // namespace

void secondDifferenceMagnitudes(const BlockSurround& around, const std::uint8_t* levels,
                                Magnitudes& magnitudes) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels));
  const __m128i rows01 = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
  const __m128i rows23 = _mm_unpackhi_epi8(bytes, _mm_setzero_si128());
  // This one vector serves twice: as the rows below rows 0-1 and as the rows above rows 2-3.
  const __m128i rows12 = highThenLow(rows01, rows23);
  const __m128i above01 = _mm_unpacklo_epi64(lanes(around.aboveLanes), rows01);
  const __m128i below23 = highThenLow(rows23, lanes(around.belowLanes));
  pairOfRows(around, 0, rows01, above01, rows12, magnitudes);
  pairOfRows(around, 1, rows23, rows12, below23, magnitudes);
}
#else
void secondDifferenceMagnitudes(const BlockSurround& around, const std::uint8_t* levels,
                                Magnitudes& magnitudes) {
  secondDifferenceMagnitudesScalar(around, levels, magnitudes);
}
#endif

// An instruction path this machine lacks falls back to the portable one, so path_ can be trusted
// later without another test.
SmoothnessKernel::SmoothnessKernel(float T, float Ws, VectorPath path)
    : threshold_(T), weight_(Ws), path_(hasVectorPath(path) ? path : VectorPath::Portable) {
  float largest = 0.0f;
  wholeSums_ = true;
  for (int t = 0; t <= kLargestMagnitude; ++t) {
    huber_[static_cast<std::size_t>(t)] = funcionH(static_cast<int16>(t), T);
    largest = std::fmax(largest, std::fabs(huber_[static_cast<std::size_t>(t)]));
    // True only while every entry matches 0, 1, 3, 5, 7 and so on exactly. The sixteen-wide
    // routine is not given the table, so it may stand in for it only then.
    wholeSums_ = wholeSums_ && huber_[static_cast<std::size_t>(t)] == static_cast<float>(t <= 1 ? t : 2 * t - 1);
  }
  // The vector conversion has no overflow check of its own; with a wide margin
  // for the roundings of the sum, rule the overflow out once here.
  const double bound = 64.0 * static_cast<double>(largest) * std::fabs(static_cast<double>(Ws));
  // The 64 terms are 16 pixels by 4 directions, and the limit is 2^30, half the 32-bit range.
  // Written as a negated comparison, the test also fails for a NaN bound, such as a NaN weight
  // produces.
  if (!(bound < 1073741824.0)) failOverflow("desbordamiento: umbral y Ws dan aptitudes fuera de 32 bits");
}

std::int32_t SmoothnessKernel::fitness(const BlockSurround& around,
                                       const std::uint8_t* levels) const {
  Magnitudes magnitudes;
  secondDifferenceMagnitudes(around, levels, magnitudes);
  float sum = 0.0f;
  // Each float addition rounds, so the order matters: pixel by pixel, four directions each.
  // fitness4 adds in the same order to reach the same sums.
  for (int p = 0; p < 16; ++p)
    for (int k = 0; k < 4; ++k) sum = sum + huber_[magnitudes[k][p]];
  return toFitness(sum * weight_);
}

#if defined(__SSE2__)
void SmoothnessKernel::fitness4(const BlockSurround& around, const std::uint8_t* const levels[4],
                                std::int32_t out[4]) const {
  Magnitudes m[4];
  for (int q = 0; q < 4; ++q) secondDifferenceMagnitudes(around, levels[q], m[q]);
  __m128 sum = _mm_setzero_ps();
  // One lane per candidate. _mm_set_ps takes its highest lane first, so candidate 0 goes last to
  // end up in out[0].
  for (int p = 0; p < 16; ++p)
    for (int k = 0; k < 4; ++k)
      sum = _mm_add_ps(sum, _mm_set_ps(huber_[m[3][k][p]], huber_[m[2][k][p]],
                                       huber_[m[1][k][p]], huber_[m[0][k][p]]));
  // Single-precision product, then rounding half to even (the default mode).
  const __m128i whole = _mm_cvtps_epi32(_mm_mul_ps(sum, _mm_set1_ps(weight_)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), whole);
}
#else
void SmoothnessKernel::fitness4(const BlockSurround& around, const std::uint8_t* const levels[4],
                                std::int32_t out[4]) const {
  for (int q = 0; q < 4; ++q) out[q] = fitness(around, levels[q]);
}
#endif

void SmoothnessKernel::fitnessMany(const BlockSurround& around, const std::uint8_t* levels, int count,
                                   std::int32_t* out) const {
  int n = 0;
#if ZUB_HAS_AVX2_PATH
  if (path_ == VectorPath::Avx2 && wholeSums_) {
    // A short last batch passes its real count: 20 candidates go as 16 and then 4.
    for (; n < count; n += 16)
      avx2::wholeFitnessOfSixteen(around, levels + 16 * n, count - n < 16 ? count - n : 16, weight_, out + n);
    return;
  }
#endif
  for (; n + 4 <= count; n += 4) {
    const std::uint8_t* const four[4] = {levels + 16 * n, levels + 16 * (n + 1), levels + 16 * (n + 2),
                                         levels + 16 * (n + 3)};
    fitness4(around, four, out + n);
  }
  // Leaving here also covers a count of zero, for which the padding below would read before the
  // first candidate.
  if (n == count) return;
  // The last one to three share a batch too, padded with the last of them: a
  // batch costs little more than one score alone.
  const std::uint8_t* four[4];
  // With 14 candidates, n is 12 here and the batch holds 12, 13, 13, 13. The scores go through a
  // local array, so out needs room for no more than count values.
  for (int q = 0; q < 4; ++q) four[q] = levels + 16 * (n + q < count ? n + q : count - 1);
  std::int32_t padded[4];
  fitness4(around, four, padded);
  for (int q = 0; n + q < count; ++q) out[n + q] = padded[q];
}

}  // namespace zub
