/*
 * Builds the summary of a finished restoration from what the run recorded and from scores of its
 * candidates. summariseRestoration copies the recorded values and calls measureCandidates, which
 * converts the opened picture to gray and compares each candidate with it. Reference and
 * candidates are all cut to the one grid that gridAreaOf derives, so their scores cover the same
 * pixels. coversGrid lets a caller test that grid first, where grayLevelsOf would fail.
 */
#include "run_measures.h"

#include <exception>
#include <vector>

#include "resize/standard_enlargement.h"
#include "restore/block_grid.h"
#include "transforms/gray_area.h"
#include "transforms/gray_conversion.h"
#include "transforms/row_kernels.h"

namespace zub {

GrayImage grayLevelsOf(const Picture& picture, int rows, int columns) {
  // Checked before the image is allocated, so the loop below never asks for a row or pixel outside
  // the picture.
  if (rows > picture.height() || columns > picture.width())
    failOutOfRange("la imagen de " + std::to_string(picture.width()) + " x " +
                   std::to_string(picture.height()) + " no cubre el área de " + std::to_string(columns) +
                   " x " + std::to_string(rows));
  GrayImage levels = GrayImage::unfilled(rows, columns);
  for (int r = 0; r < rows; ++r) row_kernels::grayLevels(picture.row(r), levels.row(r), columns);
  return levels;
}

// The restoration's own rule for its blocks; H and P come from a working
// area, which the restoration has checked to fit 16 bits.
GridArea gridAreaOf(std::int32_t rows, std::int32_t pixelWidth) {
  // The casts would silently change a value beyond 16 bits. With P = 10 there are 2 whole blocks
  // across, so the grid is 8 columns wide.
  const BlockGrid blocks = blockGridOf(static_cast<int16>(rows), static_cast<int16>(pixelWidth));
  return GridArea{4 * blocks.rows, 4 * blocks.columns};
}

bool coversGrid(const Picture* picture, std::int32_t rows, std::int32_t pixelWidth) {
  const GridArea grid = gridAreaOf(rows, pixelWidth);
  // A null picture or an empty grid counts as not covered: P = 3 holds no whole block, giving 0
  // columns and false.
  return picture && grid.rows > 0 && grid.columns > 0 && picture->height() >= grid.rows &&
         picture->width() >= grid.columns;
}

// A measure that cannot be taken is left out rather than turned into a
// failure: the restoration itself has completed by now.
std::optional<CandidateMeasures> measureCandidates(const Picture* opened, const RestorationOutcome& outcome,
                                                   const PipelineState& state) {
  if (!opened) return std::nullopt;
  try {
    const GridArea grid = gridAreaOf(outcome.rows, outcome.columns);
    // An opened picture smaller than the grid throws here, and the catch below turns that into no
    // measures.
    const GrayImage reference = grayLevelsOf(*opened, grid.rows, grid.columns);
    const StandardEnlargements standard = standardEnlargements(state.halfSizeGray, outcome.team);
    const auto area = [&](const GrayImage& image) { return GrayArea(image, grid.rows, grid.columns); };
    // In the order of allCandidates.
    const std::vector<GrayArea> candidates{area(outcome.expandedGray), area(state.zoomAveraged),
                                           area(state.zoomBilinear),   area(standard.bicubic),
                                           area(standard.lanczos),     area(outcome.unsmoothed),
                                           area(outcome.restored)};
    const std::vector<QualityMeasures> measured = measureQualities(area(reference), candidates, outcome.team);
    CandidateMeasures all{};
    // at() throws if fewer than seven results came back, instead of reading past the end.
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = measured.at(k);
    return all;
  } catch (const std::exception&) {
    // One failing candidate discards all seven, as the array cannot mark a single entry as
    // missing.
    return std::nullopt;
  }
}

RunSummary summariseRestoration(const Picture* opened, const RestorationOutcome& outcome,
                                const PipelineState& state) {
  RunSummary summary;
  summary.pictureWidth = outcome.pictureWidth;
  summary.pictureHeight = outcome.pictureHeight;
  summary.rows = outcome.rows;
  summary.columns = outcome.columns;
  const GridArea grid = gridAreaOf(outcome.rows, outcome.columns);
  summary.gridRows = grid.rows;
  summary.gridColumns = grid.columns;
  summary.parameters = outcome.texts;
  summary.seed = outcome.seed;
  summary.threads = outcome.threads;
  summary.seconds = state.seconds;
  // When this is unset, the rest of the summary is still filled in.
  summary.measures = measureCandidates(opened, outcome, state);
  summary.convergence = outcome.convergence;
  summary.quality = outcome.quality;
  return summary;
}

}  // namespace zub
