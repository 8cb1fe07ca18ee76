#pragma once
// What the study window's fields ask for, checked by the command line's own
// rules (study/sweep.h, study/study_parameter.h) and worded for the window:
// each field gets its own message, and the plan exists only when none has
// one. Numbers may be typed with a decimal comma or point; a list's values
// are separated by ';'.
#include <cstdint>
#include <optional>
#include <string>

#include "study/study_plan.h"

namespace zub::shell {

struct StudyRequest {
  study::StudyParameter parameter = study::StudyParameter::Iteraciones;
  bool list = false;  // the values as a list instead of desde, hasta, paso
  std::string from, to, step, values;
  std::string repetitions = "3";
  std::string firstSeed;  // empty: the clock's, taken when the study starts
  // What the parameters not swept run with, read with a point.
  study::ParameterTexts fixed = study::defaultParameterTexts();
};

struct RequestCheck {
  // One message per field; empty when it passes.
  std::string from, to, step, values, repetitions, firstSeed;
  // A message about the values as a whole (too many runs, a range whose
  // steps make no value).
  std::string sweep;
  std::optional<study::StudyPlan> plan;  // with the seed 0 when the clock's is wanted
  bool seedFromClock = false;
  std::uint64_t runs = 0;
};

RequestCheck checkRequest(const StudyRequest& request);

// A typed number with its decimal comma turned into a point and its blanks
// dropped.
std::string withDecimalPoint(std::string text);

}  // namespace zub::shell
