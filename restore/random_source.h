#pragma once
// The restoration's random source. A counter-based generator: every block run
// reseeds it from the restoration's seed S and the block's index, so blocks are
// independent of one another and of the order (or thread) they run in.
#include <concepts>
#include <cstdint>

#include "restore/mix.h"
#include "restore/packed_chromosome.h"
#include "restore/random_fill.h"

namespace zub {

// The block at (a, b) numbered in the driver's order, from 0.
constexpr std::uint64_t blockIndex(int a, int b, int W) {
  return static_cast<std::uint64_t>(a / 4) * static_cast<std::uint64_t>(W / 4) +
         static_cast<std::uint64_t>(b / 4);
}

// What the genetic algorithm needs of a random source: a reseed at the start of
// each block run and draws u in [0, 1). A source may also offer
// randomChromosome() (128 draws at once); it must give what 128 draws would.
template <class R>
concept BlockRandomSource = requires(R& random, std::uint64_t block) {
  random.reseed(block);
  { random.next() } -> std::same_as<float>;
};

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : seed_(seed), state_(seed) {}

  void reseed(std::uint64_t block) { state_ = seed_ ^ mix(block + 1); }

  float next() {
    state_ += kGoldenGamma;
    return static_cast<float>(mix(state_) >> 40) * 0x1p-24f;
  }

  // 128 draws, first character first, each a 1 when u > 0.5, built straight
  // into the packed form.
  PackedChromosome randomChromosome() {
    const PackedChromosome chromosome = randomFill(state_);
    state_ += 128 * kGoldenGamma;
    return chromosome;
  }

  // `count` random chromosomes in a row, as many calls of randomChromosome()
  // would give them.
  void randomChromosomes(PackedChromosome* out, int count, VectorPath path) {
    randomFillMany(state_, out, count, path);
    state_ += static_cast<std::uint64_t>(128 * count) * kGoldenGamma;
  }

  // The next draw as the numerator k of u = k / 2^24, 0..2^24 - 1: the choices
  // are then whole-number arithmetic (see genetic_draws.h).
  std::uint32_t nextNumerator() {
    state_ += kGoldenGamma;
    return static_cast<std::uint32_t>(mix(state_) >> 40);
  }

  // The next `count` numerators at once; rewind() gives back those not used.
  void nextNumerators(std::uint32_t* out, int count, VectorPath path) {
    numeratorsAfter(state_, out, count, path);
    state_ += static_cast<std::uint64_t>(count) * kGoldenGamma;
  }
  void rewind(int draws) { state_ -= static_cast<std::uint64_t>(draws) * kGoldenGamma; }

 private:
  std::uint64_t seed_;
  std::uint64_t state_;
};

}  // namespace zub
