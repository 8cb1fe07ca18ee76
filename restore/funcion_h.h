#pragma once
// The two pieces of the smoothness fitness that the restoration shares with its
// plain definitions: the Huber value of one second difference and the 32-bit
// value every fitness is ranked by.
#include <cstdint>

#include "transforms/numeric.h"

namespace zub {

// Huber: t squared within the threshold, 2T(|t| - T) + T^2 beyond it (in
// double, rounded once to single precision).
float funcionH(int16 t, float T);

// A fitness as the 32-bit value the genetic algorithm ranks; fails with an
// overflow for values no 32-bit integer holds (parameters far out of range).
std::int32_t toFitness(float fitness);

}  // namespace zub
