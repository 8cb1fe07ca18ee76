/*
 * Adds up fitness values in two stages: a tally takes the sorted tables of its block runs, then
 * record() turns it into a record that add() can merge with others. A block has to pass through
 * firstSort once, which counts it, before its generations are added, or the means divide by the
 * wrong number of blocks.
 */
#include "convergence.h"

#include <algorithm>
#include <limits>

namespace zub {

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<std::int64_t>::max();
  return sum;
}

double ConvergenceRecord::mean(std::size_t at) const {
  if (blocks == 0 || population <= 0 || at >= total.size()) return 0.0;
  return static_cast<double>(total[at]) / (static_cast<double>(blocks) * population);
}

void ConvergenceRecord::add(const ConvergenceRecord& other) {
  blocks = saturatingAdd(blocks, other.blocks);
  for (std::size_t k = 0; k < seeds.size(); ++k) seeds[k] = saturatingAdd(seeds[k], other.seeds[k]);
  const std::size_t points = std::max(best.size(), other.best.size());
  // The shorter record grows with zeros first, so an empty one simply takes on the other's sums.
  best.resize(points, 0);
  total.resize(points, 0);
  for (std::size_t p = 0; p < other.best.size(); ++p) {
    best[p] = saturatingAdd(best[p], other.best[p]);
    total[p] = saturatingAdd(total[p], other.total[p]);
  }
}

// G = 3 gives 4 points: 8 sums between two paddings of 8, 24 entries in all.
ConvergenceTally::ConvergenceTally(int16 generations, int16 population)
    : sums_(2 * (static_cast<std::size_t>(std::max<int>(generations, 0)) + 1) + 2 * kPadding, 0),
      points_(static_cast<std::size_t>(std::max<int>(generations, 0)) + 1),
      population_(population) {}

void ConvergenceTally::firstSort(std::span<const RankRow> table) {
  ++blocks_;
  // The seeds score well and sort near the top: stop once all three are seen.
  int found = 0;
  for (auto row = table.begin(); row != table.end() && found < 3; ++row)
    if (row->index >= 0 && row->index < 3) {
      // The slot follows the chromosome's index, not its rank, so each seed keeps its own sum
      // wherever it sorted.
      auto& seed = seeds_[static_cast<std::size_t>(row->index)];
      seed = saturatingAdd(seed, row->fitness);
      ++found;
    }
  point(0, table);
}

void ConvergenceTally::generationSorted(int g, std::span<const RankRow> table) {
  point(static_cast<std::size_t>(g) + 1, table);
}

// One block's population sums to below 2^15 x 2^31: exact in 64 bits.
void ConvergenceTally::point(std::size_t at, std::span<const RankRow> table) {
  if (at >= points_ || table.empty()) return;
  std::int64_t sum = 0;
  // The sum needs no order, so a table with just its best row brought to the front serves as well.
  for (const RankRow& row : table) sum += row.fitness;
  std::int64_t* sums = sums_.data() + kPadding + 2 * at;
  sums[0] = saturatingAdd(sums[0], table.front().fitness);
  sums[1] = saturatingAdd(sums[1], sum);
}

ConvergenceRecord ConvergenceTally::record() const {
  ConvergenceRecord record;
  record.blocks = blocks_;
  record.population = population_;
  record.seeds = seeds_;
  record.best.resize(points_);
  record.total.resize(points_);
  for (std::size_t p = 0; p < points_; ++p) {
    record.best[p] = sums_[kPadding + 2 * p];
    record.total[p] = sums_[kPadding + 2 * p + 1];
  }
  return record;
}

}  // namespace zub
