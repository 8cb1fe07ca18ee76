#pragma once
// The summary of a completed restoration: its four candidates measured
// against the opened picture in gray, beside what it ran with.
#include <optional>

#include "operations.h"
#include "platform/picture.h"
#include "run_summary.h"

namespace zub {

// The gray levels of rows 0..rows-1 and pixels 0..columns-1 of a picture, as
// the gray step makes them (a picture already gray keeps its levels).
// Fails (OutOfRange) when the picture does not cover that area.
GrayImage grayLevelsOf(const Picture& picture, int rows, int columns);

// The expanded gray picture, the two zooms and the restored picture, each
// against the opened one over H x P; none when there is no opened picture
// that covers the area, or a candidate does not.
std::optional<CandidateMeasures> measureCandidates(const Picture* opened, const RestorationOutcome& outcome,
                                                   const PipelineState& state);

RunSummary summariseRestoration(const Picture* opened, const RestorationOutcome& outcome,
                                const PipelineState& state);

}  // namespace zub
