#pragma once
// The parameter texts a restoration read, converted to the values it ran with
// exactly as the restoration converts them: the same conversions of the
// pipeline, in the same order, with the same failures. The texts are numbers
// as the user writes them; `read` is the reader of the front end that took
// them (the window's locale).
#include <functional>
#include <optional>
#include <string_view>

#include "run_summary.h"
#include "transforms/numeric.h"

namespace zub {

struct RestorationParameters {
  float umbral = 1;      // T
  float ws = 1;
  int16 iterations = 0;  // G
  int16 population = 0;  // N
};

using NumberReader = std::function<std::optional<double>(std::string_view)>;

// Fails as the restoration fails on the same texts (BadNumber, Overflow, or
// OutOfRange for a population too small for the three seeds).
RestorationParameters readRestorationParameters(const RestorationTexts& texts, const NumberReader& read);

}  // namespace zub
