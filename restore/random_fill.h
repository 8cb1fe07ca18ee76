#pragma once
// The random fill of a population: 128 draws per chromosome, each a "1" when
// u > 0.5. It is most of a block run's work, so besides the plain loop there is
// a form that runs the draws four side by side where the processor allows it;
// both give the same bits.
#include <cstdint>

#include "restore/packed_chromosome.h"
#include "cpu/cpu_features.h"

namespace zub {

// The chromosome that draws 1..128 after `state` give, first character first.
// The caller moves its state on by 128 steps.
PackedChromosome randomFill(std::uint64_t state);

PackedChromosome randomFillScalar(std::uint64_t state);
// Only where randomFillHasVectorForm() says so.
PackedChromosome randomFillVector(std::uint64_t state);
bool randomFillHasVectorForm();

// `count` chromosomes in a row: chromosome n from draws 128n + 1 .. 128n + 128
// after `state`. The caller moves its state on by 128 * count steps.
void randomFillMany(std::uint64_t state, PackedChromosome* out, int count, VectorPath path);

// The numerators k of the draws u = k / 2^24 after `state`, as many as
// `count`. The caller moves its state on by `count` steps.
void numeratorsAfter(std::uint64_t state, std::uint32_t* out, int count, VectorPath path);

}  // namespace zub
