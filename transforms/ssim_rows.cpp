#include "ssim_rows.h"

#include <cmath>
#include <cstring>
#include <string>

#include "count_text.h"
#include "failure.h"
#include "quality_measures.h"

#if ZUB_HAS_AVX2_PATH
#include <immintrin.h>
#endif

namespace zub::ssim_rows {
namespace {

constexpr int kTaps = ssim::kWindow;
constexpr int kMid = ssim::kRadius;
const double kC1 = (ssim::kK1 * ssim::kL) * (ssim::kK1 * ssim::kL);
const double kC2 = (ssim::kK2 * ssim::kL) * (ssim::kK2 * ssim::kL);

// The reference's means are read here and written, by setReference, to the
// places it is given: a candidate may be measured against kept means in place.
struct Buffers {
  int columns;
  double *downX, *downXX;
  const double *meanX, *meanXX;
  double *downY, *downYY, *downXY;
};

const std::uint8_t* rowOf(const WindowRows& rows, int k) { return rows[static_cast<std::size_t>(k)]; }

// Which of the two running sums pair k goes to. The loops over k are unrolled
// so that both sums stay in registers.
constexpr int chainOf(int k) { return k % 2 == 0 ? 1 : 0; }

// ---- Portable form: one column, or one position of the map, at a time -------
//
// The weights are symmetric, so each 1-D pass weights the middle value and the
// five pairs k, 10 - k (down the window, a pair is added as integers). Down
// the window the six terms are added in order, middle first; along the row
// they go to two running sums, the middle and the pairs 1 and 3 to one, the
// pairs 0, 2 and 4 to the other, added last: two short chains of additions
// instead of one long one. (Down the window the two or three fields already
// make independent sums.) The vector form does the very same
// operations, four columns at a time.

[[gnu::always_inline]] inline void downReferenceColumn(const Buffers& b, const WindowRows& x, const double* g,
                                                       int c) {
  const int xm = rowOf(x, kMid)[c];
  double sum = g[kMid] * xm, squares = g[kMid] * (xm * xm);
#pragma GCC unroll 5
  for (int k = 0; k < kMid; ++k) {
    const int xa = rowOf(x, k)[c], xb = rowOf(x, kTaps - 1 - k)[c];
    sum += g[k] * (xa + xb);
    squares += g[k] * (xa * xa + xb * xb);
  }
  b.downX[c] = sum;
  b.downXX[c] = squares;
}

[[gnu::always_inline]] inline void downCandidateColumn(const Buffers& b, const WindowRows& x,
                                                       const WindowRows& y, const double* g, int c) {
  const int xm = rowOf(x, kMid)[c], ym = rowOf(y, kMid)[c];
  double sum = g[kMid] * ym, squares = g[kMid] * (ym * ym), products = g[kMid] * (xm * ym);
#pragma GCC unroll 5
  for (int k = 0; k < kMid; ++k) {
    const int xa = rowOf(x, k)[c], xb = rowOf(x, kTaps - 1 - k)[c];
    const int ya = rowOf(y, k)[c], yb = rowOf(y, kTaps - 1 - k)[c];
    sum += g[k] * (ya + yb);
    squares += g[k] * (ya * ya + yb * yb);
    products += g[k] * (xa * ya + xb * yb);
  }
  b.downY[c] = sum;
  b.downYY[c] = squares;
  b.downXY[c] = products;
}

// Along the row: the weighted sum of down[c .. c + 10], paired the same way.
[[gnu::always_inline]] inline double along(const double* down, const double* g, int c) {
  double s[2] = {g[kMid] * down[c + kMid], 0.0};
#pragma GCC unroll 5
  for (int k = 0; k < kMid; ++k) s[chainOf(k)] += g[k] * (down[c + k] + down[c + kTaps - 1 - k]);
  return s[0] + s[1];
}

// The SSIM of one window from its five weighted means; T is double or a
// vector of doubles, and the operations are the same written ones for both.
template <class T>
[[gnu::always_inline]] inline void ssimOf(const T& mx, const T& exx, const T& my, const T& eyy, const T& exy,
                                          T& ssim) {
  const T varX = exx - mx * mx, varY = eyy - my * my, covXY = exy - mx * my;
  const T numerator = (2.0 * mx * my + kC1) * (2.0 * covXY + kC2);
  const T denominator = (mx * mx + my * my + kC1) * (varX + varY + kC2);
  ssim = numerator / denominator;
}

[[gnu::always_inline]] inline double ssimAt(const Buffers& b, const double* g, int c) {
  double ssim;
  ssimOf(b.meanX[c], b.meanXX[c], along(b.downY, g, c), along(b.downYY, g, c), along(b.downXY, g, c), ssim);
  return ssim;
}

// The map's values along the row are added into four running sums, position
// c into lanes[c mod 4], and those are added in pairs.
double sumOfLanes(const double* lanes) { return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]); }

