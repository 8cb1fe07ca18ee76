#pragma once
// The whole pipeline for one picture, as the window's commands run it.
#include "options.h"

namespace zub::cli {

// Exit status: 0 success, 1 an operation or the picture failed.
int runStages(const Options& options);

}  // namespace zub::cli
