#pragma once
// The genetic algorithm that restores one 4 x 4 block, on packed chromosomes.
// It is a template over its random source so that tests can script the draws;
// the restoration instantiates it once, with RandomSource.
#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <vector>

#include "restore/block.h"
#include "restore/block_bounds.h"
#include "restore/block_smoothing.h"
#include "restore/convergence.h"
#include "restore/fitness_kernel.h"
#include "restore/generation_watch.h"
#include "restore/genetic_draws.h"
#include "restore/ordenacion.h"
#include "restore/packed_chromosome.h"
#include "restore/quality_tally.h"
#include "restore/random_source.h"
#include "restore/ranking_sort.h"
#include "cpu/cpu_features.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

// What every block of one restoration shares.
struct GeneticSetup {
  const GrayImage& reference;  // H x W, the picture being restored, in gray
  int16 H;
  int16 W;
  SmoothnessKernel kernel;  // T and Ws
  int16 generations;        // G
  const GrayImage& seedB;
  const GrayImage& seedC;
  int16 population;  // N
  VectorPath path = bestVectorPath();  // the instructions of the hot loops
  // Set once the restoration is to stop: a block run looks at it once per
  // generation and gives up. nullptr: nothing stops the runs.
  const std::atomic<bool>* stop = nullptr;
};

// Thrown by a block run that gave up because the restoration is stopping; its
// block is not written.
struct BlockRunStopped {};

inline bool stopAsked(const GeneticSetup& setup) noexcept {
  return setup.stop && setup.stop->load(std::memory_order_relaxed);
}

// N individuals: pop[0..last], last = N - 1; half = floor(last / 2) pairs per
// generation. Fails when the three seeds do not fit.
struct PopulationShape {
  int last;
  int half;
};
PopulationShape populationShape(int16 N);

// A run's chromosomes, ranking table, children and scores. Kept from one run
// to the next on the same thread, so runs after the first allocate nothing.
struct GeneticWorkspace {
  std::vector<PackedChromosome> members;
  std::vector<RankRow> table;
  std::vector<PackedChromosome> children;
  std::vector<std::int32_t> scores;
  // Where the runs add their convergence, when the restoration keeps a record.
  ConvergenceTally* tally = nullptr;
  // Where the runs add how close their row 0 comes to the original, when the
  // restoration measures it.
  QualityTally* quality = nullptr;
  // Set on the thread that must keep answering its caller meanwhile.
  GenerationWatch* watch = nullptr;

  void resize(const PopulationShape& shape);
};

// Scores `count` consecutive chromosomes at the run's position, four at a time.
void scoreChromosomes(const SmoothnessKernel& kernel, const BlockSurround& around,
                      const PackedChromosome* first, int count, std::int32_t* out);

// 128 draws, first character first, straight from the source when it can.
template <BlockRandomSource Random>
PackedChromosome drawChromosome(Random& random) {
  if constexpr (requires {
                  { random.randomChromosome() } -> std::same_as<PackedChromosome>;
                }) {
    return random.randomChromosome();
  } else {
    PackedChromosome chromosome;
    for (auto& level : chromosome.levels) {
      unsigned bits = 0;
      for (int b = 0; b < 8; ++b) bits = (bits << 1) | (drawsOneCharacter(random.next()) ? 1u : 0u);
      level = static_cast<std::uint8_t>(bits);
    }
    return chromosome;
  }
}

// A pair's choices: the partner's rank, the cut and the mutated position (0
// for none), drawn in that order; the mutated position only on a mutation.
struct PairChoice {
  int partner;
  int cut;
  int position;
};

template <BlockRandomSource Random>
PairChoice drawPair(Random& random, int half) {
  PairChoice choice{};
  if constexpr (requires {
                  { random.nextNumerator() } -> std::same_as<std::uint32_t>;
                }) {
    choice.partner = partnerRankOf(random.nextNumerator(), half);
    choice.cut = cutPixelsOf(random.nextNumerator());
    if (mutatesOf(random.nextNumerator())) choice.position = mutationPositionOf(random.nextNumerator());
  } else {
    choice.partner = partnerRank(random.next(), half);
    choice.cut = cutPixels(random.next());
    if (mutationDraw(random.next()) == 1) choice.position = mutationPosition(random.next());
  }
  return choice;
}

// A source that hands out its numerators in bulk and takes back those unused.
template <class Random>
concept BulkNumeratorSource = requires(Random& random, std::uint32_t* out, VectorPath path) {
  random.nextNumerators(out, 1, path);
  random.rewind(1);
};

// A pair's choices from numerators drawn ahead.
inline PairChoice pairFrom(const std::uint32_t* draws, int& at, int half) {
  PairChoice choice{};
  choice.partner = partnerRankOf(draws[at++], half);
  choice.cut = cutPixelsOf(draws[at++]);
  if (mutatesOf(draws[at++])) choice.position = mutationPositionOf(draws[at++]);
  return choice;
}

