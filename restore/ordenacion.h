#pragma once
// The ranking table of a block run and its sort.
#include <cstdint>
#include <span>

namespace zub {

// index: the position in the population of the chromosome with this fitness.
struct RankRow {
  std::int32_t fitness;
  std::int32_t index;

  friend bool operator==(const RankRow&, const RankRow&) = default;
};

// Rows lo..hi ascending by fitness: a recursive partition sort, not stable.
// Which of two equal rows comes first decides which chromosome a child
// replaces, so the exchanges are exactly those of this scheme.
void ordenacion(std::span<RankRow> table, int lo, int hi);

}  // namespace zub
