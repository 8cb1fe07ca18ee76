#pragma once
// The four restoration parameters a study may sweep, by the names the command
// line gives them, and the window's rules for their texts worded for a
// message: the tool refuses a bad value, a swept one as a typed one.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zub::study {

enum class StudyParameter { Umbral, Iteraciones, Ws, Poblacion };
inline constexpr std::array<StudyParameter, 4> allStudyParameters{
    StudyParameter::Umbral, StudyParameter::Iteraciones, StudyParameter::Ws, StudyParameter::Poblacion};

// One text per parameter, in the order of allStudyParameters.
using ParameterTexts = std::array<std::string, 4>;

inline std::string& textOf(ParameterTexts& texts, StudyParameter p) { return texts[static_cast<std::size_t>(p)]; }
inline const std::string& textOf(const ParameterTexts& texts, StudyParameter p) {
  return texts[static_cast<std::size_t>(p)];
}

// The defaults the window's fields start with.
ParameterTexts defaultParameterTexts();

// "umbral", "iteraciones", "ws", "poblacion": the CSV's columns and the names
// --barrido takes.
const char* parameterName(StudyParameter p);
std::optional<StudyParameter> parameterNamed(std::string_view name);

// What the parameter accepts, to follow "debe ser un número ": "mayor que 0 y
// menor que 2", "entre 1 y 32767".
std::string acceptedRange(StudyParameter p);

// Empty when the text passes the window's rules for the parameter (read with
// a decimal point); else the rule it breaks, "debe ser un número ...", with a
// note when a single turns the number into a bound.
std::string parameterRefusal(StudyParameter p, const std::string& text);

}  // namespace zub::study
