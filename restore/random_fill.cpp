#include "random_fill.h"

#include "restore/mix.h"

#if ZUB_HAS_AVX2_PATH
#include <immintrin.h>
#endif

namespace zub {
namespace {

constexpr std::uint64_t kFirstMultiplier = 0xBF58476D1CE4E5B9ull;
constexpr std::uint64_t kSecondMultiplier = 0x94D049BB133111EBull;

// u > 0.5 exactly when the top 24 bits of mix(state) exceed 2^23, that is when
// mix(state) > 0x800000FFFFFFFFFF. The last xor-shift of mix does not reach
// bits 33 and up, so it is left out.
bool drawsOne(std::uint64_t state) {
  std::uint64_t z = (state ^ (state >> 30)) * kFirstMultiplier;
  z = (z ^ (z >> 27)) * kSecondMultiplier;
  return z > 0x800000FFFFFFFFFFull;
}

}  // namespace

PackedChromosome randomFillScalar(std::uint64_t state) {
  PackedChromosome chromosome;
  for (auto& level : chromosome.levels) {
    unsigned bits = 0;
    for (int b = 0; b < 8; ++b) {
      state += kGoldenGamma;
      bits = (bits << 1) | (drawsOne(state) ? 1u : 0u);
    }
    level = static_cast<std::uint8_t>(bits);
  }
  return chromosome;
}

#if ZUB_HAS_AVX2_PATH
namespace {

ZUB_AVX2_INLINE __m256i broadcast(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
ZUB_AVX2_INLINE __m256i broadcast32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
ZUB_AVX2_INLINE __m256 asFloats(__m256i v) { return _mm256_castsi256_ps(v); }

// The 32-bit halves of k swapped, for the two cross products of z * k.
constexpr std::uint64_t halvesSwapped(std::uint64_t k) { return (k << 32) | (k >> 32); }

// Eight draws go through mix together, four 64-bit lanes in `a` and four in
// `b`. A 64-bit product z * k (AVX2 has none) is the 32 x 32-bit product of
// the low halves plus the two cross products, shifted up by 32. One 32-bit
// multiply gives both cross products of a lane, and two shuffles and an add
// sum them for both registers at once, in the lanes' order
// [a0 a1 b0 b1 | a2 a3 b2 b3] (cheaper here than the horizontal add, which
// gives the same).
struct Multiplier {
  __m256i low, swapped;
};

ZUB_AVX2_INLINE Multiplier multiplier(std::uint64_t k) {
  return Multiplier{broadcast(k & 0xFFFFFFFFu), broadcast(halvesSwapped(k))};
}

ZUB_AVX2_INLINE __m256i crossSums(__m256i a, __m256i b, const Multiplier& k) {
  const __m256 ca = asFloats(_mm256_mullo_epi32(a, k.swapped)), cb = asFloats(_mm256_mullo_epi32(b, k.swapped));
  return _mm256_add_epi32(_mm256_castps_si256(_mm256_shuffle_ps(ca, cb, _MM_SHUFFLE(2, 0, 2, 0))),
                          _mm256_castps_si256(_mm256_shuffle_ps(ca, cb, _MM_SHUFFLE(3, 1, 3, 1))));
}

// a * k and b * k, all 64 bits.
ZUB_AVX2_INLINE void multiplyBoth(__m256i& a, __m256i& b, const Multiplier& k) {
  const __m256i sums = crossSums(a, b, k);
  const __m256i zero = _mm256_setzero_si256();
  a = _mm256_add_epi64(_mm256_mul_epu32(a, k.low), _mm256_unpacklo_epi32(zero, sums));
  b = _mm256_add_epi64(_mm256_mul_epu32(b, k.low), _mm256_unpackhi_epi32(zero, sums));
}

// Only the high 32 bits of the low 64 bits of a * k and b * k, eight lanes in
// that order.
ZUB_AVX2_INLINE __m256i highHalvesOfProducts(__m256i a, __m256i b, const Multiplier& k) {
  const __m256 lows = _mm256_shuffle_ps(asFloats(_mm256_mul_epu32(a, k.low)), asFloats(_mm256_mul_epu32(b, k.low)),
                                        _MM_SHUFFLE(3, 1, 3, 1));
  return _mm256_add_epi32(_mm256_castps_si256(lows), crossSums(a, b, k));
}

ZUB_AVX2_INLINE __m256i xorShifted(__m256i z, int shift) { return _mm256_xor_si256(z, _mm256_srli_epi64(z, shift)); }

struct Multipliers {
  Multiplier first, second;
};

ZUB_AVX2_INLINE Multipliers multipliers() {
  return Multipliers{multiplier(kFirstMultiplier), multiplier(kSecondMultiplier)};
}

// The high 32 bits of mix(state) for the states in `a` and `b`, before mix's
// last xor-shift, which does not reach them.
ZUB_AVX2_INLINE __m256i mixedHighHalves(__m256i a, __m256i b, const Multipliers& k) {
  a = xorShifted(a, 30);
  b = xorShifted(b, 30);
  multiplyBoth(a, b, k.first);
  return highHalvesOfProducts(xorShifted(a, 27), xorShifted(b, 27), k.second);
}

// u > 0.5 exactly when the high 32 bits of mix exceed 0x800000FF: an unsigned
// comparison, from the signed one with both sides' top bits flipped. The
// movemask takes one bit per lane, lane 0 into bit 0.
ZUB_AVX2_INLINE unsigned onesOf(__m256i high) {
  const __m256i flipped = _mm256_xor_si256(high, broadcast32(0x80000000u));
  return static_cast<unsigned>(
      _mm256_movemask_ps(asFloats(_mm256_cmpgt_epi32(flipped, broadcast32(0x800000FFu ^ 0x80000000u)))));
}

ZUB_AVX2_INLINE __m256i statesAt(std::uint64_t state, int d0, int d1, int d2, int d3) {
  auto at = [state](int draw) { return static_cast<long long>(state + static_cast<std::uint64_t>(draw) * kGoldenGamma); };
  return _mm256_setr_epi64x(at(d0), at(d1), at(d2), at(d3));
}

// Chromosomes one after another from the draws after `state`, each written
// whole: a later 16-byte load of one put together byte by byte in memory
// would stall. A level's draw 1 goes to bit 7, so the lanes hold draws
// [8 7 4 3] and [6 5 2 1].
ZUB_AVX2 void fillChromosomes(std::uint64_t state, PackedChromosome* out, int count) {
  const Multipliers k = multipliers();
  __m256i a = statesAt(state, 8, 7, 4, 3), b = statesAt(state, 6, 5, 2, 1);
  const __m256i step = broadcast(8 * kGoldenGamma);
  auto nextLevel = [&]() ZUB_AVX2_LAMBDA {
    const unsigned level = onesOf(mixedHighHalves(a, b, k));
    a = _mm256_add_epi64(a, step);
    b = _mm256_add_epi64(b, step);
    return static_cast<std::uint64_t>(level);
  };
  for (int n = 0; n < count; ++n) {
    std::uint64_t first = 0, second = 0;
    for (int q = 0; q < 64; q += 8) first |= nextLevel() << q;
    for (int q = 0; q < 64; q += 8) second |= nextLevel() << q;
    _mm_store_si128(reinterpret_cast<__m128i*>(out[n].levels.data()),
                    _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first)));
  }
}

// The numerators: the top 24 bits of mix. With draws [1 2 5 6] and [3 4 7 8]
// in the lanes that order is the draws' own.
ZUB_AVX2 void fillNumerators(std::uint64_t state, std::uint32_t* out, int count) {
  const Multipliers k = multipliers();
  __m256i a = statesAt(state, 1, 2, 5, 6), b = statesAt(state, 3, 4, 7, 8);
  const __m256i step = broadcast(8 * kGoldenGamma);
  int n = 0;
  for (; n + 8 <= count; n += 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n), _mm256_srli_epi32(mixedHighHalves(a, b, k), 8));
    a = _mm256_add_epi64(a, step);
    b = _mm256_add_epi64(b, step);
  }
  // The last few one by one: a masked store would stall the loads that take
  // them next.
  for (std::uint64_t at = state + static_cast<std::uint64_t>(n) * kGoldenGamma; n < count; ++n) {
    at += kGoldenGamma;
    out[n] = static_cast<std::uint32_t>(mix(at) >> 40);
  }
}

}  // namespace

