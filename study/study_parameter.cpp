/*
 * Ties each parameter to its name, its default text, its range and its check, and words the
 * refusal of a bad text. The bounds and checks come from the pipeline's parameters, so a message
 * and the rule behind it share their numbers. parameterRefusal joins the parts: it parses, checks,
 * and on refusal adds acceptedRange and, for the two reals, roundedToBound.
 */
#include "study_parameter.h"

#include "pipeline/number_text.h"
#include "pipeline/parameters.h"

namespace zub::study {
namespace {

std::string number(int value) { return std::to_string(value); }

// Umbral and Ws are singles: a number typed between the bounds may become a
// bound as a single, and its refusal would read as a mistake without this note.
std::string roundedToBound(const std::string& text) {
  // Under a bound of 2, "1.99999999" is smaller as a double but is 2 as a single. Text that is no
  // number gets no note.
  const auto value = parseDecimalNumber(text);
  const auto bound = value ? parameters::realBoundAsSingle(*value) : std::nullopt;
  if (!bound) return {};
  return " (" + text + " es " + number(*bound) + " en precisión simple)";
}

bool isReal(StudyParameter p) { return p == StudyParameter::Umbral || p == StudyParameter::Ws; }

}  // namespace

ParameterTexts defaultParameterTexts() {
  // In the enumeration's order, because textOf indexes the array by the enumerator's value.
  return {parameters::defaultUmbral, parameters::defaultIter, parameters::defaultWS,
          parameters::defaultPoblacion};
}

const char* parameterName(StudyParameter p) {
  switch (p) {
    case StudyParameter::Umbral: return "umbral";
    case StudyParameter::Iteraciones: return "iteraciones";
    case StudyParameter::Ws: return "ws";
    case StudyParameter::Poblacion: return "poblacion";
  }
  return "";
}

std::optional<StudyParameter> parameterNamed(std::string_view name) {
  // An exact match: capitals or blanks around the name make it unknown, so parseSweep trims first.
  for (StudyParameter p : allStudyParameters)
    if (name == parameterName(p)) return p;
  return std::nullopt;
}

std::string acceptedRange(StudyParameter p) {
  if (isReal(p)) return "mayor que " + number(parameters::realAbove) + " y menor que " + number(parameters::realBelow);
  const int lowest = p == StudyParameter::Iteraciones ? parameters::minimumIterations : parameters::minimumPopulation;
  return "entre " + number(lowest) + " y " + number(parameters::maximumCount);
}

std::string parameterRefusal(StudyParameter p, const std::string& text) {
  using parameters::Verdict;
  Verdict (*check)(double) = nullptr;
  switch (p) {
    case StudyParameter::Umbral: check = parameters::checkUmbral; break;
    case StudyParameter::Iteraciones: check = parameters::checkIterations; break;
    case StudyParameter::Ws: check = parameters::checkWs; break;
    case StudyParameter::Poblacion: check = parameters::checkPoblacion; break;
  }
  const auto value = parseDecimalNumber(text);
  // Unreadable text and a refused number get the same message; the check runs only on a number
  // that was read.
  if (value && check(*value) == Verdict::Accepted) return {};
  return "debe ser un número " + acceptedRange(p) + (isReal(p) ? roundedToBound(text) : std::string());
}

}  // namespace zub::study
