#include "random_fill.h"

#include "restore/mix.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZUB_RANDOM_FILL_AVX2 1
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

#if defined(ZUB_RANDOM_FILL_AVX2)
namespace {

// The low 64 bits of z * k in each lane, from 32 x 32 bit products.
__attribute__((target("avx2"), always_inline)) inline __m256i multiplyLow(__m256i z, std::uint64_t k) {
  const __m256i kLow = _mm256_set1_epi64x(static_cast<long long>(k & 0xFFFFFFFFu));
  const __m256i kHigh = _mm256_set1_epi64x(static_cast<long long>(k >> 32));
  const __m256i low = _mm256_mul_epu32(z, kLow);
  const __m256i cross =
      _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(z, 32), kLow), _mm256_mul_epu32(z, kHigh));
  return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

// Lane k set when the draw at that lane's state gives "1"; bit k of the mask.
__attribute__((target("avx2"), always_inline)) inline unsigned onesOf(__m256i state) {
  __m256i z = _mm256_xor_si256(state, _mm256_srli_epi64(state, 30));
  z = multiplyLow(z, kFirstMultiplier);
  z = _mm256_xor_si256(z, _mm256_srli_epi64(z, 27));
  z = multiplyLow(z, kSecondMultiplier);
  // An unsigned comparison from the signed one: both sides with the top bit flipped.
  const __m256i top = _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull));
  const __m256i limit = _mm256_set1_epi64x(static_cast<long long>(0x800000FFFFFFFFFFull ^ 0x8000000000000000ull));
  const __m256i ones = _mm256_cmpgt_epi64(_mm256_xor_si256(z, top), limit);
  return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(ones)));
}

// Lane k holds the earlier character, which is the higher bit.
constexpr std::uint8_t kReversedNibble[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                              0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};

}  // namespace

__attribute__((target("avx2"))) PackedChromosome randomFillVector(std::uint64_t state) {
  PackedChromosome chromosome;
  // Lanes 0..3 of `first` hold the states of draws 1..4 of a level, `second`
  // those of draws 5..8.
  __m256i first = _mm256_set_epi64x(static_cast<long long>(state + 4 * kGoldenGamma),
                                    static_cast<long long>(state + 3 * kGoldenGamma),
                                    static_cast<long long>(state + 2 * kGoldenGamma),
                                    static_cast<long long>(state + kGoldenGamma));
  const __m256i four = _mm256_set1_epi64x(static_cast<long long>(4 * kGoldenGamma));
  const __m256i eight = _mm256_set1_epi64x(static_cast<long long>(8 * kGoldenGamma));
  __m256i second = _mm256_add_epi64(first, four);
  for (auto& level : chromosome.levels) {
    level = static_cast<std::uint8_t>((kReversedNibble[onesOf(first)] << 4) | kReversedNibble[onesOf(second)]);
    first = _mm256_add_epi64(first, eight);
    second = _mm256_add_epi64(second, eight);
  }
  return chromosome;
}

bool randomFillHasVectorForm() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
PackedChromosome randomFillVector(std::uint64_t state) { return randomFillScalar(state); }
bool randomFillHasVectorForm() { return false; }
#endif

PackedChromosome randomFill(std::uint64_t state) {
  return randomFillHasVectorForm() ? randomFillVector(state) : randomFillScalar(state);
}

}  // namespace zub
