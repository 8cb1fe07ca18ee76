#pragma once
// One block's genetic algorithm run again on its own, keeping everything it
// did, so that a student can follow it step by step. A block's draws depend
// only on the restoration's seed S and the block's index, so the replay gives
// exactly the block the restoration gave, whatever the threads.
//
// It is a second, plain form of the block run: draws one at a time from the
// same generator, the full ordenacion after every sort (the fast run skips
// exchanges it cannot tell apart, so only these tables are ordenacion's), and
// a record of each step. It costs about five times the fast run of the block
// (bench/restore/BASELINE-replay.md), and its record grows as (G + 1) N.
//
// What it keeps, for N individuals pop[0..M] (M = N - 1, half = floor(M / 2))
// and G generations:
//   seeds              s0 (the block itself), s1 (the averaging zoom), s2
//                      (the bilinear zoom), each with its fitness
//   initialPopulation  pop[0..M] after the random fill, by index
//   tables             the ranking table after the first sort and after each
//                      generation's sort: G + 1 tables (1 when G <= 0)
//   generations        per generation, its half pairs in the order made
//   bestBeforeSmoothing, result   the best block and the block returned
//   draws              the draws taken after the reseed: 128 per random member
//                      (128 (N - 3)) and, per pair, three (partner, cut,
//                      mutation) or four when the mutation draw is 1
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "restore/block.h"
#include "restore/ordenacion.h"
#include "restore/packed_chromosome.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

// What one restoration hands every block, as the driver takes it.
struct ReplaySetup {
  const GrayImage& reference;     // H x W, the picture being restored, in gray
  const GrayImage& zoomAveraged;  // second seed
  const GrayImage& zoomBilinear;  // third seed
  float umbral;                   // T
  float ws;
  int16 iterations;  // G
  int16 population;  // N
};

struct SeedRecord {
  PackedChromosome chromosome;
  std::int32_t fitness;
};

// One pair of a generation, with the draws that made it.
struct PairRecord {
  int i;                        // the rank of the first parent
  int partner;                  // p, the rank of the second, 0..half-1
  int cut;                      // c, whole pixels taken from the first, 1..15
  int mutation;                 // m, 1..1000; only 1 mutates
  std::optional<int> position;  // the character complemented (1..128) when m = 1
  int row;                      // d = i + half + 1, where the child goes
  PackedChromosome child;       // after the mutation, if any
  std::int32_t fitness;
};

struct GenerationRecord {
  std::vector<PairRecord> pairs;  // half of them, i = 0..half-1
};

struct BlockReplay {
  int a = 0, b = 0;          // the block's first pixel
  std::uint64_t index = 0;   // the block's number in the driver's order
  std::uint64_t seed = 0;    // S
  int last = 0, half = 0;    // M and half
  std::array<SeedRecord, 3> seeds{};
  std::vector<PackedChromosome> initialPopulation;
  std::vector<std::vector<RankRow>> tables;
  std::vector<GenerationRecord> generations;
  Block bestBeforeSmoothing;
  Block result;
  std::uint64_t draws = 0;
};

// The run of the block at (a, b) under the restoration's seed. Fails as the
// restoration's run of that block fails: a population too small for the
// seeds, a block outside the reference, a seed that does not reach it, or
// parameters whose fitness would leave 32 bits.
BlockReplay replayBlock(const ReplaySetup& setup, int a, int b, std::uint64_t seed);

}  // namespace zub
