#pragma once
// How one draw u in [0, 1) becomes each random choice of a block run. The
// products are formed in double precision, where they are exact, and only
// then floored: in single precision 1000 x u could round up to the next whole
// number.
#include <cmath>
#include <cstdint>

#include "transforms/numeric.h"

namespace zub {

// A rank in 0..half-1; half taken as a single-precision value.
inline int partnerRank(float u, int half) {
  return static_cast<int>(std::floor(static_cast<double>(static_cast<float>(half)) * u));
}
// Whole pixels before the crossover point, 1..15.
inline int cutPixels(float u) { return static_cast<int>(std::floor(15.0 * u + 1.0)); }
// 1..1000; only 1 mutates.
inline int mutationDraw(float u) { return static_cast<int>(std::floor(1000.0 * u + 1.0)); }
// A character position, 1..128.
inline int mutationPosition(float u) { return static_cast<int>(std::floor(128.0 * u + 1.0)); }
// u rounded half to even is 1: so 0.5 itself gives "0".
inline bool drawsOneCharacter(float u) { return roundHalfEven(u) == 1.0; }

// The same choices from a draw given as the numerator k of u = k / 2^24
// (0 <= k < 2^24), as the restoration's generator can hand it out. Each
// product above is then exact in double precision (k and the factors together
// need fewer than 53 bits), so each floor is a shift of a whole number.
inline int partnerRankOf(std::uint32_t k, int half) {
  return static_cast<int>((static_cast<std::uint64_t>(half) * k) >> 24);
}
inline int cutPixelsOf(std::uint32_t k) { return 1 + static_cast<int>((15u * k) >> 24); }
// mutationDraw gives 1 exactly when 1000 u < 1.
inline bool mutatesOf(std::uint32_t k) { return 1000u * static_cast<std::uint64_t>(k) < (1u << 24); }
inline int mutationPositionOf(std::uint32_t k) { return 1 + static_cast<int>(k >> 17); }

}  // namespace zub
