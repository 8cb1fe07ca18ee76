#pragma once
// The steps of the four image operations. Each throws on failure; the
// dispatcher's error path handles it.
#include <cstdint>

#include "pipeline_state.h"
#include "restore/convergence.h"
#include "restore/quality_record.h"
#include "run_summary.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"
#include "feedback_port.h"
#include "frame_port.h"
#include "parameter_port.h"
#include "run_controls.h"

namespace zub {

// What a whole restoration read and made, for its summary.
struct RestorationOutcome {
  std::int32_t pictureWidth, pictureHeight;
  std::int32_t rows, columns;  // the working area, H x P
  RestorationTexts texts;
  std::uint64_t seed;
  unsigned threads;
  GrayImage expandedGray;  // the expanded picture's gray levels over the area
  GrayImage restored;
  GrayImage unsmoothed;    // every block's best before the final smoothing, H x P
  ConvergenceRecord convergence;
  ParallelRows* team = nullptr;  // what the restoration ran on, and the measures run on
  // How close each generation's best came to the opened picture in gray over
  // the grid; empty when no summary was wanted or there was nothing to
  // compare with.
  QualityRecord quality = {};
};

// Each takes the parts of the window it uses. A team, when given, shares out
// the rows of the passes that cannot fail part-way.
void contractPicture(FramePort& frames, FeedbackPort& feedback, ParallelRows* team, Frame target,
                     int16 pictureWidth, PipelineState& state);
void expandPicture(FramePort& frames, FeedbackPort& feedback, ParallelRows* team, Frame target,
                   PipelineState& state);
void grayPictures(FramePort& frames, ParameterPort& fields, ParallelRows* team);
RestorationOutcome restorePicture(FramePort& frames, ParameterPort& fields, FeedbackPort& feedback,
                                  const RunControls& controls, const PipelineState& state);

}  // namespace zub