void setReferencePortable(const Buffers& b, const WindowRows& x, const double* g, double* meanX, double* meanXX) {
  for (int c = 0; c < b.columns; ++c) downReferenceColumn(b, x, g, c);
  for (int c = 0; c + kTaps <= b.columns; ++c) {
    meanX[c] = along(b.downX, g, c);
    meanXX[c] = along(b.downXX, g, c);
  }
}

double candidateSumPortable(const Buffers& b, const WindowRows& x, const WindowRows& y, const double* g) {
  for (int c = 0; c < b.columns; ++c) downCandidateColumn(b, x, y, g, c);
  double lanes[4] = {0, 0, 0, 0};
  for (int c = 0; c + kTaps <= b.columns; ++c) lanes[c % 4] += ssimAt(b, g, c);
  return sumOfLanes(lanes);
}

// ---- Vector form (AVX2) --------------------------------------------------------
#if ZUB_HAS_AVX2_PATH

// Four levels of a row, at c .. c + 3, in the low bytes of a vector.
ZUB_AVX2 inline __m128i fourLevels(const std::uint8_t* row, int c) {
  std::int32_t v;
  std::memcpy(&v, row + c, sizeof v);
  return _mm_cvtsi32_si128(v);
}
// Four columns of rows a and b as 16-bit pairs (a0, b0, a1, b1, ...), so that
// one multiply-add of 16-bit lanes gives a_i s_i + b_i t_i for every column i.
ZUB_AVX2 inline __m128i pairOf(const std::uint8_t* a, const std::uint8_t* b, int c) {
  return _mm_cvtepu8_epi16(_mm_unpacklo_epi8(fourLevels(a, c), fourLevels(b, c)));
}
// The middle row paired with zeros.
ZUB_AVX2 inline __m128i middleOf(const std::uint8_t* a, int c) {
  return _mm_cvtepu8_epi16(_mm_unpacklo_epi8(fourLevels(a, c), _mm_setzero_si128()));
}
// Four 32-bit sums, converted and weighted.
ZUB_AVX2 inline __m256d weighted(double weight, __m128i sums) {
  return _mm256_mul_pd(_mm256_set1_pd(weight), _mm256_cvtepi32_pd(sums));
}

// Four columns at a time: with more, the sums and the weights no longer fit
// the registers.
ZUB_AVX2 void downReferenceVector(const Buffers& b, const WindowRows& x, const double* g) {
  const __m128i ones = _mm_set1_epi16(1);
  int c = 0;
  for (; c + 4 <= b.columns; c += 4) {
    const __m128i xm = middleOf(rowOf(x, kMid), c);
    __m256d sum = weighted(g[kMid], _mm_madd_epi16(xm, ones));
    __m256d squares = weighted(g[kMid], _mm_madd_epi16(xm, xm));
#pragma GCC unroll 5
    for (int k = 0; k < kMid; ++k) {
      const __m128i xp = pairOf(rowOf(x, k), rowOf(x, kTaps - 1 - k), c);
      sum = _mm256_add_pd(sum, weighted(g[k], _mm_madd_epi16(xp, ones)));
      squares = _mm256_add_pd(squares, weighted(g[k], _mm_madd_epi16(xp, xp)));
    }
    _mm256_storeu_pd(b.downX + c, sum);
    _mm256_storeu_pd(b.downXX + c, squares);
  }
  for (; c < b.columns; ++c) downReferenceColumn(b, x, g, c);
}

