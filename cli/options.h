#pragma once
// The command line of zubgenetico-cli, parsed and validated before anything
// runs: a bad parameter stops the tool with exit 2 and writes nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/parameters.h"
#include "study/sweep.h"

namespace zub::cli {

inline constexpr const char* defaultOutputFolder = "etapas";

// A pixel as the compare view's readout names it: the row from the top of the
// picture, the column from the left, both from 0.
struct PixelPosition {
  int fila = 0;
  int columna = 0;
};

struct Options {
  std::filesystem::path picture;
  std::filesystem::path outputFolder = defaultOutputFolder;
  // The parameter texts, as the window's fields would hold them.
  std::string umbral = parameters::defaultUmbral;
  std::string iteraciones = parameters::defaultIter;
  std::string ws = parameters::defaultWS;
  std::string poblacion = parameters::defaultPoblacion;
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> report;  // --informe: where the JSON report goes
  // --bloque and --traza, given together: the replay of the block holding
  // this pixel goes to that file once the run has ended well.
  std::optional<PixelPosition> block;
  std::optional<std::filesystem::path> trace;
  unsigned threads = 0;  // 0: all cores
  bool quiet = false;    // --silencioso: errors only
  bool help = false;
  bool version = false;

  // A parameter study (--estudio): the CSV it writes, every IMAGEN, the
  // sweeps in the order given, K repetitions and the part I/N to run.
  std::optional<std::filesystem::path> study;
  std::vector<std::filesystem::path> pictures;
  std::vector<study::Sweep> sweeps;
  std::uint64_t repetitions = 1;
  std::uint64_t part = 1, parts = 1;
};

struct ParseOutcome {
  std::optional<Options> options;
  std::string error;  // Spanish, naming the option or parameter at fault
};

ParseOutcome parseCommandLine(int argc, const char* const argv[]);
const char* usageText();
// "zubgenetico-cli " and the project's version.
const char* versionText();

}  // namespace zub::cli
