#pragma once
// How one draw u in [0, 1) becomes each random choice of a block run. The
// products are formed in double precision, where they are exact, and only
// then floored: in single precision 1000 x u could round up to the next whole
// number.
#include <cmath>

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

}  // namespace zub
