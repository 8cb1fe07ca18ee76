/*
 * Takes a block trace through three separate steps: the destination is judged from the options, a
 * pixel is mapped to a block of the opened picture, and that block is replayed once a run is over.
 * The first two hand back a reason or a choice and print nothing, while the last tells its
 * failures on stderr and returns false. The replay joins the expanded gray picture in the shared
 * frames with the zooms, parameters and seed kept by the principal, so both must still belong to
 * the same run.
 */
#include "block_trace_file.h"

#include <iostream>

#include "path_identity.h"
#include "pipeline/difference_maps.h"
#include "pipeline/number_text.h"
#include "pipeline/restoration_parameters.h"
#include "pipeline/run_measures.h"
#include "report/block_trace.h"
#include "report/report_file.h"
#include "report_path.h"
#include "restore/block_replay.h"
#include "platform/system_error_text.h"

namespace zub::cli {

std::optional<std::string> tracePathRefusal(const Options& options) {
  // options.trace must hold a path, since it is dereferenced untested; options.report may be
  // absent.
  if (const auto refusal = reportPathRefusal(*options.trace, options.outputFolder, options.picture, traceFileNames))
    return refusal->reason;
  if (options.report && sameFile(*options.trace, *options.report))
    return "La traza \"" + options.trace->string() + "\" es el mismo fichero que el informe; indique otro.";
  return std::nullopt;
}

// The restoration takes the working area of the picture it restores, which
// has the size of the opened one.
BlockChoice tracedBlock(const Picture& opened, PixelPosition pixel) {
  const WorkingArea area = workingAreaOf(opened);
  return blockAtPixel(pixel.fila, pixel.columna, opened.height(), area.rows, area.pixelWidth);
}

bool writeBlockTrace(const SharedFrames& frames, const Principal& principal, const BlockPlace& place,
                     const std::filesystem::path& file) {
  const RunSummary* run = principal.lastRun();
  const Picture* expandedGray = frames.picture(Frame::Picture4);
  if (!run || !expandedGray) {
    std::cerr << "No hay restauración de la que trazar un bloque.\n";
    return false;
  }
  try {
    const PipelineState& state = principal.state();
    // The tool reads its numbers with a decimal point, as the run read them.
    const RestorationParameters p = readRestorationParameters(
        run->parameters, [](std::string_view text) { return parseDecimalNumber(text, '.'); });
    // The reference is cut to the run's own rows and columns, not to the size of the picture in
    // the frame.
    const GrayImage reference = grayLevelsOf(*expandedGray, run->rows, run->columns);
    const ReplaySetup setup{reference, state.zoomAveraged, state.zoomBilinear, p.umbral, p.ws, p.iterations,
                            p.population};
    const BlockReplay replay = replayBlock(setup, place.a, place.b, run->seed);
    // An engaged result is the failure, so falling through means the trace was written.
    if (const auto failure = writeReportFile(file, blockTraceJson(replay, place, run->parameters), "la traza")) {
      std::cerr << failure->reason << '\n';
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    std::cerr << "No se pudo trazar el bloque: " << failureText(e) << '\n';
    return false;
  }
}

}  // namespace zub::cli