PackedChromosome randomFillVector(std::uint64_t state) {
  PackedChromosome chromosome;
  fillChromosomes(state, &chromosome, 1);
  return chromosome;
}

bool randomFillHasVectorForm() { return hasVectorPath(VectorPath::Avx2); }
#else
PackedChromosome randomFillVector(std::uint64_t state) { return randomFillScalar(state); }
bool randomFillHasVectorForm() { return false; }
#endif

PackedChromosome randomFill(std::uint64_t state) {
  return randomFillHasVectorForm() ? randomFillVector(state) : randomFillScalar(state);
}

void randomFillMany(std::uint64_t state, PackedChromosome* out, int count, VectorPath path) {
#if ZUB_HAS_AVX2_PATH
  if (path == VectorPath::Avx2) {
    fillChromosomes(state, out, count);
    return;
  }
#else
  (void)path;
#endif
  for (int n = 0; n < count; ++n) out[n] = randomFillScalar(state + static_cast<std::uint64_t>(128 * n) * kGoldenGamma);
}

void numeratorsAfter(std::uint64_t state, std::uint32_t* out, int count, VectorPath path) {
#if ZUB_HAS_AVX2_PATH
  if (path == VectorPath::Avx2) return fillNumerators(state, out, count);
#else
  (void)path;
#endif
  for (int n = 0; n < count; ++n) {
    state += kGoldenGamma;
    out[n] = static_cast<std::uint32_t>(mix(state) >> 40);
  }
}

}  // namespace zub
