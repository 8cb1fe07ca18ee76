#include "parameter_texts.h"

#include <cmath>
#include <limits>

namespace zub {
namespace {

double readNumber(ParameterPort& fields, const std::string& text, const char* name) {
  const auto value = fields.parseNumber(text);
  if (!value || !std::isfinite(*value))
    throw ImageFailure(FailureKind::BadNumber,
                       std::string("el parámetro ") + name + " no es un número: \"" + text + "\"");
  return *value;
}

}  // namespace

int16 toInt16Parameter(ParameterPort& fields, const std::string& text, const char* name) {
  const double rounded = roundHalfEven(readNumber(fields, text, name));
  if (!(rounded >= -32768.0 && rounded <= 32767.0))
    failOverflow(std::string("el parámetro ") + name + " vale \"" + text +
                 "\", que no cabe en un entero de 16 bits (de -32768 a 32767)");
  return static_cast<int16>(rounded);
}

float toSingleParameter(ParameterPort& fields, const std::string& text, const char* name) {
  const double value = readNumber(fields, text, name);
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    failOverflow(std::string("el parámetro ") + name + " vale \"" + text + "\", que no cabe en precisión simple");
  return static_cast<float>(value);
}

}  // namespace zub
