// Operation 3: the expanded picture is reloaded into Picture3, restored block by
// block by the genetic algorithm, and the restored gray levels written back.
// The outcome also keeps the blocks' best before the final smoothing and, for a
// summary, how close each generation came to the opened picture in gray.
// A restoration stopped between rows of blocks leaves Picture3 as it was.
#include <optional>

#include "gray_write_back.h"
#include "operations.h"
#include "parameter_texts.h"
#include "parameters.h"
#include "restore/inicbloques.h"
#include "run_measures.h"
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
Parameters readParameters(ParameterPort& fields) {
  const std::string umbral = fields.parameterText(ParameterField::Umbral);
  const std::string ws = fields.parameterText(ParameterField::WS);
  const std::string iterations = fields.parameterText(ParameterField::Iter);
  Parameters p{};
  p.texts = {umbral, iterations, ws, {}};
  p.iterations = toInt16Parameter(fields, iterations, "Núm. iteraciones");
  p.ws = toSingleParameter(fields, ws, "Ws");
  p.umbral = toSingleParameter(fields, umbral, "Umbral");
  p.texts.poblacion = fields.parameterText(ParameterField::Poblacion);
  p.population = toInt16Parameter(fields, p.texts.poblacion, "Población");
  if (p.population < parameters::minimumRunPopulation)
    failOutOfRange("la población es de " + std::to_string(p.population) + "; hacen falta al menos " +
                   std::to_string(parameters::minimumRunPopulation) + " para las tres semillas");
  return p;
}

}  // namespace

RestorationOutcome restorePicture(FramePort& frames, ParameterPort& fields, FeedbackPort& feedback,
                                  const RunControls& controls, const PipelineState& state) {
  // What Picture3 shows now, kept aside (moved, not copied): a failed load
  // leaves the frame as it was, and so does a restoration that is stopped.
  std::optional<Picture> before = frames.exchangePicture(Frame::Picture3, std::nullopt);
  const auto putBack = [&] { frames.exchangePicture(Frame::Picture3, std::move(before)); };
  try {
    frames.loadPicture(Frame::Picture3, workFile(frames, texts::expandedFile));
  } catch (...) {
    putBack();
    throw;
  }
  // Read-only until the restored levels are written back.
  const ConstBitmapRecord record = queryPicture(frames.picture(Frame::Picture3));
  const WorkingArea area = workingAreaOf(record);
  ConstPictureBits bits(record);
  Parameters p = readParameters(fields);
  RestorationOutcome outcome{record.width, record.height, area.rows, area.pixelWidth, std::move(p.texts),
                             controls.seed(), controls.threads, {}, {}, {}, {}};
  outcome.team = controls.threadPool;
  RestoreRun run{p.population, outcome.seed, outcome.threads, &outcome.convergence, outcome.team};
  run.unsmoothed = &outcome.unsmoothed;
  run.followers = controls.rowFollowers;
  // The closeness to the original is tallied only for a summary, and only
  // when the opened picture covers the grid: otherwise the run costs what it
  // always has.
  GrayImage original;
  if (controls.wantsRunSummary && coversGrid(frames.picture(Frame::Picture1), area.rows, area.pixelWidth)) {
    const GridArea grid = gridAreaOf(area.rows, area.pixelWidth);
    original = grayLevelsOf(*frames.picture(Frame::Picture1), grid.rows, grid.columns);
    run.original = &original;
    run.quality = &outcome.quality;
  }
  WindowProgress progress(feedback, controls.stopRequested, controls.stopRequestedDuringRow);
  // The working area's gray levels straight from the frame: every row of the
  // area lies within the picture, so the checks and failures are those of the
  // driver's own conversion of a copy of the rows.
  const int16 rows = toInt16(area.rows, "filas");
  const int16 columns = toInt16(area.pixelWidth, "columnas");
  outcome.expandedGray = GrayFromPictureBits(rows, columns, bits, controls.rowTeam);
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
  PictureBits restored(queryPicture(frames.changePicture(Frame::Picture3)));
  writeGrayBack(frames, controls.rowTeam, Frame::Picture3, restored, area.rows, outcome.restored);
  frames.savePicture(Frame::Picture3, workFile(frames, texts::restoredFile));
  restored.release();
  return outcome;
}

}  // namespace zub
