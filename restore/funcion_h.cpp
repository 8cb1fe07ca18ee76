/*
 * Gives one difference its Huber penalty, and turns a float fitness into a range-checked integer.
 */
#include "funcion_h.h"

#include <cstdlib>

#include "transforms/failure.h"

namespace zub {

float funcionH(int16 t, float T) {
  // Widening to int first gives even -32768 a magnitude, whose square, 2^30, still fits.
  const int magnitude = std::abs(static_cast<int>(t));
  if (static_cast<float>(magnitude) <= T) return static_cast<float>(magnitude * magnitude);
  const double threshold = T;
  // With T = 1, t = 3 gives 2 * 2 + 1 = 5.
  return static_cast<float>(2.0 * threshold * (magnitude - threshold) + threshold * threshold);
}

std::int32_t toFitness(float fitness) {
  const double whole = roundHalfEven(fitness);
  // Tested before the cast, which is undefined for values outside the range.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0))  // also catches NaN
    failOverflow("desbordamiento: aptitud fuera de 32 bits");
  return static_cast<std::int32_t>(whole);
}

}  // namespace zub
