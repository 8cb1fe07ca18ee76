/*
 * Decides which parameter values are acceptable, judging each in the type the run will hold it in.
 * A verdict first asks whether the type can hold the number, then whether it lies in the accepted
 * range; the first test also keeps the narrowing casts defined.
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

// Needs a value that has passed fitsSingle, since casting a double beyond a float's range is
// undefined.
bool betweenRealBounds(double v) {
  const float single = static_cast<float>(v);
  return single > static_cast<float>(realAbove) && single < static_cast<float>(realBelow);
}

Verdict checkSingleBetweenBounds(double value) {
  if (!fitsSingle(value)) return Verdict::DoesNotFit;
  return betweenRealBounds(value) ? Verdict::Accepted : Verdict::OutOfRange;
}

}  // namespace

bool fitsSingle(double value) { return std::isfinite(value) && std::fabs(value) <= floatMax; }
bool fits16Bits(double rounded) { return rounded >= minimumCount && rounded <= maximumCount; }

float asSingle(double value) {
  // NaN fails this comparison and goes through the cast, staying NaN.
  if (std::fabs(value) > floatMax)
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// 32767.496 is written as 32767.5, which the run rounds to 32768.
double asWrittenBack(double value) {
  char text[32];
  // Seven digits can shift a large single: 16777217 is held as 16777216 and comes back as
  // 16777220. Printing and reading both follow the C locale, so the decimal point agrees.
  std::snprintf(text, sizeof text, "%.*g", writtenBackDigits, static_cast<double>(asSingle(value)));
  return std::strtod(text, nullptr);
}

Verdict checkUmbral(double value) { return checkSingleBetweenBounds(value); }
Verdict checkWs(double value) { return checkSingleBetweenBounds(value); }

std::optional<int> realBoundAsSingle(double value) {
  // Numbers at or past a bound are refused for their own value and need no explanation. NaN passes
  // this line but fails the later comparisons too, ending as nullopt.
  if (value <= realAbove || value >= realBelow) return std::nullopt;
  const float single = static_cast<float>(value);  // in range: the cast is defined
  if (single <= static_cast<float>(realAbove)) return realAbove;
  if (single >= static_cast<float>(realBelow)) return realBelow;
  return std::nullopt;
}

Verdict checkIterations(double value) {
  if (!fitsSingle(value) || !fits16Bits(roundHalfEven(asWrittenBack(value)))) return Verdict::DoesNotFit;
  // The minimum is compared unrounded, as a single: 0.6 is out of range although it rounds to 1,
  // while 0.99999999 becomes 1 and is accepted.
  return static_cast<float>(value) >= static_cast<float>(minimumIterations) ? Verdict::Accepted : Verdict::OutOfRange;
}

// Rounded straight from the double, and the minimum applies to the result: 3.5 becomes 4 and is
// accepted, 3.4 becomes 3 and is not.
Verdict checkPoblacion(double value) {
  const double rounded = roundHalfEven(value);
  if (!fits16Bits(rounded)) return Verdict::DoesNotFit;
  return rounded >= minimumPopulation ? Verdict::Accepted : Verdict::OutOfRange;
}

}  // namespace zub::parameters
