#include "inicbloques.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "parallel/parallel_rows.h"
#include "parallel/rows_in_order.h"
#include "restore/algoritmo_genetico.h"
#include "restore/block_grid.h"
#include "restore/block_smoothing.h"
#include "restore/quality_tally.h"
#include "restore/random_source.h"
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
  std::optional<QualityTally> quality;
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

// The same for the quality: sums of integers, one tally per thread.
void startQualityTallies(std::vector<WorkerState>& states, const GrayImage& original, int16 generations) {
  for (WorkerState& state : states) {
    state.quality.emplace(original, generations);
    state.work.quality = &*state.quality;
  }
}

QualityRecord sumOfQualityTallies(const std::vector<WorkerState>& states, const GrayImage& original,
                                  int16 generations) {
  QualityRecord total = QualityTally(original, generations).record();
  for (const WorkerState& state : states) total.add(state.quality->record());
  return total;
}

// What a part writes: the restored picture and, when asked, the blocks'
// best before their smoothing.
struct PartOutputs {
  GrayImage& restored;
  GrayImage* unsmoothed;
};

void writeBlock(GrayImage& picture, int a, int b, const Block& block) {
  for (int r = 0; r < 4; ++r) std::memcpy(picture.row(a + r) + b, block.levels.data() + 4 * r, 4);
}

// Rows of blocks are handed out in parts of this many blocks: small enough
// that the threads finish close together, large enough that handing them out
// costs nothing next to the blocks.
constexpr int kBlocksPerPart = 32;

// How often a caller that asks during rows is asked while it waits: often
// enough that a stop or a window's input is taken at once, rarely enough to
// cost nothing.
constexpr std::chrono::milliseconds kAskEvery{25};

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
                 WorkerState& state, const PartOutputs& outputs) {
  const int a = 4 * (part / parts.perRow);
  const int first = (part % parts.perRow) * kBlocksPerPart;
  const int end = first + kBlocksPerPart < grid.columns ? first + kBlocksPerPart : grid.columns;
  for (int bj = first; bj < end; ++bj) {
    if (state.work.watch) state.work.watch->tick();
    if (stopAsked(setup)) throw BlockRunStopped{};
    const int b = 4 * bj;
    Block block = bestOfBlockRun(setup, a, b, state.random, state.work);
    // The block lies inside the outputs, as the run checked it lies inside
    // the H x W reference.
    if (outputs.unsmoothed) writeBlock(*outputs.unsmoothed, a, b, block);
    smoothBlockRows(block);
    writeBlock(outputs.restored, a, b, block);
  }
}

// Every block writes its pixels, so only the columns past the grid need
// their zeros: the rest is left for the threads that write it to touch first,
// rather than cleared by the calling thread alone before they start.
GrayImage unsmoothedCanvas(int16 H, int16 W, const BlockGrid& grid) {
  GrayImage canvas = GrayImage::unfilled(H, W);
  const int first = 4 * grid.columns;
  if (grid.rows * 4 != H) {
    for (int r = 0; r < H; ++r) std::memset(canvas.row(r), 0, static_cast<std::size_t>(W));
    return canvas;
  }
  for (int r = 0; r < H && first < W; ++r) std::memset(canvas.row(r) + first, 0, static_cast<std::size_t>(W - first));
  return canvas;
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
  const bool measuring = run.original && run.quality;
  if (measuring) requireOriginalCoversGrid(*run.original, H, W);
  GrayImage output(H, W);
  // Filled beside the output and handed over only once the run has finished,
  // as the records are.
  std::optional<GrayImage> unsmoothed;
  if (run.unsmoothed) unsmoothed.emplace(unsmoothedCanvas(H, W, grid));
  // The arrays go when the run ends, on whatever way: the readers of their
  // rows are out of them first.
  RowsHandedOut handedOut(run.followers, output, unsmoothed ? &*unsmoothed : nullptr);
  // Raised once a stop is asked for, so that the blocks in progress give up
  // instead of finishing. Only the calling thread raises it.
  std::atomic<bool> stopping{false};
  GeneticSetup setup{reference,    H,           W, SmoothnessKernel(umbral, ws), iterations,
                     zoomAveraged, zoomBilinear, run.population};
  setup.stop = &stopping;

  progress.started(grid.rows);
  const Parts parts = partsOf(grid);
  const unsigned threads = run.team ? std::min(run.threads, run.team->threads()) : 1;
  const unsigned workers = rowWorkers(parts.count, threads);
  std::vector<WorkerState> states(workers, WorkerState{RandomSource(run.seed), {}, {}, {}});
  if (run.convergence) startTallies(states, iterations, run.population);
  if (measuring) startQualityTallies(states, *run.original, iterations);
  const PartOutputs outputs{output, unsmoothed ? &*unsmoothed : nullptr};
  int rowsReported = 0;
  const auto partDone = [&](int part) {
    if (stopping.load(std::memory_order_relaxed)) throw RestorationStopped(rowsReported);
    if ((part + 1) % parts.perRow != 0) return;
    const int bi = part / parts.perRow;
    progress.rowFinished(bi);
    rowsReported = bi + 1;
    handedOut.publish(std::min(4 * rowsReported, static_cast<int>(H)));
    // Throwing here also tells the other threads to take no more parts.
    if (progress.stopRequested()) {
      stopping.store(true, std::memory_order_relaxed);
      throw RestorationStopped(rowsReported);
    }
  };
  // Asked on the calling thread only, while it waits for a row or restores
  // blocks of its own (worker 0 is the calling thread, unless the team was
  // held and the run has threads of its own).
  const std::thread::id caller = std::this_thread::get_id();
  const auto askDuringRow = [&] {
    if (std::this_thread::get_id() != caller || stopping.load(std::memory_order_relaxed)) return;
    if (progress.stopRequestedDuringRow()) stopping.store(true, std::memory_order_relaxed);
  };
  std::optional<GenerationWatch> watch;
  CallerWait wait;
  if (progress.asksDuringRows()) {
    watch.emplace(run.population, kAskEvery, askDuringRow);
    states[0].work.watch = &*watch;
    wait = CallerWait{kAskEvery, askDuringRow};
  }
  try {
    runRowsInOrder(
        run.team, parts.count, workers,
        [&](int part, unsigned worker) { restorePart(setup, grid, parts, part, states[worker], outputs); },
        partDone, wait);
  } catch (const BlockRunStopped&) {
    // A row given up: the run ends as a stop after the rows reported.
    throw RestorationStopped(rowsReported);
  }
  if (run.convergence) *run.convergence = sumOfTallies(states, iterations, run.population);
  if (measuring) *run.quality = sumOfQualityTallies(states, *run.original, iterations);
  handedOut.finish();
  if (run.unsmoothed) *run.unsmoothed = std::move(*unsmoothed);
  progress.finished();
  return output;
}

}  // namespace zub
