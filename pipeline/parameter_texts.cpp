/*
 * Each conversion has the port parse the text, refuses what is not a finite number, and checks the
 * range before narrowing. Failures quote the parameter's name and the text as typed, so the user
 * can find the field.
 */
#include "parameter_texts.h"

#include <cmath>

#include "parameters.h"

namespace zub {
namespace {

double readNumber(ParameterPort& fields, const std::string& text, const char* name) {
  const auto value = fields.parseNumber(text);
  // A port may parse an infinity or a NaN; refusing both here means the range checks see finite
  // values only.
  if (!value || !std::isfinite(*value))
    throw ImageFailure(FailureKind::BadNumber,
                       std::string("el parámetro ") + name + " no es un número: \"" + text + "\"");
  return *value;
}

}  // namespace

int16 toInt16Parameter(ParameterPort& fields, const std::string& text, const char* name) {
  // Rounding precedes the range check: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
  // fails.
  const double rounded = roundHalfEven(readNumber(fields, text, name));
  if (!parameters::fits16Bits(rounded))
    failOverflow(std::string("el parámetro ") + name + " vale \"" + text +
                 "\", que no cabe en un entero de 16 bits (de " + std::to_string(parameters::minimumCount) + " a " +
                 std::to_string(parameters::maximumCount) + ")");
  return static_cast<int16>(rounded);
}

float toSingleParameter(ParameterPort& fields, const std::string& text, const char* name) {
  const double value = readNumber(fields, text, name);
  if (!parameters::fitsSingle(value))
    failOverflow(std::string("el parámetro ") + name + " vale \"" + text + "\", que no cabe en precisión simple");
  return static_cast<float>(value);
}

}  // namespace zub
