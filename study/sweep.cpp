/*
 * Reads a sweep written PARAM=VALORES into a parameter and the texts of its values, or into a
 * message saying why not. A ':' in the values chooses rangeValues, which computes them; otherwise
 * listValues takes them as typed. Both yield texts, which then pass one by one through
 * parameterRefusal, so a computed value meets the same rule as a typed one. The first problem
 * found ends the reading.
 */
#include "sweep.h"

#include <charconv>
#include <cmath>

#include "pipeline/number_text.h"

namespace zub::study {
namespace {

// Steps landing within this share of a step of HASTA land on it.
constexpr double landingShare = 1e-9;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Keeps empty parts: "1,,2" gives three and an empty text gives one, so callers can tell a missing
// value. The parts are views into the given text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

SweepParse refused(std::string_view sweep, const std::string& why) {
  return {std::nullopt, "El barrido --barrido " + std::string(sweep) + " no es válido: " + why + "."};
}

struct Values {
  std::vector<std::string> texts;
  std::string error;  // why not, when not
};

Values rangeValues(std::string_view from, std::string_view to, std::string_view step, std::uint64_t mostValues) {
  const auto first = parseDecimalNumber(from), last = parseDecimalNumber(to), by = parseDecimalNumber(step);
  if (!first) return {{}, "DESDE (\"" + std::string(from) + "\") no es un número"};
  if (!last) return {{}, "HASTA (\"" + std::string(to) + "\") no es un número"};
  if (!by) return {{}, "PASO (\"" + std::string(step) + "\") no es un número"};
  // Written as a negation so that a NaN would be refused too.
  if (!(*by > 0)) return {{}, "PASO debe ser mayor que 0"};
  if (*first > *last) return {{}, "DESDE no puede ser mayor que HASTA"};
  const double steps = (*last - *first) / *by;
  // Compared as doubles before the conversion below, which is undefined for a number too large for
  // the integer. A tiny PASO can even make the quotient infinite.
  if (!std::isfinite(steps) || steps + 1 > static_cast<double>(mostValues))
    return {{}, "da más de " + std::to_string(mostValues) + " valores"};
  const double nearest = std::round(steps);
  // 0:0.3:0.1 gives 2.9999999999999996 steps, which floor would cut to 2, losing 0.3; it counts as
  // 3, for four values. 0:1:0.3 gives 3.33 steps and does not land, so it ends at 0.9.
  const bool landsOnLast = std::abs(steps - nearest) <= landingShare;
  const auto count = static_cast<std::uint64_t>(landsOnLast ? nearest : std::floor(steps)) + 1;
  if (count > mostValues) return {{}, "da más de " + std::to_string(mostValues) + " valores"};
  Values values;
  values.texts.reserve(count);
  const double tolerance = landingShare * *by;
  // Each value is computed from DESDE, not from the one before, so rounding errors do not pile up.
  for (std::uint64_t k = 0; k < count; ++k) {
    // HASTA itself when landed on: first + k step may overshoot it by a hair.
    const double value =
        landsOnLast && k + 1 == count ? *last : *first + static_cast<double>(k) * *by;
    // Removes the noise of binary fractions: 3 x 0.1 is 0.30000000000000004 and is written "0.3".
    values.texts.push_back(shortestDecimalNear(value, tolerance));
  }
  return values;
}

Values listValues(std::string_view list) {
  Values values;
  for (std::string_view item : split(list, ',')) {
    item = trimmed(item);
    if (item.empty()) return {{}, "la lista tiene un valor vacío"};
    values.texts.emplace_back(item);
  }
  return values;
}

}  // namespace

std::string shortestDecimalNear(double value, double tolerance) {
  // Room for the longest case: a sign, 309 digits, the point and 40 decimals.
  char text[400];
  for (int decimals = 0; decimals <= 40; ++decimals) {
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) break;
    double back = 0;
    std::from_chars(text, end, back);
    if (std::abs(back - value) <= tolerance) {
      std::string written(text, end);
      // A hair below zero rounds to "-0".
      if (back == 0) return "0";
      return written;
    }
  }
  // For values that 40 decimals cannot reach, such as 1e-50 with a still smaller tolerance: the
  // shortest text that reads back exactly, which may have an exponent.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string tooManyRunsText(std::uint64_t runs) {
  return "El estudio tiene " + std::to_string(runs) + " ejecuciones; el máximo es " + std::to_string(maximumRuns) +
         ".";
}

SweepParse parseSweep(std::string_view text, std::uint64_t mostValues) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return refused(text, "se escribe PARAM=VALORES");
  const std::string_view name = trimmed(text.substr(0, equals));
  const auto parameter = parameterNamed(name);
  if (!parameter)
    return refused(text, "PARAM debe ser umbral, iteraciones, ws o poblacion, no \"" + std::string(name) + "\"");
  const std::string_view list = trimmed(text.substr(equals + 1));
  if (list.empty()) return refused(text, "faltan los valores");
  Values values;
  if (list.find(':') != std::string_view::npos) {
    const auto ends = split(list, ':');
    // "1:2" lacks its PASO, and "1:5:1,8" mixes the two forms; both are refused.
    if (ends.size() != 3 || list.find(',') != std::string_view::npos)
      return refused(text, "un intervalo se escribe DESDE:HASTA:PASO");
    values = rangeValues(trimmed(ends[0]), trimmed(ends[1]), trimmed(ends[2]), mostValues);
  } else {
    values = listValues(list);
    // The limit is applied here for a list, while rangeValues applies it before making any text. A
    // repeated value counts each time, as duplicates are kept.
    if (values.error.empty() && values.texts.size() > mostValues)
      values.error = "da más de " + std::to_string(mostValues) + " valores";
  }
  if (!values.error.empty()) return refused(text, values.error);
  // The check reads the very text the sweep will hold, after any shortening, and the message names
  // the first value refused.
  for (const std::string& value : values.texts)
    if (std::string rule = parameterRefusal(*parameter, value); !rule.empty())
      return {std::nullopt, "El valor \"" + value + "\" de --barrido " + parameterName(*parameter) +
                                " no es válido: " + rule + "."};
  return {Sweep{*parameter, std::move(values.texts)}, {}};
}

}  // namespace zub::study
