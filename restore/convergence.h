#pragma once
// How the populations of one restoration converged, summed over its blocks:
// the three seeds' fitness, and after every sort of the ranking table (the
// first one, then one per generation) the lowest fitness and the sum of all
// fitness values. Nothing here changes what a block run does.
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "restore/ordenacion.h"
#include "transforms/numeric.h"

namespace zub {

struct ConvergenceRecord {
  std::int64_t blocks = 0;
  int population = 0;  // N
  // F(s0), F(s1), F(s2): the block itself, the averaging zoom, the bilinear zoom.
  std::array<std::int64_t, 3> seeds{};
  // One point after the first sort and one after each generation's: G + 1.
  std::vector<std::int64_t> best;   // table[0].fitness
  std::vector<std::int64_t> total;  // the population's N fitness values

  // The mean fitness of an individual at a point: total / (blocks x N).
  double mean(std::size_t point) const;

  // Adds another record of the same run's shape. Every value is a sum of
  // non-negative integers, so the totals do not depend on which thread took
  // which block nor on the order of the additions. Sums saturate at the
  // largest 64-bit value, which only parameters far outside what the fields
  // accept could reach (fitness below 2^18 each).
  void add(const ConvergenceRecord& other);

  friend bool operator==(const ConvergenceRecord&, const ConvergenceRecord&) = default;
};

// a + b for the record's sums, held at the largest value instead of wrapping.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<std::int64_t>::max();
  return sum;
}

// The sum of the rows' fitness values.
std::int64_t sumOfFitness(std::span<const RankRow> table) noexcept;

// One thread's share of the record, fed by its block runs.
class ConvergenceTally {
 public:
  // G <= 0 runs no generation: the first sort is then the only point.
  ConvergenceTally(int16 generations, int16 population);

  // After the first sort: a new block, its seeds (the table rows whose
  // chromosomes are pop[0], pop[1] and pop[2]) and point 0.
  void firstSort(std::span<const RankRow> table);
  // After generation g's sort (g from 0): point g + 1. Inline: it comes after
  // every sort of every block.
  void generationSorted(int g, std::span<const RankRow> table) {
    point(static_cast<std::size_t>(g) + 1, table);
  }

  ConvergenceRecord record() const;

 private:
  void point(std::size_t at, std::span<const RankRow> table) {
    if (at >= points_ || table.empty()) return;
    std::int64_t* sums = sums_.data() + kPadding + 2 * at;
    sums[0] = saturatingAdd(sums[0], table.front().fitness);
    sums[1] = saturatingAdd(sums[1], sumOfFitness(table));
  }

  // Point p's lowest at 2p and total at 2p + 1, with a cache line of padding
  // on each side: the threads' tallies are separate allocations that may lie
  // next to one another, and a line shared between two of them would bounce
  // between their cores at every sort.
  static constexpr std::size_t kPadding = 64 / sizeof(std::int64_t);
  std::vector<std::int64_t> sums_;
  std::size_t points_;
  std::int64_t blocks_ = 0;
  std::array<std::int64_t, 3> seeds_{};
  int population_;
};

}  // namespace zub
