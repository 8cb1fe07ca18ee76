#pragma once
// The summary of a completed restoration: its seven candidates measured
// against the opened picture in gray over the block grid, beside what it ran
// with.
#include <cstdint>
#include <optional>

#include "operations.h"
#include "platform/picture.h"
#include "run_summary.h"

namespace zub {

// The gray levels of rows 0..rows-1 and pixels 0..columns-1 of a picture, as
// the gray step makes them (a picture already gray keeps its levels).
// Fails (OutOfRange) when the picture does not cover that area.
GrayImage grayLevelsOf(const Picture& picture, int rows, int columns);

// The blocks' part of an H x P working area: all H rows and the first
// 4 floor(P / 4) columns. The last P mod 4 columns belong to no block, are
// never restored and stay black, so nothing is measured there.
struct GridArea {
  std::int32_t rows = 0, columns = 0;
};
GridArea gridAreaOf(std::int32_t rows, std::int32_t pixelWidth);

// Whether the picture covers the grid of an H x P area, so that its gray
// levels there can be made.
bool coversGrid(const Picture* picture, std::int32_t rows, std::int32_t pixelWidth);

// Every candidate of allCandidates against the opened picture in gray over
// the grid: the expanded gray picture, the two zooms, the bicubic and Lanczos
// enlargements of the half-size picture the zooms start from (made here), the
// restoration's unsmoothed and restored pictures. None when there is no
// opened picture that covers the grid, or a candidate does not.
std::optional<CandidateMeasures> measureCandidates(const Picture* opened, const RestorationOutcome& outcome,
                                                   const PipelineState& state);

RunSummary summariseRestoration(const Picture* opened, const RestorationOutcome& outcome,
                                const PipelineState& state);

}  // namespace zub