ZUB_AVX2 void downCandidateVector(const Buffers& b, const WindowRows& x, const WindowRows& y,
                                                 const double* g) {
  const __m128i ones = _mm_set1_epi16(1);
  int c = 0;
  for (; c + 4 <= b.columns; c += 4) {
    const __m128i xm = middleOf(rowOf(x, kMid), c), ym = middleOf(rowOf(y, kMid), c);
    __m256d sum = weighted(g[kMid], _mm_madd_epi16(ym, ones));
    __m256d squares = weighted(g[kMid], _mm_madd_epi16(ym, ym));
    __m256d products = weighted(g[kMid], _mm_madd_epi16(xm, ym));
#pragma GCC unroll 5
    for (int k = 0; k < kMid; ++k) {
      const __m128i xp = pairOf(rowOf(x, k), rowOf(x, kTaps - 1 - k), c);
      const __m128i yp = pairOf(rowOf(y, k), rowOf(y, kTaps - 1 - k), c);
      sum = _mm256_add_pd(sum, weighted(g[k], _mm_madd_epi16(yp, ones)));
      squares = _mm256_add_pd(squares, weighted(g[k], _mm_madd_epi16(yp, yp)));
      products = _mm256_add_pd(products, weighted(g[k], _mm_madd_epi16(xp, yp)));
    }
    _mm256_storeu_pd(b.downY + c, sum);
    _mm256_storeu_pd(b.downYY + c, squares);
    _mm256_storeu_pd(b.downXY + c, products);
  }
  for (; c < b.columns; ++c) downCandidateColumn(b, x, y, g, c);
}

ZUB_AVX2 inline __m256d alongVector(const double* down, const double* g, int c) {
  __m256d s[2] = {_mm256_mul_pd(_mm256_set1_pd(g[kMid]), _mm256_loadu_pd(down + c + kMid)),
                  _mm256_setzero_pd()};
#pragma GCC unroll 5
  for (int k = 0; k < kMid; ++k)
    s[chainOf(k)] = _mm256_add_pd(
        s[chainOf(k)],
        _mm256_mul_pd(_mm256_set1_pd(g[k]), _mm256_add_pd(_mm256_loadu_pd(down + c + k),
                                                          _mm256_loadu_pd(down + c + kTaps - 1 - k))));
  return _mm256_add_pd(s[0], s[1]);
}

ZUB_AVX2 void setReferenceVector(const Buffers& b, const WindowRows& x, const double* g, double* meanX,
                                 double* meanXX) {
  downReferenceVector(b, x, g);
  const int positions = b.columns - (kTaps - 1);
  int c = 0;
  for (; c + 4 <= positions; c += 4) {
    _mm256_storeu_pd(meanX + c, alongVector(b.downX, g, c));
    _mm256_storeu_pd(meanXX + c, alongVector(b.downXX, g, c));
  }
  for (; c < positions; ++c) {
    meanX[c] = along(b.downX, g, c);
    meanXX[c] = along(b.downXX, g, c);
  }
}

