// Operation 3: the expanded picture is reloaded into Picture3, restored block by
// block by the genetic algorithm, and the restored gray levels written back.
// A restoration stopped between rows of blocks leaves Picture3 as it was.
#include <optional>

#include "gray_write_back.h"
#include "operations.h"
#include "parameter_texts.h"
#include "parameters.h"
#include "restore/inicbloques.h"
#include "transforms/gray_conversion.h"
#include "window_progress.h"
#include "work_files.h"

namespace zub {
namespace {

struct Parameters {
  int16 iterations;
  float ws;
  float umbral;
  int16 population;
  RestorationTexts texts;
};

// The texts are read Umbral, Ws, iterations and converted iterations, Ws,
// Umbral, so the first text that fails to convert is the same as ever.
Parameters readParameters(WindowPort& window) {
  const std::string umbral = window.parameterText(ParameterField::Umbral);
  const std::string ws = window.parameterText(ParameterField::WS);
  const std::string iterations = window.parameterText(ParameterField::Iter);
  Parameters p{};
  p.texts = {umbral, iterations, ws, {}};
  p.iterations = toInt16Parameter(window, iterations, "Núm. iteraciones");
  p.ws = toSingleParameter(window, ws, "Ws");
  p.umbral = toSingleParameter(window, umbral, "Umbral");
  p.texts.poblacion = window.parameterText(ParameterField::Poblacion);
  p.population = toInt16Parameter(window, p.texts.poblacion, "Población");
  if (p.population < parameters::minimumRunPopulation)
    failOutOfRange("la población es de " + std::to_string(p.population) + "; hacen falta al menos " +
                   std::to_string(parameters::minimumRunPopulation) + " para las tres semillas");
  return p;
}

}  // namespace

RestorationOutcome restorePicture(WindowPort& window, const PipelineState& state) {
  // What Picture3 shows now, kept aside (moved, not copied): a failed load
  // leaves the frame as it was, and so does a restoration that is stopped.
  std::optional<Picture> before = window.exchangePicture(Frame::Picture3, std::nullopt);
  const auto putBack = [&] { window.exchangePicture(Frame::Picture3, std::move(before)); };
  try {
    window.loadPicture(Frame::Picture3, workFile(window, texts::expandedFile));
  } catch (...) {
    putBack();
    throw;
  }
  const BitmapRecord record = queryPicture(window.picture(Frame::Picture3));
  const WorkingArea area = workingAreaOf(record);
  PictureBits bits(record);
  Parameters p = readParameters(window);
  RestorationOutcome outcome{record.width, record.height, area.rows, area.pixelWidth, std::move(p.texts),
                             window.restorationSeed(), window.restorationThreads(), {}, {}, {}};
  outcome.team = window.threadPool();
  const RestoreRun run{p.population, outcome.seed, outcome.threads, &outcome.convergence, outcome.team};
  WindowProgress progress(window);
  // The working area's gray levels straight from the frame: every row of the
  // area lies within the picture, so the checks and failures are those of the
  // driver's own conversion of a copy of the rows.
  const int16 rows = toInt16(area.rows, "filas");
  const int16 columns = toInt16(area.pixelWidth, "columnas");
  outcome.expandedGray = GrayFromPictureBits(rows, columns, bits, window.rowTeam());
  try {
    outcome.restored = inicbloques(rows, columns, outcome.expandedGray, p.umbral, p.ws, p.iterations,
                                   state.zoomAveraged, state.zoomBilinear, run, progress);
  } catch (const RestorationStopped&) {
    bits.release();
    putBack();
    throw;
  }
  before.reset();
  bits.release();
  PictureBits restored(queryPicture(window.changePicture(Frame::Picture3)));
  writeGrayBack(window, Frame::Picture3, restored, area.rows, outcome.restored);
  window.savePicture(Frame::Picture3, workFile(window, texts::restoredFile));
  restored.release();
  return outcome;
}

}  // namespace zub
