#pragma once
// What the operations keep for one another for the whole run of the program.
#include <optional>

#include "run_summary.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

// The gray levels a run keeps that a front end may show or write as pictures
// of their own: the two zooms the restoration starts from and its blocks' best
// before the final smoothing.
struct KeptLevels {
  GrayImage zoomAveraged;
  GrayImage zoomBilinear;
  GrayImage unsmoothed;
};

struct PipelineState {
  // 0 at start, 1 after a contraction, 2 after an expansion: an expansion is
  // possible once after each contraction.
  int16 stage = 0;
  GrayImage contractedGray;  // the contracted picture's gray levels, until the expansion
  GrayImage zoomAveraged;    // its expansion by neighbour averaging
  GrayImage zoomBilinear;    // its expansion by bilinear interpolation
  // The half-size picture both zooms start from, kept from the expansion for
  // the standard resizes measured beside the restoration: the first H / 2
  // rows and floor(P / 2) columns of the contracted gray levels.
  GrayImage halfSizeGray;
  StageSeconds seconds;      // of the stages run since the picture was opened
  // The last restoration that completed; none while one runs or after one
  // failed. The unsmoothed picture is kept whether or not a summary is.
  std::optional<RunSummary> lastRun;
  GrayImage unsmoothed;  // H x P: every block's best before the final smoothing
};

}  // namespace zub
