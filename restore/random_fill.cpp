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

// The 32-bit halves of k swapped, for the two cross products of z * k.
constexpr std::uint64_t halvesSwapped(std::uint64_t k) { return (k << 32) | (k >> 32); }

// The low 64 bits of z * k in each lane. The two cross products need only
// their low 32 bits, which one 32-bit multiply gives for both.
ZUB_AVX2_INLINE __m256i multiplyLow(__m256i z, __m256i kLow, __m256i kSwapped, __m256i highHalves) {
  const __m256i low = _mm256_mul_epu32(z, kLow);
  const __m256i cross = _mm256_mullo_epi32(z, kSwapped);
  const __m256i crossSum = _mm256_add_epi32(cross, _mm256_slli_epi64(cross, 32));
  return _mm256_add_epi32(low, _mm256_and_si256(crossSum, highHalves));
}

// The high 32 bits of the low 64 bits of z * k, in the high half of each lane
// (the low half is left with rubbish).
ZUB_AVX2_INLINE __m256i multiplyHigh32(__m256i z, __m256i kLow, __m256i kSwapped) {
  const __m256i low = _mm256_mul_epu32(z, kLow);
  const __m256i cross = _mm256_mullo_epi32(z, kSwapped);
  return _mm256_add_epi32(_mm256_add_epi32(low, cross), _mm256_slli_epi64(cross, 32));
}

struct Multipliers {
  __m256i firstLow, firstSwapped, secondLow, secondSwapped, highHalves, top, limit;
};

ZUB_AVX2_INLINE Multipliers multipliers() {
  return Multipliers{broadcast(kFirstMultiplier & 0xFFFFFFFFu), broadcast(halvesSwapped(kFirstMultiplier)),
                     broadcast(kSecondMultiplier & 0xFFFFFFFFu), broadcast(halvesSwapped(kSecondMultiplier)),
                     broadcast(0xFFFFFFFF00000000ull),
                     broadcast(0x8000000000000000ull), broadcast(0x800000FFFFFFFFFFull ^ 0x8000000000000000ull)};
}

// All 64 bits of a lane set when the draw at that lane's state gives "1". Only
// the high half of the second product decides, so the rubbish in the low half
// cannot tip the comparison (the limit's low half is all ones).
ZUB_AVX2_INLINE __m256i onesOf(__m256i state, const Multipliers& k) {
  __m256i z = _mm256_xor_si256(state, _mm256_srli_epi64(state, 30));
  z = multiplyLow(z, k.firstLow, k.firstSwapped, k.highHalves);
  z = _mm256_xor_si256(z, _mm256_srli_epi64(z, 27));
  z = multiplyHigh32(z, k.secondLow, k.secondSwapped);
  // An unsigned comparison from the signed one: both sides with the top bit flipped.
  return _mm256_cmpgt_epi64(_mm256_xor_si256(z, k.top), k.limit);
}

// The level whose draws 1, 3, 5, 7 have the states in lanes 3..0 of `odd`
// (draws 2, 4, 6, 8 one step on): taking the odd 32-bit halves from the one
// and the even from the other puts draw 1 in bit 7 of the mask and draw 8 in
// bit 0.
ZUB_AVX2_INLINE unsigned levelAt(__m256i odd, __m256i one, const Multipliers& k) {
  const __m256i bits = _mm256_blend_epi32(onesOf(odd, k), onesOf(_mm256_add_epi64(odd, one), k), 0x55);
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(bits)));
}

// Chromosomes one after another from the draws after `state`, each written
// whole: a later 16-byte load of one put together byte by byte in memory
// would stall.
ZUB_AVX2 void fillChromosomes(std::uint64_t state, PackedChromosome* out, int count) {
  const Multipliers k = multipliers();
  const std::uint64_t g = kGoldenGamma;
  __m256i odd = _mm256_set_epi64x(static_cast<long long>(state + g), static_cast<long long>(state + 3 * g),
                                  static_cast<long long>(state + 5 * g), static_cast<long long>(state + 7 * g));
  const __m256i step = broadcast(8 * g);
  const __m256i one = broadcast(g);
  for (int n = 0; n < count; ++n) {
    std::uint64_t first = 0, second = 0;
    for (int q = 0; q < 64; q += 8) {
      first |= static_cast<std::uint64_t>(levelAt(odd, one, k)) << q;
      odd = _mm256_add_epi64(odd, step);
    }
    for (int q = 0; q < 64; q += 8) {
      second |= static_cast<std::uint64_t>(levelAt(odd, one, k)) << q;
      odd = _mm256_add_epi64(odd, step);
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(out[n].levels.data()),
                    _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first)));
  }
}

// Draws 1..8 of `states` (lanes 0..3) and `states` + 4 steps, as numerators:
// the top 24 bits of the second product, which the last xor-shift of mix does
// not reach.
ZUB_AVX2_INLINE __m256i numeratorsOf(__m256i states, __m256i four, const Multipliers& k) {
  auto top24 = [&k](__m256i s) ZUB_AVX2_LAMBDA {
    __m256i z = _mm256_xor_si256(s, _mm256_srli_epi64(s, 30));
    z = multiplyLow(z, k.firstLow, k.firstSwapped, k.highHalves);
    z = _mm256_xor_si256(z, _mm256_srli_epi64(z, 27));
    return _mm256_srli_epi64(multiplyHigh32(z, k.secondLow, k.secondSwapped), 40);
  };
  // 32-bit halves 0, 2 of each 128-bit half from both, then the four pairs in order.
  const __m256i mixed = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(top24(states)),
                                                              _mm256_castsi256_ps(top24(_mm256_add_epi64(states, four))),
                                                              _MM_SHUFFLE(2, 0, 2, 0)));
  return _mm256_permute4x64_epi64(mixed, _MM_SHUFFLE(3, 1, 2, 0));
}

ZUB_AVX2 void fillNumerators(std::uint64_t state, std::uint32_t* out, int count) {
  const Multipliers k = multipliers();
  const std::uint64_t g = kGoldenGamma;
  __m256i states = _mm256_setr_epi64x(static_cast<long long>(state + g), static_cast<long long>(state + 2 * g),
                                      static_cast<long long>(state + 3 * g), static_cast<long long>(state + 4 * g));
  const __m256i four = broadcast(4 * g), eight = broadcast(8 * g);
  int n = 0;
  for (; n + 8 <= count; n += 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n), numeratorsOf(states, four, k));
    states = _mm256_add_epi64(states, eight);
  }
  // The last few one by one: a masked store would stall the loads that take
  // them next.
  for (std::uint64_t at = state + static_cast<std::uint64_t>(n) * g; n < count; ++n) {
    at += g;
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
