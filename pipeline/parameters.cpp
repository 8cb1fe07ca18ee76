/*
 * Judges parameter values in two stages: whether the type can hold the value, then whether it lies
 * in the accepted range, so DoesNotFit wins over OutOfRange. Limits are compared after narrowing
 * or rounding where the run's type calls for it.
 */
#include "parameters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "transforms/numeric.h"

namespace zub::parameters {
namespace {

constexpr double floatMax = std::numeric_limits<float>::max();

bool fitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= floatMax; }
bool fits16Bits(double rounded) { return rounded >= -32768.0 && rounded <= 32767.0; }  // NaN fails
// Needs fitsSingle checked first, for the cast. Comparing as a float refuses 1.99999999, which
// becomes 2, and 1e-50, which becomes 0.
bool between0And2(double v) {
  const float single = static_cast<float>(v);
  return single > 0.0f && single < 2.0f;
}

Verdict checkSingleBetween0And2(double value) {
  if (!fitsSingle(value)) return Verdict::DoesNotFit;
  return between0And2(value) ? Verdict::Accepted : Verdict::OutOfRange;
}

}  // namespace

float asSingle(double value) {
  if (std::fabs(value) > floatMax)
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// 32767.496 is written as 32767.5, which the run rounds to 32768.
double asWrittenBack(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(asSingle(value)));
  return std::strtod(text, nullptr);
}

Verdict checkUmbral(double value) { return checkSingleBetween0And2(value); }
Verdict checkWs(double value) { return checkSingleBetween0And2(value); }

Verdict checkIterations(double value) {
  if (!fitsSingle(value) || !fits16Bits(roundHalfEven(asWrittenBack(value)))) return Verdict::DoesNotFit;
  // The lower limit looks at the unrounded single: 0.6 would round to 1 but is OutOfRange.
  return static_cast<float>(value) >= 1.0f ? Verdict::Accepted : Verdict::OutOfRange;
}

Verdict checkPoblacion(double value) {
  // 3.5 ties to 4 and is accepted; 32767.5 ties to 32768 and does not fit.
  const double rounded = roundHalfEven(value);
  if (!fits16Bits(rounded)) return Verdict::DoesNotFit;
  return rounded >= minimumPopulation ? Verdict::Accepted : Verdict::OutOfRange;
}

}  // namespace zub::parameters
