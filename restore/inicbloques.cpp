#include "inicbloques.h"

#include <optional>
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
  std::optional<ConvergenceTally> tally;
};

// Each thread tallies its own blocks; the sums are of integers, so adding the
// threads' tallies gives the same record for any number of threads.
void startTallies(std::vector<WorkerState>& states, int16 generations, int16 population) {
  for (WorkerState& state : states) {
    state.tally.emplace(generations, population);
    state.work.tally = &*state.tally;
  }
}

ConvergenceRecord sumOfTallies(const std::vector<WorkerState>& states, int16 generations,
                               int16 population) {
  ConvergenceRecord total = ConvergenceTally(generations, population).record();
  for (const WorkerState& state : states) total.add(state.tally->record());
  return total;
}

void restoreRowOfBlocks(const GeneticSetup& setup, const BlockGrid& grid, int bi,
                        WorkerState& state, GrayImage& output) {
  const int a = 4 * bi;
  for (int bj = 0; bj < grid.columns; ++bj) {
    const int b = 4 * bj;
    const Block block = restoreBlock(setup, a, b, state.random, state.work);
    for (int r = 0; r < 4; ++r)
      for (int s = 0; s < 4; ++s) output.set(a + r, b + s, block(r, s));
  }
}

}  // namespace

GrayImage inicbloques(int16 H, int16 W, const RowBytes& pixelRows, float umbral, float ws,
                      int16 iterations, const GrayImage& zoomAveraged,
                      const GrayImage& zoomBilinear, const RestoreRun& run,
                      RestoreProgress& progress) {
  return inicbloques(H, W, GrayFromRowBytes(H, W, pixelRows), umbral, ws, iterations, zoomAveraged,
                     zoomBilinear, run, progress);
}

GrayImage inicbloques(int16 H, int16 W, const GrayImage& reference, float umbral, float ws,
                      int16 iterations, const GrayImage& zoomAveraged,
                      const GrayImage& zoomBilinear, const RestoreRun& run,
                      RestoreProgress& progress) {
  const BlockGrid grid = blockGridOf(H, W);
  GrayImage output(H, W);
  const GeneticSetup setup{reference,    H,           W, SmoothnessKernel(umbral, ws), iterations,
                           zoomAveraged, zoomBilinear, run.population};

  progress.started(grid.rows);
  const unsigned workers = rowWorkers(grid.rows, run.threads);
  std::vector<WorkerState> states(workers, WorkerState{RandomSource(run.seed), {}, {}});
  if (run.convergence) startTallies(states, iterations, run.population);
  runRowsInOrder(
      grid.rows, workers,
      [&](int bi, unsigned worker) { restoreRowOfBlocks(setup, grid, bi, states[worker], output); },
      [&](int bi) {
        progress.rowFinished(bi);
        // Throwing here also tells the other threads to take no more rows.
        if (progress.stopRequested()) throw RestorationStopped(bi + 1);
      });
  if (run.convergence) *run.convergence = sumOfTallies(states, iterations, run.population);
  progress.finished();
  return output;
}

}  // namespace zub
