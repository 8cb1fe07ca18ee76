#include "algoritmo_genetico.h"

namespace zub {

PopulationShape populationShape(int16 N) {
  if (N < 3) failOutOfRange("población de " + std::to_string(N) + ": no caben las tres semillas");
  const int last = N - 1;
  return PopulationShape{last, last / 2};
}

void GeneticWorkspace::resize(const PopulationShape& shape) {
  const std::size_t size = static_cast<std::size_t>(shape.last) + 1;
  members.resize(size);
  table.resize(size);
  children.resize(static_cast<std::size_t>(shape.half));
  scores.resize(size);
}

void scoreChromosomes(const SmoothnessKernel& kernel, const BlockSurround& around,
                      const PackedChromosome* first, int count, std::int32_t* out) {
  int n = 0;
  for (; n + 4 <= count; n += 4) {
    const std::uint8_t* const levels[4] = {first[n].levels.data(), first[n + 1].levels.data(),
                                           first[n + 2].levels.data(), first[n + 3].levels.data()};
    kernel.fitness4(around, levels, out + n);
  }
  if (n == count) return;
  // The last one to three share a batch too, padded with the last of them: a
  // batch costs little more than one score alone.
  const std::uint8_t* levels[4];
  for (int q = 0; q < 4; ++q) levels[q] = first[n + q < count ? n + q : count - 1].levels.data();
  std::int32_t padded[4];
  kernel.fitness4(around, levels, padded);
  for (int q = 0; n + q < count; ++q) out[n + q] = padded[q];
}

template Block restoreBlock<RandomSource>(const GeneticSetup&, int, int, RandomSource&,
                                          GeneticWorkspace&);

}  // namespace zub
