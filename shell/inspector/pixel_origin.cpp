/*
 * Traces each pixel of a population back to the first one by replaying the recorded crossovers and
 * mutations on origins instead of pixel values. originsAfter labels every pixel with its own
 * member, then lets each child overwrite the row it replaced; winnerOrigins picks the winner's
 * row.
 */
#include "pixel_origin.h"

#include "block_history.h"

namespace zub::shell {

std::vector<BlockOrigins> originsAfter(const BlockReplay& replay, int generations) {
  std::vector<BlockOrigins> origins(replay.initialPopulation.size());
  for (std::size_t n = 0; n < origins.size(); ++n)
    for (PixelOrigin& pixel : origins[n]) pixel.member = static_cast<int>(n);
  forEachChild(replay, generations, [&](int g, const PairRecord& pair, int memberA, int memberB, int replaced) {
    const BlockOrigins& a = origins.at(static_cast<std::size_t>(memberA));
    const BlockOrigins& b = origins.at(static_cast<std::size_t>(memberB));
    BlockOrigins child;
    // Copying a parent's origin also copies its earlier mutations, so history accumulates. With a
    // cut of 5, pixels 0..4 come from a and 5..15 from b.
    for (int p = 0; p < 16; ++p) child[static_cast<std::size_t>(p)] = (p < pair.cut ? a : b)[static_cast<std::size_t>(p)];
    if (pair.position) {
      const int position = *pair.position;
      // Positions count from 1: position 20 falls on pixel 2, bit 4.
      child[static_cast<std::size_t>(pixelOfPosition(position))].mutations.push_back(
          BitMutation{g, pair.i, position, bitOfPosition(position)});
    }
    // The parents' rows are never the replaced one's, so the child can go in
    // at once.
    origins.at(static_cast<std::size_t>(replaced)) = std::move(child);
  });
  return origins;
}

std::optional<BlockOrigins> winnerOrigins(const BlockReplay& replay) {
  const std::optional<Winner> winner = winnerOf(replay);
  if (!winner) return std::nullopt;
  // The generation is an index and originsAfter takes a count, so a winner in generation 0 needs
  // one generation replayed.
  return originsAfter(replay, winner->generation + 1).at(static_cast<std::size_t>(winner->member));
}

}  // namespace zub::shell
