#pragma once
// The whole pipeline for one picture, as the window's commands run it.
#include "options.h"

namespace zub::cli {

// Exit status: 0 success, 1 an operation or the picture failed, 128 + the
// signal's number when a stop signal ended the run (stop_signals.h).
int runStages(const Options& options);

}  // namespace zub::cli
