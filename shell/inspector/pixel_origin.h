#pragma once
// Where each pixel of a member came from: crossover copies whole pixels, so
// every pixel of every child is a pixel of one member of the first population
// (a seed or a random member), passed down through the pairs, perhaps with a
// bit complemented on the way. A child takes pixels 0..c-1 from its first
// parent and c..15 from its second (c the cut).
#include <array>
#include <optional>
#include <vector>

#include "restore/block_replay.h"

namespace zub::shell {

// A complemented bit on a pixel's way down.
struct BitMutation {
  int generation = 0;  // 0..G-1
  int pair = 0;        // i, the pair's first rank
  int position = 0;    // the character, 1..128
  int bit = 0;         // within its pixel: 7 the most significant (value 128), 0 the least

  friend bool operator==(const BitMutation&, const BitMutation&) = default;
};

struct PixelOrigin {
  int member = 0;  // the first population's index it came from: 0, 1, 2 the seeds
  std::vector<BitMutation> mutations;  // in the order they happened

  friend bool operator==(const PixelOrigin&, const PixelOrigin&) = default;
};

using BlockOrigins = std::array<PixelOrigin, 16>;  // pixel 4r + s

// The pixel (0..15) and bit a character position (1..128) falls on.
inline int pixelOfPosition(int position) { return (position - 1) / 8; }
inline int bitOfPosition(int position) { return 7 - (position - 1) % 8; }

// The origins of pop[0..M] by index after `generations` generations.
std::vector<BlockOrigins> originsAfter(const BlockReplay& replay, int generations);

// The origins of the run's winner (block_history.h); nullopt when it made no
// generation.
std::optional<BlockOrigins> winnerOrigins(const BlockReplay& replay);

}  // namespace zub::shell
