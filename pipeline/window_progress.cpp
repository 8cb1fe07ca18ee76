/*
 * Passes the restoration's callbacks on to the window; started comes first, as it zeroes the bar
 * that rowFinished steps.
 */
#include "window_progress.h"

namespace zub {

void WindowProgress::started(int rowsOfBlocks) {
  window_.setDefaultPointer();
  window_.setProgressVisible(true);
  window_.setProgressMin(0.0f);
  window_.setProgressMax(static_cast<float>(rowsOfBlocks));
  window_.setProgressValue(0.0f);
}

// The row's number is ignored: three calls take the bar from 0 to 3.
void WindowProgress::rowFinished(int) { window_.setProgressValue(window_.progressValue() + 1.0f); }

void WindowProgress::finished() { window_.setDefaultPointer(); }

bool WindowProgress::stopRequested() { return window_.restorationStopRequested(); }

}  // namespace zub
