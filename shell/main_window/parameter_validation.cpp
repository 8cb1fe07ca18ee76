#include "parameter_validation.h"

#include "pipeline/parameters.h"
#include "shell/common/number_format.h"
#include "shell/common/texts.h"

namespace zub::shell {
namespace {

using parameters::Verdict;

// What one field says when the shared rules refuse its value.
struct RealField {
  ValidationMessage outOfRange;
  ValidationMessage doesNotFit;
  Verdict (*check)(double);
};

const RealField umbralField{{texts::badUmbral, texts::badUmbralTitle, MessageIcon::Critical},
                            {texts::hugeUmbral, texts::badUmbralTitle, MessageIcon::Critical},
                            parameters::checkUmbral};
const RealField iterField{{texts::badIter, texts::badIterTitle, MessageIcon::Critical},
                          {texts::hugeIter, texts::badIterTitle, MessageIcon::Critical},
                          parameters::checkIterations};
const RealField wsField{{texts::badWS, texts::badWSTitle, MessageIcon::Critical},
                        {texts::hugeWS, texts::badWSTitle, MessageIcon::Critical},
                        parameters::checkWs};

// The value as single precision; the fallback when the text is no number, or
// after the field's message when the value is refused.
double checkReal(const RealField& field, const QString& text, const QLocale& locale,
                 std::vector<ValidationMessage>& messages) {
  const auto value = parseNumber(locale, text);
  if (!value) return parameters::fallbackReal;
  switch (field.check(*value)) {
    case Verdict::DoesNotFit: messages.push_back(field.doesNotFit); return parameters::fallbackReal;
    case Verdict::OutOfRange: messages.push_back(field.outOfRange); return parameters::fallbackReal;
    case Verdict::Accepted: break;
  }
  return static_cast<float>(*value);
}

// False when the population stops the validation. A numeric text is kept as
// typed; it is rounded (ties to even) only to be checked.
bool checkPopulation(QString& text, const QLocale& locale, std::vector<ValidationMessage>& messages) {
  const auto value = parseNumber(locale, text);
  if (!value) {
    text = QString::fromLatin1(parameters::fallbackPoblacion);
    return true;
  }
  switch (parameters::checkPoblacion(*value)) {
    case Verdict::DoesNotFit:
      messages.push_back({texts::hugePoblacion, texts::smallPoblacionTitle, MessageIcon::Information});
      return false;
    case Verdict::OutOfRange:
      messages.push_back({texts::smallPoblacion, texts::smallPoblacionTitle, MessageIcon::Information});
      return false;
    case Verdict::Accepted: break;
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
