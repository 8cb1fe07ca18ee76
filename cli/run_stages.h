#pragma once
// The whole pipeline for one picture, as the window's commands run it.
#include "options.h"

namespace zub::cli {

// Exit status: 0 success, 1 an operation, the picture or the report failed,
// 2 a report path refused before anything runs, 128 + the signal's number when
// a stop signal ended the run (stop_signals.h).
int runStages(const Options& options);

}  // namespace zub::cli
