// zubgenetico-cli: the window's pipeline without the window, for batches and
// reproducible experiments.
#include <iostream>

#include "options.h"
#include "run_stages.h"
#include "stop_signals.h"

int main(int argc, char* argv[]) {
  zub::cli::watchStopSignals();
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
  return zub::cli::runStages(*parsed.options);
}
