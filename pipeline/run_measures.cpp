#include "run_measures.h"

#include <exception>
#include <vector>

#include "transforms/gray_area.h"
#include "transforms/gray_conversion.h"
#include "transforms/row_kernels.h"

namespace zub {

GrayImage grayLevelsOf(const Picture& picture, int rows, int columns) {
  if (rows > picture.height() || columns > picture.width())
    failOutOfRange("la imagen de " + std::to_string(picture.width()) + " x " +
                   std::to_string(picture.height()) + " no cubre el área de " + std::to_string(columns) +
                   " x " + std::to_string(rows));
  GrayImage levels = GrayImage::unfilled(rows, columns);
  for (int r = 0; r < rows; ++r) row_kernels::grayLevels(picture.row(r), levels.row(r), columns);
  return levels;
}

// A measure that cannot be taken is left out rather than turned into a
// failure: the restoration itself has completed by now.
std::optional<CandidateMeasures> measureCandidates(const Picture* opened, const RestorationOutcome& outcome,
                                                   const PipelineState& state) {
  if (!opened) return std::nullopt;
  try {
    const int rows = outcome.rows, columns = outcome.columns;
    const GrayImage reference = grayLevelsOf(*opened, rows, columns);
    const std::vector<GrayArea> candidates{
        GrayArea(outcome.expandedGray, rows, columns), GrayArea(state.zoomAveraged, rows, columns),
        GrayArea(state.zoomBilinear, rows, columns), GrayArea(outcome.restored, rows, columns)};
    const std::vector<QualityMeasures> measured =
        measureQualities(GrayArea(reference, rows, columns), candidates, outcome.team);
    // Placeholder until the new candidates are measured: the four known ones
    // go to their slots.
    CandidateMeasures all{};
    const Candidate known[] = {Candidate::ExpandedGray, Candidate::ZoomAveraged, Candidate::ZoomBilinear,
                               Candidate::Restored};
    for (std::size_t k = 0; k < 4; ++k) all[static_cast<std::size_t>(known[k])] = measured.at(k);
    return all;
  } catch (const std::exception&) {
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
  summary.parameters = outcome.texts;
  summary.seed = outcome.seed;
  summary.threads = outcome.threads;
  summary.seconds = state.seconds;
  summary.measures = measureCandidates(opened, outcome, state);
  summary.convergence = outcome.convergence;
  return summary;
}

}  // namespace zub
