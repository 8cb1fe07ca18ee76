#pragma once
// A parameter swept by a study: --barrido PARAM=VALORES, where VALORES is a
// list ("1,2,5") or a range DESDE:HASTA:PASO. A range holds DESDE + k PASO for
// k = 0, 1, ... up to HASTA, HASTA itself when the steps land on it; each
// value is worked out from k alone (no sum of steps carries its rounding
// along), "lands on" allows a billionth of a step, and each value is written
// as the shortest decimal within that billionth of it, so 0.1:0.5:0.1 gives
// 0.1, 0.2, 0.3, 0.4 and 0.5. List values are kept as typed, blanks around
// them dropped. Every value must pass the parameter's rules.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study_parameter.h"

namespace zub::study {

// A study runs at most this many restorations.
inline constexpr std::uint64_t maximumRuns = 100000;

struct Sweep {
  StudyParameter parameter;
  std::vector<std::string> values;
  friend bool operator==(const Sweep&, const Sweep&) = default;
};

// Either the sweep or why not, in Spanish, naming the option and the value.
struct SweepParse {
  std::optional<Sweep> sweep;
  std::string error;
};

// mostValues: a sweep of more values is refused before they are made.
SweepParse parseSweep(std::string_view text, std::uint64_t mostValues = maximumRuns);

// The shortest decimal text (fixed notation when one within 40 decimals
// does) of a number within `tolerance` of value.
std::string shortestDecimalNear(double value, double tolerance);

// The message for a study of more than maximumRuns restorations.
std::string tooManyRunsText(std::uint64_t runs);

}  // namespace zub::study
