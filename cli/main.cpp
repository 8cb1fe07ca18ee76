// zubgenetico-cli: the window's pipeline without the window, for batches and
// reproducible experiments.
#include <malloc.h>

#include <iostream>

#include "options.h"
#include "output_status.h"
#include "run_stages.h"
#include "run_stamps.h"
#include "run_study.h"
#include "stop_signals.h"

namespace {

int run(int argc, char* argv[]) {
  const auto parsed = zub::cli::parseCommandLine(argc, argv);
  if (!parsed.options) {
    std::cerr << parsed.error << "\n\n" << zub::cli::usageText();
    return 2;
  }
  if (parsed.options->help) {
    std::cout << zub::cli::usageText();
    return 0;
  }
  if (parsed.options->version) {
    std::cout << zub::cli::versionText();
    return 0;
  }
  if (parsed.options->study) return zub::cli::runStudy(*parsed.options);
  return zub::cli::runStages(*parsed.options);
}

}  // namespace

int main(int argc, char* argv[]) {
  zub::cli::runStamp("main");
  // Arrays of a megabyte or more go back to the system as soon as they are
  // freed. Left to itself, glibc raises this threshold to the size of the first
  // large array freed and keeps later ones of that size in its heap, where
  // they add to the peak memory of a run.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  zub::cli::watchStopSignals();
  const int status = zub::cli::statusAfterOutput(run(argc, argv));
  zub::cli::runStamp("fin");
  return status;
}
