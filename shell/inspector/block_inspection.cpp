/*
 * Turns a chosen pixel into everything shown of its block, or into a text saying why there is
 * nothing to show. inspectBlock checks its input, finds the block, replays its run from the given
 * seed, and derives populations, winner and origins from that replay. The pictures are read
 * afterwards through levelAt, whose nullopt beyond an edge lets the helpers work at the borders
 * without special cases.
 */
#include "block_inspection.h"

#include <exception>

#include "pipeline/run_measures.h"
#include "transforms/pixel_luminance.h"

namespace zub::shell {
namespace {

// Rows grow upwards and y grows downwards, hence topRow - y. With a = 8 the top row is 17, so y =
// 6 reads row 11 and y = 9 reads row 8, the block's own rows. A null picture leaves all levels
// empty.
Neighbourhood surroundingsIn(const Picture* picture, int a, int b) {
  Neighbourhood around;
  if (!picture) return around;
  // Row a + 3, the block's top line as shown, is y = 6.
  const int topRow = a + 3 + Neighbourhood::blockFirst;
  const int firstColumn = b - Neighbourhood::blockFirst;
  for (int y = 0; y < Neighbourhood::side; ++y)
    for (int x = 0; x < Neighbourhood::side; ++x)
      around.levels[static_cast<std::size_t>(y * Neighbourhood::side + x)] =
          levelAt(*picture, topRow - y, firstColumn + x);
  return around;
}

// All sixteen pixels or nothing: one pixel outside the picture makes the whole block nullopt.
std::optional<Block> blockIn(const Picture* picture, int a, int b) {
  if (!picture) return std::nullopt;
  Block block;
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) {
      const auto level = levelAt(*picture, a + r, b + s);
      if (!level) return std::nullopt;
      block(r, s) = *level;
    }
  return block;
}

InspectionOutcome refused(std::string reason) { return InspectionOutcome{std::nullopt, std::move(reason)}; }

}  // namespace

// The table turns the rank into an index, since populations are kept by index. Generation 0 is the
// first population; a generation or rank out of range throws.
const PackedChromosome& BlockInspection::memberAt(int generation, int rank) const {
  const RankRow& row = replay.tables.at(static_cast<std::size_t>(generation)).at(static_cast<std::size_t>(rank));
  return populations.at(static_cast<std::size_t>(generation)).at(static_cast<std::size_t>(row.index));
}

// If every pixel differs by 2, the sum is 64 and the result 4.
double blockError(const Block& block, const Block& original) {
  double sum = 0;
  for (std::size_t p = 0; p < 16; ++p) {
    const double d = static_cast<double>(block.levels[p]) - static_cast<double>(original.levels[p]);
    sum += d * d;
  }
  return sum / 16;
}

std::optional<std::uint8_t> levelAt(const Picture& picture, int row, int column) {
  if (row < 0 || column < 0 || row >= picture.height() || column >= picture.width()) return std::nullopt;
  const std::uint8_t* pixel = picture.row(row) + 3 * column;
  return PixelLuminance(pixel[0], pixel[1], pixel[2]);
}

InspectionOutcome inspectBlock(const InspectorInput& input) {
  // originalGray is not required here: without it only its surroundings, the original block and
  // the seed errors stay empty.
  if (!input.expandedGray || !input.restored || !input.zoomAveraged || !input.zoomBilinear)
    return refused("todavía no hay una restauración terminada que inspeccionar");
  const BlockChoice choice = blockAtPixel(input.fila, input.columna, input.pictureHeight, input.rows, input.columns);
  if (!choice.place) return refused(choice.refusal);
  try {
    BlockInspection out;
    out.place = *choice.place;
    out.texts = input.texts;
    // Filled before the setup below, which takes it as the picture the replay measures against.
    out.parameters = input.parameters;
    // The run's reference, as the restoration made it from the same picture.
    out.reference = grayLevelsOf(*input.expandedGray, input.rows, input.columns);
    const RestorationParameters& p = input.parameters;
    const ReplaySetup setup{out.reference, *input.zoomAveraged, *input.zoomBilinear, p.umbral, p.ws,
                            p.iterations,  p.population};
    const int a = out.place.a, b = out.place.b;
    out.replay = replayBlock(setup, a, b, input.seed);
    out.populations = populationsByGeneration(out.replay);
    out.winner = winnerOf(out.replay);
    out.winnerOrigins = winnerOrigins(out.replay);
    out.surroundings[static_cast<std::size_t>(Surroundings::OriginalGray)] = surroundingsIn(input.originalGray, a, b);
    out.surroundings[static_cast<std::size_t>(Surroundings::ExpandedGray)] = surroundingsIn(input.expandedGray, a, b);
    out.surroundings[static_cast<std::size_t>(Surroundings::Restored)] = surroundingsIn(input.restored, a, b);
    out.originalBlock = blockIn(input.originalGray, a, b);
    if (out.originalBlock)
      for (std::size_t n = 0; n < 3; ++n)
        out.seedErrors[n] = blockError(out.replay.seeds[n].chromosome.decode(), *out.originalBlock);
    return InspectionOutcome{std::move(out), {}};
  } catch (const std::exception& failure) {
    // A failure at any step drops the partly filled inspection and passes on its message as the
    // refusal.
    return refused(failure.what());
  }
}

}  // namespace zub::shell
