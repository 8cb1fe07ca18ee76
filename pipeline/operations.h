#pragma once
// The steps of the four image operations. Each throws on failure; the
// dispatcher's error path handles it.
#include "pipeline_state.h"
#include "transforms/numeric.h"
#include "window_port.h"

namespace zub {

void contractPicture(WindowPort& window, Frame target, int16 pictureWidth, PipelineState& state);
void expandPicture(WindowPort& window, Frame target, PipelineState& state);
void grayPictures(WindowPort& window);
void restorePicture(WindowPort& window, const PipelineState& state);

}  // namespace zub
