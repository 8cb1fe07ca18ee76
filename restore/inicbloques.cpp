#include "inicbloques.h"

#include <cstring>
#include <vector>

#include "restore/algoritmo_genetico.h"
#include "restore/block_grid.h"
#include "restore/random_source.h"
#include "restore/row_scheduler.h"
#include "transforms/gray_conversion.h"

namespace zub {
namespace {

// One thread's generator and scratch space. Each block reseeds the generator
// from the base seed and its own index, so which thread runs it does not matter.
// Cache-line aligned: the generator's state is written at every draw, and
// sharing a line with the next thread's state would make it bounce between
// cores.
struct alignas(64) WorkerState {
  RandomSource random;
  GeneticWorkspace work;
};

// Rows of blocks are handed out in parts of this many blocks: small enough
// that the threads finish close together, large enough that handing them out
// costs nothing next to the blocks.
constexpr int kBlocksPerPart = 32;

struct Parts {
  int perRow;
  int count;
};

Parts partsOf(const BlockGrid& grid) {
  const int perRow = grid.columns <= kBlocksPerPart ? 1 : (grid.columns + kBlocksPerPart - 1) / kBlocksPerPart;
  return Parts{perRow, grid.rows * perRow};
}

// Blocks part * kBlocksPerPart .. of the row of blocks the part belongs to.
void restorePart(const GeneticSetup& setup, const BlockGrid& grid, const Parts& parts, int part,
                 WorkerState& state, GrayImage& output) {
  const int a = 4 * (part / parts.perRow);
  const int first = (part % parts.perRow) * kBlocksPerPart;
  const int end = first + kBlocksPerPart < grid.columns ? first + kBlocksPerPart : grid.columns;
  for (int bj = first; bj < end; ++bj) {
    const int b = 4 * bj;
    const Block block = restoreBlock(setup, a, b, state.random, state.work);
    // The block lies inside the output, as restoreBlock checked it lies
    // inside the H x W reference.
    for (int r = 0; r < 4; ++r) std::memcpy(output.row(a + r) + b, block.levels.data() + 4 * r, 4);
  }
}

}  // namespace

GrayImage inicbloques(int16 H, int16 W, const RowBytes& pixelRows, float umbral, float ws,
                      int16 iterations, const GrayImage& zoomAveraged,
                      const GrayImage& zoomBilinear, const RestoreRun& run,
                      RestoreProgress& progress) {
  const GrayImage reference = GrayFromRowBytes(H, W, pixelRows);
  const BlockGrid grid = blockGridOf(H, W);
  GrayImage output(H, W);
  const GeneticSetup setup{reference,    H,           W, SmoothnessKernel(umbral, ws), iterations,
                           zoomAveraged, zoomBilinear, run.population};

  progress.setDefaultPointer();
  progress.setProgressVisible(true);
  progress.setProgressMin(0.0f);
  progress.setProgressMax(static_cast<float>(grid.rows));
  progress.setProgressValue(0.0f);

  const Parts parts = partsOf(grid);
  const unsigned workers = rowWorkers(parts.count, run.threads);
  std::vector<WorkerState> states(workers, WorkerState{RandomSource(run.seed), {}});
  runRowsInOrder(
      parts.count, workers,
      [&](int part, unsigned worker) { restorePart(setup, grid, parts, part, states[worker], output); },
      [&](int part) {
        if ((part + 1) % parts.perRow == 0) progress.setProgressValue(progress.progressValue() + 1.0f);
      });

  progress.setDefaultPointer();
  return output;
}

}  // namespace zub
