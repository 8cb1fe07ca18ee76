#include "parameter_validation.h"

#include <cmath>
#include <limits>

#include "number_format.h"
#include "texts.h"
#include "transforms/numeric.h"

namespace zub::shell {
namespace {

constexpr double floatMax = std::numeric_limits<float>::max();

bool fitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= floatMax; }

// What one field checks: its messages for a value out of range and for one
// its type cannot hold, and the range itself.
struct RealField {
  ValidationMessage outOfRange;
  ValidationMessage doesNotFit;
  bool (*accepted)(float);
  bool (*fits)(double);
};

bool between0And2(float v) { return v > 0.0f && v < 2.0f; }
bool atLeast1(float v) { return v >= 1.0f; }
// An iteration count and a population must also survive the later rounding
// to a 16-bit integer.
bool fits16Bits(double rounded) { return rounded >= -32768.0 && rounded <= 32767.0; }
// The run rounds the iterations' text as written back, a single with seven
// significant digits: 32767.496 is written as 32767.5, which rounds to 32768.
double asWrittenBack(double v) {
  return QLocale::c().toDouble(formatGeneral(QLocale::c(), static_cast<float>(v)));
}
bool fitsIterations(double v) { return fitsSingle(v) && fits16Bits(roundHalfEven(asWrittenBack(v))); }

const RealField umbralField{{texts::badUmbral, texts::badUmbralTitle, MessageIcon::Critical},
                            {texts::hugeUmbral, texts::badUmbralTitle, MessageIcon::Critical},
                            between0And2, fitsSingle};
const RealField iterField{{texts::badIter, texts::badIterTitle, MessageIcon::Critical},
                          {texts::hugeIter, texts::badIterTitle, MessageIcon::Critical},
                          atLeast1, fitsIterations};
const RealField wsField{{texts::badWS, texts::badWSTitle, MessageIcon::Critical},
                        {texts::hugeWS, texts::badWSTitle, MessageIcon::Critical},
                        between0And2, fitsSingle};

// The value as single precision; 1 when the text is no number, or after the
// field's message when the value is refused.
double checkReal(const RealField& field, const QString& text, const QLocale& locale,
                 std::vector<ValidationMessage>& messages) {
  const auto value = parseNumber(locale, text);
  if (!value) return 1.0;
  if (!field.fits(*value)) {
    messages.push_back(field.doesNotFit);
    return 1.0;
  }
  const float single = static_cast<float>(*value);
  if (!field.accepted(single)) {
    messages.push_back(field.outOfRange);
    return 1.0;
  }
  return single;
}

// False when the population stops the validation. A numeric text is kept as
// typed; it is rounded (ties to even) only to be checked.
bool checkPopulation(QString& text, const QLocale& locale, std::vector<ValidationMessage>& messages) {
  const auto value = parseNumber(locale, text);
  if (!value) {
    text = QStringLiteral("4");
    return true;
  }
  const double rounded = roundHalfEven(*value);
  if (!fits16Bits(rounded)) {  // NaN included
    messages.push_back({texts::hugePoblacion, texts::smallPoblacionTitle, MessageIcon::Information});
    return false;
  }
  if (rounded < 4.0) {
    messages.push_back({texts::smallPoblacion, texts::smallPoblacionTitle, MessageIcon::Information});
    return false;
  }
  return true;
}

}  // namespace

ValidationResult validateParameters(const ParameterTexts& typed, const QLocale& locale) {
  ValidationResult result;
  result.texts = typed;
  const double umbral = checkReal(umbralField, typed.umbral, locale, result.messages);
  const double iter = checkReal(iterField, typed.iter, locale, result.messages);
  const double ws = checkReal(wsField, typed.ws, locale, result.messages);
  QString poblacion = typed.poblacion;
  if (!checkPopulation(poblacion, locale, result.messages)) return result;
  result.completed = true;
  result.texts = {formatGeneral(locale, umbral), formatGeneral(locale, iter),
                  formatGeneral(locale, ws), poblacion};
  return result;
}

}  // namespace zub::shell
