/*
 * Finds any run of a study by arithmetic on its index, without a list of runs. The index is
 * (picture x combinations + combination) x repetitions + repetition: plannedRun takes it apart
 * from the right, and firstRunOf builds it for a picture's start. Counts stick at the largest
 * value instead of wrapping, so a huge study cannot pass for a small one.
 */
#include "study_plan.h"

#include <limits>

namespace zub::study {
namespace {

constexpr std::uint64_t saturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? saturated : product;
}

std::uint64_t combinationsSaturated(const StudyPlan& plan) {
  // Every sweep must hold a value: plannedRun divides by this count.
  std::uint64_t count = 1;
  for (const Sweep& sweep : plan.sweeps) count = times(count, sweep.values.size());
  return count;
}

// a x b / c without overflow, for a <= c: the product has 128 bits.
__extension__ typedef unsigned __int128 Wide;
std::uint64_t scaled(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  // With a <= c the quotient is at most b, so it fits 64 bits again.
  return static_cast<std::uint64_t>(static_cast<Wide>(a) * b / c);
}

}  // namespace

std::optional<std::uint64_t> combinationsOf(const StudyPlan& plan, std::uint64_t limit) {
  const std::uint64_t count = combinationsSaturated(plan);
  if (count > limit) return std::nullopt;
  return count;
}

std::uint64_t runCountSaturated(const StudyPlan& plan) {
  return times(times(plan.pictures, combinationsSaturated(plan)), plan.repetitions);
}

std::optional<std::uint64_t> runCountOf(const StudyPlan& plan, std::uint64_t limit) {
  const std::uint64_t count = runCountSaturated(plan);
  if (count > limit) return std::nullopt;
  return count;
}

ParameterTexts combinationTexts(const StudyPlan& plan, std::uint64_t combination) {
  ParameterTexts texts = plan.fixed;
  // Mixed radix, the last sweep the lowest digit.
  for (auto sweep = plan.sweeps.rbegin(); sweep != plan.sweeps.rend(); ++sweep) {
    // With sweeps of 2 and 3 values, combination 4 takes 4 % 3 = 1 from the last and 4 / 3 = 1
    // from the first.
    const std::uint64_t size = sweep->values.size();
    textOf(texts, sweep->parameter) = sweep->values[combination % size];
    combination /= size;
  }
  return texts;
}

PlannedRun plannedRun(const StudyPlan& plan, std::uint64_t index) {
  PlannedRun run;
  // With 3 repetitions and 4 combinations, index 17 is repetition 2, combination 1, picture 1.
  run.repetition = index % plan.repetitions;
  index /= plan.repetitions;
  const std::uint64_t combinations = combinationsSaturated(plan);
  run.combination = index % combinations;
  run.picture = index / combinations;
  run.texts = combinationTexts(plan, run.combination);
  run.seed = plan.firstSeed + run.repetition;
  return run;
}

std::uint64_t firstRunOf(const StudyPlan& plan, std::uint64_t picture) {
  return picture * combinationsSaturated(plan) * plan.repetitions;
}

RunSlice sliceOf(std::uint64_t runs, std::uint64_t part, std::uint64_t parts) {
  // One part's end is the next one's start: 10 runs in 3 parts give [0, 3), [3, 6) and [6, 10).
  return {scaled(part - 1, runs, parts), scaled(part, runs, parts)};
}

}  // namespace zub::study
