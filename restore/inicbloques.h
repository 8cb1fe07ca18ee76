#pragma once
// The restoration driver: cuts the picture into 4 x 4 blocks, restores each
// with its own genetic algorithm and assembles the result.
#include <cstdint>

#include "restore/convergence.h"
#include "restore/finished_rows.h"
#include "restore/quality_record.h"
#include "restore/restore_progress.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"
#include "transforms/row_bytes.h"

namespace zub {

class ParallelRows;

struct RestoreRun {
  int16 population = 30;   // N, at least 4
  std::uint64_t seed = 0;  // the restoration's base seed S
  // At most this many threads restore the blocks, on the team (the calling
  // thread among them); 0 or 1, or no team: the calling thread only.
  unsigned threads = 1;
  // Set: filled with the run's convergence once the whole picture is restored.
  ConvergenceRecord* convergence = nullptr;
  ParallelRows* team = nullptr;
  // Set: filled, H x W, with every block's best before the final smoothing
  // (all 0 with no generation); the columns past the grid stay 0, as in the
  // restored picture.
  GrayImage* unsmoothed = nullptr;
  // Both set: filled with how close each point's best came to `original`
  // (at least H x 4 floor(W / 4), the pixels the grid covers; a smaller one
  // fails as out of range before any block is restored). Like the
  // convergence, neither is written by a run that stops.
  const GrayImage* original = nullptr;
  QualityRecord* quality = nullptr;
  // Where the rows of the restored levels, and of the unsmoothed blocks when
  // kept, are handed out as they become final, for files that follow them
  // while the run goes on.
  const RowFollowers* followers = nullptr;
};

GrayImage inicbloques(int16 H, int16 W, const RowBytes& pixelRows, float umbral, float ws,
                      int16 iterations, const GrayImage& zoomAveraged,
                      const GrayImage& zoomBilinear, const RestoreRun& run,
                      RestoreProgress& progress);

// The same, from the picture's gray levels already made (GrayFromRowBytes of
// its H x W pixels), for a caller that has them without a copy of the rows.
GrayImage inicbloques(int16 H, int16 W, const GrayImage& reference, float umbral, float ws,
                      int16 iterations, const GrayImage& zoomAveraged,
                      const GrayImage& zoomBilinear, const RestoreRun& run,
                      RestoreProgress& progress);

}  // namespace zub
