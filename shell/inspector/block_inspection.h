#pragma once
// Everything the block inspector shows of one block of a finished
// restoration, made once when it is opened: the block's place, its replayed
// run and the population at every generation, the winner and where its
// pixels came from, the block's surroundings in three pictures and the seeds'
// errors against the original. No Qt: the window only draws this.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "block_history.h"
#include "pipeline/run_summary.h"
#include "pixel_origin.h"
#include "platform/picture.h"
#include "pipeline/restoration_parameters.h"
#include "restore/block_place.h"
#include "restore/block_replay.h"
#include "transforms/gray_image.h"

namespace zub::shell {

// What a finished restoration left, and the pixel the user pointed at. The
// pointers need only live through inspectBlock; the pictures keep rows
// bottom-up, as the restoration does.
struct InspectorInput {
  const Picture* originalGray = nullptr;  // the opened picture after the gray step; may be missing
  const Picture* expandedGray = nullptr;  // the picture restored, in gray: the run's reference
  const Picture* restored = nullptr;
  const GrayImage* zoomAveraged = nullptr;
  const GrayImage* zoomBilinear = nullptr;
  int rows = 0, columns = 0;  // H x W, what the restoration took of the picture
  int pictureHeight = 0;      // the lines the pixel's row is counted in, from the top
  RestorationTexts texts;     // as the restoration read them, for the trace
  RestorationParameters parameters;  // the same, converted as it converted them
  std::uint64_t seed = 0;
  int fila = 0, columna = 0;  // the pixel, from the top line and the left
};

// 16 x 16 levels around the block as shown: y from the top, x from the
// left; the block covers y and x from 6 to 9. nullopt beyond the picture.
struct Neighbourhood {
  static constexpr int side = 16;
  static constexpr int blockFirst = 6;
  std::array<std::optional<std::uint8_t>, 256> levels{};

  std::optional<std::uint8_t> at(int y, int x) const { return levels[static_cast<std::size_t>(y * side + x)]; }
};

enum class Surroundings { OriginalGray, ExpandedGray, Restored };

struct BlockInspection {
  BlockPlace place;
  RestorationTexts texts;
  RestorationParameters parameters;
  BlockReplay replay;
  std::vector<std::vector<PackedChromosome>> populations;  // by index, at 0..G
  std::optional<Winner> winner;
  std::optional<BlockOrigins> winnerOrigins;
  std::array<Neighbourhood, 3> surroundings{};  // in the order of Surroundings
  std::optional<Block> originalBlock;           // nullopt when there is no original that covers it
  std::array<std::optional<double>, 3> seedErrors{};
  GrayImage reference;  // the expanded gray picture, for the fitness of any tile

  int generations() const { return generationCount(replay); }
  const Neighbourhood& around(Surroundings which) const { return surroundings[static_cast<std::size_t>(which)]; }
  // The member at `rank` of the table after `generation` generations.
  const PackedChromosome& memberAt(int generation, int rank) const;
};

// ECM: the mean of the 16 squared differences.
double blockError(const Block& block, const Block& original);

// The gray level of a picture's pixel (row bottom-up); nullopt outside it.
std::optional<std::uint8_t> levelAt(const Picture& picture, int row, int column);

// Either the inspection or, in Spanish, why there is none: a pixel outside
// the restored grid, a stage missing, or the run's own failure.
struct InspectionOutcome {
  std::optional<BlockInspection> inspection;
  std::string refusal;
};
InspectionOutcome inspectBlock(const InspectorInput& input);

}  // namespace zub::shell
