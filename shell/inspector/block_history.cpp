/*
 * Rebuilds a run's populations by applying the children, in the order made, to a copy of the first
 * population, and reads the winner from the rank tables alone.
 */
#include "block_history.h"

namespace zub::shell {

std::vector<PackedChromosome> populationAfter(const BlockReplay& replay, int generations) {
  std::vector<PackedChromosome> pop = replay.initialPopulation;
  forEachChild(replay, generations, [&](int, const PairRecord& pair, int, int, int replaced) {
    pop.at(static_cast<std::size_t>(replaced)) = pair.child;
  });
  return pop;
}

std::vector<std::vector<PackedChromosome>> populationsByGeneration(const BlockReplay& replay) {
  std::vector<std::vector<PackedChromosome>> all;
  all.reserve(replay.generations.size() + 1);
  all.push_back(replay.initialPopulation);
  for (int g = 0; g < generationCount(replay); ++g) {
    std::vector<PackedChromosome> next = all.back();
    const std::vector<RankRow>& table = replay.tables.at(static_cast<std::size_t>(g));
    // pair.row is a rank, not a population index: the table from the start of generation g
    // translates it.
    for (const PairRecord& pair : replay.generations[static_cast<std::size_t>(g)].pairs)
      next.at(static_cast<std::size_t>(table.at(static_cast<std::size_t>(pair.row)).index)) = pair.child;
    all.push_back(std::move(next));
  }
  return all;
}

std::optional<Winner> winnerOf(const BlockReplay& replay) {
  std::optional<Winner> winner;
  for (int g = 0; g < generationCount(replay); ++g) {
    // Table g + 1 ranks the population left by generation g.
    const RankRow& first = replay.tables.at(static_cast<std::size_t>(g) + 1).at(0);
    // Strictly lower, so a tie keeps the earlier generation: best values 50, 40, 40 give
    // generation 1.
    if (!winner || first.fitness < winner->fitness) winner = Winner{g, first.index, first.fitness};
  }
  return winner;
}

}  // namespace zub::shell
