#pragma once
// The step and the mixing function of the restoration's counter-based random
// source: draw n after state s comes from mix(s + n kGoldenGamma). The source
// and the random fill both step by these.
#include <cstdint>

namespace zub {

inline constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;

constexpr std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace zub
