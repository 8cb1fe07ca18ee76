#include "parameter_texts.h"

#include <cmath>
#include <limits>

namespace zub {
namespace {

double readNumber(WindowPort& window, const std::string& text, const char* name) {
  const auto value = window.parseNumber(text);
  if (!value || !std::isfinite(*value))
    throw ImageFailure(FailureKind::BadNumber,
                       std::string("el parámetro ") + name + " no es un número: \"" + text + "\"");
  return *value;
}

}  // namespace

int16 toInt16Parameter(WindowPort& window, const std::string& text, const char* name) {
  return roundToInt16(readNumber(window, text, name), name);
}

float toSingleParameter(WindowPort& window, const std::string& text, const char* name) {
  const double value = readNumber(window, text, name);
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    failOverflow(std::string("el parámetro ") + name + " no cabe en precisión simple");
  return static_cast<float>(value);
}

}  // namespace zub