ZUB_AVX2 double candidateSumVector(const Buffers& b, const WindowRows& x, const WindowRows& y,
                                                  const double* g) {
  downCandidateVector(b, x, y, g);
  const int positions = b.columns - (kTaps - 1);
  __m256d sums = _mm256_setzero_pd();
  int c = 0;
  for (; c + 4 <= positions; c += 4) {
    __m256d ssim;
    ssimOf(_mm256_loadu_pd(b.meanX + c), _mm256_loadu_pd(b.meanXX + c), alongVector(b.downY, g, c),
           alongVector(b.downYY, g, c), alongVector(b.downXY, g, c), ssim);
    sums = _mm256_add_pd(sums, ssim);
  }
  alignas(32) double lanes[4];
  _mm256_store_pd(lanes, sums);
  for (; c < positions; ++c) lanes[c % 4] += ssimAt(b, g, c);
  return sumOfLanes(lanes);
}

#endif  // ZUB_HAS_AVX2_PATH

std::array<double, 11> makeWeights() {
  std::array<double, 11> w{};
  double sum = 0;
  for (int k = 0; k < kTaps; ++k) {
    const double offset = k - kMid;
    w[static_cast<std::size_t>(k)] = std::exp(-(offset * offset) / (2.0 * ssim::kSigma * ssim::kSigma));
    sum += w[static_cast<std::size_t>(k)];
  }
  for (double& v : w) v /= sum;
  return w;
}

int requireWindowWidth(int columns) {
  if (columns < kTaps) failOutOfRange("filas de SSIM de " + countText(columns, "columna", "columnas"));
  return columns;
}

bool useVector(VectorPath path) {
  return ZUB_HAS_AVX2_PATH && path == VectorPath::Avx2 && hasVectorPath(VectorPath::Avx2);
}

}  // namespace

const std::array<double, 11>& gaussianWeights() {
  static const std::array<double, 11> weights = makeWeights();
  return weights;
}

SsimRows::SsimRows(int columns, VectorPath path)
    : columns_(requireWindowWidth(columns)),
      path_(useVector(path) ? VectorPath::Avx2 : VectorPath::Portable),
      downX_(static_cast<std::size_t>(columns)),
      downXX_(downX_.size()),
      meanX_(downX_.size() - (kTaps - 1)),
      meanXX_(meanX_.size()),
      downY_(downX_.size()),
      downYY_(downX_.size()),
      downXY_(downX_.size()) {}

void SsimRows::setReference(const WindowRows& reference) {
  const Buffers b{columns_,       downX_.data(), downXX_.data(), meanX_.data(),
                  meanXX_.data(), downY_.data(), downYY_.data(), downXY_.data()};
#if ZUB_HAS_AVX2_PATH
  if (path_ == VectorPath::Avx2)
    return setReferenceVector(b, reference, gaussianWeights().data(), meanX_.data(), meanXX_.data());
#endif
  setReferencePortable(b, reference, gaussianWeights().data(), meanX_.data(), meanXX_.data());
}

void SsimRows::saveReference(double* meanX, double* meanXX) const {
  std::memcpy(meanX, meanX_.data(), meanX_.size() * sizeof(double));
  std::memcpy(meanXX, meanXX_.data(), meanXX_.size() * sizeof(double));
}

void SsimRows::restoreReference(const double* meanX, const double* meanXX) {
  std::memcpy(meanX_.data(), meanX, meanX_.size() * sizeof(double));
  std::memcpy(meanXX_.data(), meanXX, meanXX_.size() * sizeof(double));
}

double SsimRows::candidateSum(const WindowRows& reference, const WindowRows& candidate) {
  return candidateSum(reference, candidate, meanX_.data(), meanXX_.data());
}

double SsimRows::candidateSum(const WindowRows& reference, const WindowRows& candidate, const double* meanX,
                              const double* meanXX) {
  const Buffers b{columns_, downX_.data(), downXX_.data(), meanX, meanXX, downY_.data(), downYY_.data(),
                  downXY_.data()};
#if ZUB_HAS_AVX2_PATH
  if (path_ == VectorPath::Avx2) return candidateSumVector(b, reference, candidate, gaussianWeights().data());
#endif
  return candidateSumPortable(b, reference, candidate, gaussianWeights().data());
}

}  // namespace zub::ssim_rows
