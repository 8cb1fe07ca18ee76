#pragma once
// The fitness of up to 16 blocks at the same position at once, one block per
// 16-bit lane, for processors with AVX2 (see cpu/cpu_features.h).
#include <cstdint>

#include "restore/fitness_kernel.h"

namespace zub::avx2 {

// levels: `count` (1..16) blocks of 16 levels back to back. Only for the
// Huber values of T = 1 (t for t <= 1, 2t - 1 beyond): every sum is then a
// whole number below 2^24, which single precision holds exactly whatever the
// order of the additions.
void wholeFitnessOfSixteen(const BlockSurround& around, const std::uint8_t* levels, int count, float weight,
                           std::int32_t* out);

}  // namespace zub::avx2
