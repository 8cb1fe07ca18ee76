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
  best.resize(points, 0);
  total.resize(points, 0);
  for (std::size_t p = 0; p < other.best.size(); ++p) {
    best[p] = saturatingAdd(best[p], other.best[p]);
    total[p] = saturatingAdd(total[p], other.total[p]);
  }
}

ConvergenceTally::ConvergenceTally(int16 generations, int16 population) {
  const std::size_t points = static_cast<std::size_t>(std::max<int>(generations, 0)) + 1;
  record_.population = population;
  record_.best.assign(points, 0);
  record_.total.assign(points, 0);
}

void ConvergenceTally::firstSort(std::span<const RankRow> table) {
  ++record_.blocks;
  for (const RankRow& row : table)
    if (row.index >= 0 && row.index < 3) {
      auto& seed = record_.seeds[static_cast<std::size_t>(row.index)];
      seed = saturatingAdd(seed, row.fitness);
    }
  point(0, table);
}

void ConvergenceTally::generationSorted(int g, std::span<const RankRow> table) {
  point(static_cast<std::size_t>(g) + 1, table);
}

// One block's population sums to below 2^15 x 2^31: exact in 64 bits.
void ConvergenceTally::point(std::size_t at, std::span<const RankRow> table) {
  if (at >= record_.best.size() || table.empty()) return;
  std::int64_t sum = 0;
  for (const RankRow& row : table) sum += row.fitness;
  record_.best[at] = saturatingAdd(record_.best[at], table.front().fitness);
  record_.total[at] = saturatingAdd(record_.total[at], sum);
}

}  // namespace zub
