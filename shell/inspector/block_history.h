#pragma once
// A replayed block run read back generation by generation: which member each
// child replaced, the population at every point, and the winner. The replay
// keeps only the first population and the pairs; the rest follows from them,
// because within a generation every row's index stays as the table at its
// start has it, and the parents' rows (below half) are never written.
#include <optional>
#include <vector>

#include "restore/block_replay.h"

namespace zub::shell {

// The generations a replay holds: G, or 0 when it ran none.
inline int generationCount(const BlockReplay& replay) { return static_cast<int>(replay.generations.size()); }

// For each generation g (0..G-1) and pair, in the order made: f(g, pair,
// memberA, memberB, replaced), the members (indices into the population) of
// the two parents and of the one the child replaced, for the first
// `generations` generations.
template <class OnChild>
void forEachChild(const BlockReplay& replay, int generations, OnChild onChild) {
  for (int g = 0; g < generations; ++g) {
    const std::vector<RankRow>& table = replay.tables.at(static_cast<std::size_t>(g));
    for (const PairRecord& pair : replay.generations.at(static_cast<std::size_t>(g)).pairs)
      onChild(g, pair, table.at(static_cast<std::size_t>(pair.i)).index,
              table.at(static_cast<std::size_t>(pair.partner)).index,
              table.at(static_cast<std::size_t>(pair.row)).index);
  }
}

// pop[0..M] by index after `generations` generations (0: the first
// population, before any pair).
std::vector<PackedChromosome> populationAfter(const BlockReplay& replay, int generations);

// The same for every point 0..G at once.
std::vector<std::vector<PackedChromosome>> populationsByGeneration(const BlockReplay& replay);

// The chromosome the run took as its best: the row 0 of the table after the
// generation that last lowered the best fitness (the first always sets it).
struct Winner {
  int generation = 0;  // 0..G-1, the generation after which it was taken
  int member = 0;      // its index in the population
  std::int32_t fitness = 0;
};
// nullopt when the run made no generation (its best block stays all 0).
std::optional<Winner> winnerOf(const BlockReplay& replay);

}  // namespace zub::shell
