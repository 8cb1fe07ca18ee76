#pragma once
// The runs of a study, in the order they run and are written:
//   pictures outermost, in the order given (each picture's stages run once);
//   then the grid of the sweeps, in the order they were given, the last
//   varying fastest;
//   then the repetitions, seeds S, S + 1, ..., S + K - 1.
// A run is known by its place in that order, from 0; nothing is made for the
// runs that are not asked for.
#include <cstdint>
#include <optional>
#include <vector>

#include "study_parameter.h"
#include "sweep.h"

namespace zub::study {

struct StudyPlan {
  std::uint64_t pictures = 1;
  // What a parameter not swept runs with.
  ParameterTexts fixed = defaultParameterTexts();
  std::vector<Sweep> sweeps;
  std::uint64_t repetitions = 1;
  std::uint64_t firstSeed = 0;
};

struct PlannedRun {
  std::uint64_t picture = 0;
  std::uint64_t combination = 0;  // its place in the grid of the sweeps, from 0
  std::uint64_t repetition = 0;
  ParameterTexts texts;
  std::uint64_t seed = 0;
  friend bool operator==(const PlannedRun&, const PlannedRun&) = default;
};

// How many combinations the sweeps make (1 without sweeps), and how many runs
// the whole study has; nullopt when more than `limit`.
std::optional<std::uint64_t> combinationsOf(const StudyPlan& plan, std::uint64_t limit = maximumRuns);
std::optional<std::uint64_t> runCountOf(const StudyPlan& plan, std::uint64_t limit = maximumRuns);
// The same count, saturated at the largest 64-bit value, for a message.
std::uint64_t runCountSaturated(const StudyPlan& plan);

// Run `index` of the study (index < runCountOf(plan)).
PlannedRun plannedRun(const StudyPlan& plan, std::uint64_t index);
// The combination's texts: the fixed ones with each swept value in place.
ParameterTexts combinationTexts(const StudyPlan& plan, std::uint64_t combination);
// The first run of a picture.
std::uint64_t firstRunOf(const StudyPlan& plan, std::uint64_t picture);

// --parte I/N: part I (from 1) of N holds the runs [first, last) with
// first = floor((I - 1) T / N) and last = floor(I T / N) of the T runs. The
// parts are contiguous, in the study's order, cover every run once, and
// differ in size by at most one; with N > T some are empty.
struct RunSlice {
  std::uint64_t first = 0, last = 0;
  friend bool operator==(const RunSlice&, const RunSlice&) = default;
};
RunSlice sliceOf(std::uint64_t runs, std::uint64_t part, std::uint64_t parts);

}  // namespace zub::study
