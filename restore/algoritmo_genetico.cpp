/*
 * Holds the parts of the genetic algorithm that do not depend on the random source, and
 * instantiates its templates for RandomSource.
 */
#include "algoritmo_genetico.h"

namespace zub {

PopulationShape populationShape(int16 N) {
  if (N < 3) failOutOfRange("población de " + std::to_string(N) + ": no caben las tres semillas");
  const int last = N - 1;
  // N = 20 gives last 19 and half 9: children take rows 10 to 18, and 2 * half never passes last.
  return PopulationShape{last, last / 2};
}

void GeneticWorkspace::resize(const PopulationShape& shape) {
  const std::size_t size = static_cast<std::size_t>(shape.last) + 1;
  members.resize(size);
  table.resize(size);
  children.resize(static_cast<std::size_t>(shape.half));
  // Sized for everyone, because the initial population is scored whole; each generation then uses
  // only the first half entries.
  scores.resize(size);
}

void scoreChromosomes(const SmoothnessKernel& kernel, const BlockSurround& around,
                      const PackedChromosome* first, int count, std::int32_t* out) {
  static_assert(sizeof(PackedChromosome) == 16, "chromosomes lie back to back, 16 levels each");
  kernel.fitnessMany(around, reinterpret_cast<const std::uint8_t*>(first), count, out);
}

template Block bestOfBlockRun<RandomSource>(const GeneticSetup&, int, int, RandomSource&,
                                            GeneticWorkspace&);
template Block restoreBlock<RandomSource>(const GeneticSetup&, int, int, RandomSource&,
                                          GeneticWorkspace&);

}  // namespace zub
