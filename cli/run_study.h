#pragma once
// A parameter study from the command line: the options turned into the
// study's plan, each picture's stages run once in memory, the restorations of
// the part asked for run one after the other on all the threads, the CSV
// rewritten after each, the progress on a terminal and the summary at the end.
#include "options.h"

namespace zub::cli {

// Exit status: 0 success; 1 a picture could not be opened, its stages or a
// restoration failed, or the CSV could not be written (the rows written stay);
// 2 the seeds do not fit; 128 + the signal's number when a stop signal ended
// the study (the rows of the finished runs stay).
int runStudy(const Options& options);

}  // namespace zub::cli
