/*
 * Runs one block's genetic algorithm from seeds to smoothed result and records each step. The
 * population stays in place while a table of (fitness, index) rows is sorted over it, so ranks
 * always reach chromosomes through the table. All random values come from one counted generator,
 * which makes the order of the draws part of the result.
 */
#include "block_replay.h"

#include <cstddef>

#include "restore/algoritmo_genetico.h"
#include "restore/block_bounds.h"
#include "restore/block_smoothing.h"
#include "restore/fitness_kernel.h"
#include "restore/genetic_draws.h"
#include "restore/random_source.h"

namespace zub {
namespace {

// The restoration's generator, one draw at a time, counted. The run takes its
// draws in bulk where it can; those give the same values in the same order.
class CountedDraws {
 public:
  // Reseeding with the block's number gives each block its own sequence, whichever blocks ran
  // before it.
  CountedDraws(std::uint64_t seed, std::uint64_t block) : random_(seed) { random_.reseed(block); }

  float next() {
    ++taken_;
    return random_.next();
  }
  std::uint64_t taken() const noexcept { return taken_; }

 private:
  RandomSource random_;
  std::uint64_t taken_ = 0;
};

PackedChromosome randomMember(CountedDraws& draws) {
  PackedChromosome chromosome;
  for (auto& level : chromosome.levels) {
    unsigned bits = 0;
    // The first draw gives the highest bit: characters 1, 0, 1 and then five zeros make level 160.
    // Sixteen levels take 128 draws.
    for (int bit = 0; bit < 8; ++bit) bits = (bits << 1) | (drawsOneCharacter(draws.next()) ? 1u : 0u);
    level = static_cast<std::uint8_t>(bits);
  }
  return chromosome;
}

}  // namespace

BlockReplay replayBlock(const ReplaySetup& setup, int a, int b, std::uint64_t seed) {
  const int H = setup.reference.rows(), W = setup.reference.columns();
  // The same checks, in the same order, as the restoration makes them.
  const SmoothnessKernel kernel(setup.umbral, setup.ws);
  const PopulationShape shape = populationShape(setup.population);
  requireBlockInside(setup.reference, a, b, H, W);
  requireSeedCovers(setup.zoomAveraged, a, b, "B");
  requireSeedCovers(setup.zoomBilinear, a, b, "C");
  const BlockSurround around = surroundOf(setup.reference, a, b, H, W);
  const auto fitness = [&](const PackedChromosome& c) { return kernel.fitness(around, c.levels.data()); };

  BlockReplay replay;
  replay.a = a;
  replay.b = b;
  replay.index = blockIndex(a, b, W);
  replay.seed = seed;
  replay.last = shape.last;
  replay.half = shape.half;
  const int half = shape.half;
  const std::size_t size = static_cast<std::size_t>(shape.last) + 1;

  std::vector<PackedChromosome> pop(size);
  pop[0] = PackedChromosome::fromPicture(setup.reference, a, b);
  pop[1] = PackedChromosome::fromPicture(setup.zoomAveraged, a, b);
  pop[2] = PackedChromosome::fromPicture(setup.zoomBilinear, a, b);
  for (std::size_t n = 0; n < 3; ++n) replay.seeds[n] = SeedRecord{pop[n], fitness(pop[n])};

  CountedDraws draws(seed, replay.index);
  std::vector<RankRow> table(size);
  for (std::size_t n = 0; n < size; ++n) {
    // Members are filled in index order, since each one takes the next 128 draws; the three seeds
    // take none.
    if (n >= 3) pop[n] = randomMember(draws);
    table[n] = RankRow{n < 3 ? replay.seeds[n].fitness : fitness(pop[n]), static_cast<std::int32_t>(n)};
  }
  // Copied now because the generations overwrite members of pop in place.
  replay.initialPopulation = pop;
  ordenacion(table, 0, shape.last);
  replay.tables.push_back(table);

  Block best{};
  std::int32_t bestFitness = 0;
  for (int g = 0; g < setup.iterations; ++g) {
    GenerationRecord generation;
    generation.pairs.reserve(static_cast<std::size_t>(half));
    for (int i = 0; i < half; ++i) {
      PairRecord pair{};
      pair.i = i;
      pair.partner = partnerRank(draws.next(), half);
      pair.cut = cutPixels(draws.next());
      pair.mutation = mutationDraw(draws.next());
      // The fourth draw is taken only when the pair mutates. Taking it every time would shift all
      // later draws and change the block.
      if (pair.mutation == 1) pair.position = mutationPosition(draws.next());
      // Parents come from rows below half, which no child of this generation
      // replaces, so each child can take its place at once.
      pair.child = crossover(pop[static_cast<std::size_t>(table[static_cast<std::size_t>(i)].index)],
                             pop[static_cast<std::size_t>(table[static_cast<std::size_t>(pair.partner)].index)],
                             pair.cut);
      if (pair.position) mutate(pair.child, *pair.position);
      pair.fitness = fitness(pair.child);
      // Children fill rows half + 1 to 2 half. With last = 7 and half = 3 they go to rows 4, 5 and
      // 6, so rows 0 to 3 and row 7 keep their members.
      pair.row = i + half + 1;
      RankRow& row = table[static_cast<std::size_t>(pair.row)];
      // The child overwrites the chromosome this row points to. The row keeps its index and
      // changes only its fitness, so the table still names each member once.
      pop[static_cast<std::size_t>(row.index)] = pair.child;
      row.fitness = pair.fitness;
      generation.pairs.push_back(pair);
    }
    ordenacion(table, 0, shape.last);
    replay.tables.push_back(table);
    replay.generations.push_back(std::move(generation));
    // The first generation sets the best unconditionally, as bestFitness holds no real value
    // before it. After that only a strictly lower fitness replaces it, so a tie keeps the earlier
    // block.
    if (g == 0 || table[0].fitness < bestFitness) {
      bestFitness = table[0].fitness;
      best = pop[static_cast<std::size_t>(table[0].index)].decode();
    }
  }
  // Saved first, because the smoothing works in place on best.
  replay.bestBeforeSmoothing = best;
  smoothBlockRows(best);
  replay.result = best;
  replay.draws = draws.taken();
  return replay;
}

}  // namespace zub
