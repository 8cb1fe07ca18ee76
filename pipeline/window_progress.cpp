/*
 * Moves the window's bar from zero up to the number of block rows, one step per finished row.
 */
#include "window_progress.h"

namespace zub {

void WindowProgress::started(int rowsOfBlocks) {
  bar_.setDefaultPointer();
  bar_.setProgressVisible(true);
  bar_.setProgressMin(0.0f);
  bar_.setProgressMax(static_cast<float>(rowsOfBlocks));
  bar_.setProgressValue(0.0f);
}

// The row number is ignored, so the order in which rows finish does not matter.
void WindowProgress::rowFinished(int) { bar_.setProgressValue(bar_.progressValue() + 1.0f); }

void WindowProgress::finished() { bar_.setDefaultPointer(); }

bool WindowProgress::stopRequested() { return stopRequested_ && stopRequested_(); }

}  // namespace zub