// One generation's children, one per pair i, written into rows i + half + 1.
// Parents come from rows below half, which no child replaces, so each child
// can take its place as it is made and all be scored together after:
// score(first, count, out). A source that can draws ahead in bulk (a pair
// takes three draws, four when it mutates) and is given back what was not used.
template <BlockRandomSource Random, class Score>
void breedGeneration(GeneticWorkspace& work, int half, Random& random, Score&& score,
                     VectorPath path = bestVectorPath()) {
  // Each child goes to its row's chromosome at once (no parent lives there)
  // and to the batch that scores them together.
  auto breed = [&](int i, const PairChoice& choice) {
    PackedChromosome child = crossover(work.members[work.table[i].index],
                                       work.members[work.table[choice.partner].index], choice.cut);
    if (choice.position > 0) mutate(child, choice.position);
    work.children[i] = child;
    work.members[work.table[i + half + 1].index] = child;
  };
  if constexpr (BulkNumeratorSource<Random>) {
    constexpr int kAhead = 64;
    std::uint32_t draws[kAhead];
    int at = 0, drawn = 0;
    for (int i = 0; i < half; ++i) {
      if (drawn - at < 4) {
        random.rewind(drawn - at);
        // Three draws a pair and room for a few mutations, in whole vectors
        // of eight.
        drawn = std::min(kAhead, (3 * (half - i) + 4 + 7) / 8 * 8);
        random.nextNumerators(draws, drawn, path);
        at = 0;
      }
      breed(i, pairFrom(draws, at, half));
    }
    random.rewind(drawn - at);
  } else {
    for (int i = 0; i < half; ++i) breed(i, drawPair(random, half));
  }
  score(work.children.data(), half, work.scores.data());
  for (int i = 0; i < half; ++i) work.table[i + half + 1].fitness = work.scores[i];
}

// The run for the block at (a, b): seeds, random fill, G generations, and the
// best chromosome decoded, before its smoothing (all 0 when G <= 0).
template <BlockRandomSource Random>
Block bestOfBlockRun(const GeneticSetup& setup, int a, int b, Random& random,
                     GeneticWorkspace& work) {
  const PopulationShape shape = populationShape(setup.population);
  requireBlockInside(setup.reference, a, b, setup.H, setup.W);
  requireSeedCovers(setup.seedB, a, b, "B");
  requireSeedCovers(setup.seedC, a, b, "C");
  work.resize(shape);
  const BlockSurround around = surroundOf(setup.reference, a, b, setup.H, setup.W);
  auto score = [&](const PackedChromosome* first, int count, std::int32_t* out) {
    scoreChromosomes(setup.kernel, around, first, count, out);
  };

  work.members[0] = PackedChromosome::fromPicture(setup.reference, a, b);
  work.members[1] = PackedChromosome::fromPicture(setup.seedB, a, b);
  work.members[2] = PackedChromosome::fromPicture(setup.seedC, a, b);
  random.reseed(blockIndex(a, b, setup.W));
  if constexpr (requires { random.randomChromosomes(work.members.data(), 1, setup.path); }) {
    random.randomChromosomes(work.members.data() + 3, shape.last - 2, setup.path);
  } else {
    for (int n = 3; n <= shape.last; ++n) work.members[n] = drawChromosome(random);
  }
  score(work.members.data(), shape.last + 1, work.scores.data());
  for (int n = 0; n <= shape.last; ++n) work.table[n] = RankRow{work.scores[n], n};
  // What the run reads after a sort: all but the children's rows, and after
  // the last generation only the best row.
  const UnreadRows children{shape.half + 1, 2 * shape.half};
  auto sort = [&](bool last) {
    if (last)
      bestRowFirst(work.table, work.members.data(), setup.path);
    else
      sortRanking(work.table, work.members.data(), children, setup.path);
  };
  sort(setup.generations <= 0);
  if (work.tally) work.tally->firstSort(work.table);
  if (work.quality) work.quality->firstSort(a, b, work.members.data(), work.table[0].index);

  Block best{};
  // 32 bits: a high-contrast picture with a large Ws passes 32767.
  std::int32_t bestFitness = 0;
  for (int g = 0; g < setup.generations; ++g) {
    // A relaxed load: the flag orders nothing, it only has to be seen soon.
    if (work.watch) work.watch->tick();
    if (stopAsked(setup)) throw BlockRunStopped{};
    breedGeneration(work, shape.half, random, score, setup.path);
    sort(g + 1 == setup.generations);
    if (work.tally) work.tally->generationSorted(g, work.table);
    // After the last generation only row 0 is in place, which is all this reads.
    if (work.quality) work.quality->generationSorted(g, work.members.data(), work.table[0].index);
    if (g == 0 || work.table[0].fitness < bestFitness) {
      bestFitness = work.table[0].fitness;
      best = work.members[work.table[0].index].decode();
    }
  }
  return best;
}

// The same run, its best smoothed: the restored block.
template <BlockRandomSource Random>
Block restoreBlock(const GeneticSetup& setup, int a, int b, Random& random,
                   GeneticWorkspace& work) {
  Block best = bestOfBlockRun(setup, a, b, random, work);
  smoothBlockRows(best);
  return best;
}

extern template Block bestOfBlockRun<RandomSource>(const GeneticSetup&, int, int, RandomSource&,
                                                   GeneticWorkspace&);
extern template Block restoreBlock<RandomSource>(const GeneticSetup&, int, int, RandomSource&,
                                                 GeneticWorkspace&);

// One block run on its own, with the parameters of one restoration.
template <BlockRandomSource Random>
Block AlgoritmoGenetico(int16 a, int16 b, int16 H, int16 W, const GrayImage& reference, float T,
                        float Ws, int16 G, const GrayImage& seedB, const GrayImage& seedC,
                        int16 N, Random& random) {
  const GeneticSetup setup{reference, H, W, SmoothnessKernel(T, Ws), G, seedB, seedC, N};
  GeneticWorkspace work;
  return restoreBlock(setup, a, b, random, work);
}

}  // namespace zub
