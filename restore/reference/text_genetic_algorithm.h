#pragma once
// The block genetic algorithm on the text form of its chromosomes, written
// straight from its steps: 128-character strings built and taken apart with the
// text routines, crossover by substring, mutation by character, scores by
// FitnesTotal. It is the yardstick that the packed algorithm must match block
// for block, and the baseline its speed is measured against.
#include <string>
#include <vector>

#include "restore/block.h"
#include "restore/block_bounds.h"
#include "restore/block_smoothing.h"
#include "restore/reference/fitness.h"
#include "restore/genetic_draws.h"
#include "restore/reference/manejo.h"
#include "restore/ordenacion.h"
#include "restore/random_source.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

namespace text_form {

// F(c): the chromosome decoded and scored by FitnesTotal at (a, b).
std::int32_t score(const Cromosoma& chromosome, int a, int b, int H, int W,
                   const GrayImage& reference, float T, float Ws);

template <BlockRandomSource Random>
Cromosoma randomCromosoma(Random& random) {
  Cromosoma chromosome;
  for (int pos = 1; pos <= kCromosomaLength; ++pos)
    chromosome += drawsOneCharacter(random.next()) ? "1" : "0";
  return chromosome;
}

// The character at pos (1..128) complemented: "1" becomes "0", anything else "1".
void complement(Cromosoma& chromosome, int pos);

}  // namespace text_form

template <BlockRandomSource Random>
Block AlgoritmoGeneticoTexto(int16 a, int16 b, int16 H, int16 W, const GrayImage& reference,
                             float T, float Ws, int16 G, const GrayImage& seedB,
                             const GrayImage& seedC, int16 N, Random& random) {
  using text_form::score;
  if (N < 3) failOutOfRange("población de " + std::to_string(N) + ": no caben las tres semillas");
  const int last = N - 1;
  const int half = last / 2;
  requireSeedCovers(seedB, a, b, "B");
  requireSeedCovers(seedC, a, b, "C");

  std::vector<Cromosoma> pop(static_cast<std::size_t>(N));
  std::vector<RankRow> table(static_cast<std::size_t>(N));
  pop[0] = BloqueACadena(a, b, reference);
  pop[1] = BloqueACadena(a, b, seedB);
  pop[2] = BloqueACadena(a, b, seedC);
  for (int n = 0; n < 3; ++n) table[n] = RankRow{score(pop[n], a, b, H, W, reference, T, Ws), n};
  random.reseed(blockIndex(a, b, W));
  for (int n = 3; n <= last; ++n) {
    pop[n] = text_form::randomCromosoma(random);
    table[n] = RankRow{score(pop[n], a, b, H, W, reference, T, Ws), n};
  }
  ordenacion(table, 0, last);

  Block best{};
  std::int32_t bestFitness = 0;
  for (int g = 0; g < G; ++g) {
    for (int i = 0; i < half; ++i) {
      const int p = partnerRank(random.next(), half);
      const std::size_t length = static_cast<std::size_t>(8 * cutPixels(random.next()));
      const Cromosoma& parentA = pop[table[i].index];
      const Cromosoma& parentB = pop[table[p].index];
      Cromosoma child = parentA.substr(0, length) + parentB.substr(length);
      if (mutationDraw(random.next()) == 1)
        text_form::complement(child, mutationPosition(random.next()));
      RankRow& row = table[i + half + 1];
      row.fitness = score(child, a, b, H, W, reference, T, Ws);
      pop[row.index] = std::move(child);
    }
    ordenacion(table, 0, last);
    if (g == 0 || table[0].fitness < bestFitness) {
      bestFitness = table[0].fitness;
      best = decodeCromosoma(pop[table[0].index]);
    }
  }
  smoothBlockRows(best);
  return best;
}

extern template Block AlgoritmoGeneticoTexto<RandomSource>(int16, int16, int16, int16,
                                                           const GrayImage&, float, float, int16,
                                                           const GrayImage&, const GrayImage&,
                                                           int16, RandomSource&);

}  // namespace zub
