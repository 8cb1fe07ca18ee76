#pragma once
// The steps of the four image operations. Each throws on failure; the
// dispatcher's error path handles it.
#include <cstdint>

#include "pipeline_state.h"
#include "restore/convergence.h"
#include "run_summary.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"
#include "window_port.h"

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
  ConvergenceRecord convergence;
  ParallelRows* team = nullptr;  // what the restoration ran on, and the measures run on
};

void contractPicture(WindowPort& window, Frame target, int16 pictureWidth, PipelineState& state);
void expandPicture(WindowPort& window, Frame target, PipelineState& state);
void grayPictures(WindowPort& window);
RestorationOutcome restorePicture(WindowPort& window, const PipelineState& state);

}  // namespace zub
