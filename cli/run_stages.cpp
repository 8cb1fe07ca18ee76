#include "run_stages.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "headless_window.h"
#include "pipeline/principal.h"
#include "platform/picture_file.h"
#include "platform/system_error_text.h"
#include "platform/temp_files.h"
#include "stop_signals.h"
#include "report/report_file.h"
#include "report/run_report.h"
#include "block_trace_file.h"
#include "report_path.h"
#include "run_stamps.h"
#include "transforms/failure.h"
#include "run_files.h"

namespace zub::cli {
namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
}

bool openPicture(HeadlessWindow& window, Principal& principal, const std::filesystem::path& file) {
  const auto start = std::chrono::steady_clock::now();
  LoadResult loaded = loadPictureFile(file, window.rowTeam());
  principal.pictureOpened(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (!loaded) {
    std::cerr << "No se puede abrir la imagen \"" << file.string() << "\": "
              << loaded.error.message << '\n';
    return false;
  }
  // Two independent copies, as the window's open command makes them; the
  // second is made when the contraction first changes it.
  window.frames().set(Frame::Picture1, std::move(*loaded.picture));
  window.frames().share(Frame::Picture2, window.frames().held(Frame::Picture1));
  return true;
}

bool prepareFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    std::cerr << "No se puede crear la carpeta de salida \"" << folder.string() << "\": "
              << systemErrorText(ec) << '\n';
    return false;
  }
  return true;
}

// The report of the restoration just completed, as the picture was named.
bool writeReport(const Principal& principal, const Options& options) {
  const RunSummary* run = principal.lastRun();
  if (!run) {
    std::cerr << "No hay restauración de la que informar.\n";
    return false;
  }
  if (const auto failure = writeReportFile(*options.report, runReportJson(*run, options.picture.string()))) {
    std::cerr << failure->reason << '\n';
    return false;
  }
  return true;
}

// The magnitude map of the restoration against the original in gray, the
// run's own file: made while the restoration ran, following its rows, or,
// when its writer came too late, written now from the two pictures
// themselves, a few rows at a time, while genetico.bmp may still be written.
// Either way it takes its place only once genetico.bmp is in its own, as when
// the two were written one after the other. Nothing else reads the original
// in gray or the restoration: the write holds them until the map is written,
// and they go then. Why the map cannot be asked for, when it cannot.
std::optional<Failure> saveDifferenceMap(HeadlessWindow& window, const std::filesystem::path& folder) {
  try {
    window.saveRunDifference(Frame::Picture1, Frame::Picture3, folder / differenceFile);
    window.frames().clear(Frame::Picture1);
    window.frames().clear(Frame::Picture3);
    return std::nullopt;
  } catch (const ImageFailure& e) {
    return e.failure();
  } catch (const std::exception& e) {
    return Failure{FailureKind::Unexpected, failureText(e)};
  }
}

// The two zooms the restoration starts from, in gray, are known before it
// runs: their files are made beside their places meanwhile, from the levels it
// reads too, and are given their turns only after the map's, so that a stop
// or a failure before leaves nothing of them. Levels the run did not keep give
// no file.
struct ZoomsAhead {
  BackgroundWriter::Ahead averaged, bilinear;
};

ZoomsAhead writeZoomsAhead(HeadlessWindow& window, const PipelineState& state,
                           const std::filesystem::path& folder) {
  ZoomsAhead zooms;
  if (!state.zoomAveraged.empty())
    zooms.averaged = window.saveRunLevelsAhead(state.zoomAveraged, folder / zoomAveragedFile);
  if (!state.zoomBilinear.empty())
    zooms.bilinear = window.saveRunLevelsAhead(state.zoomBilinear, folder / zoomBilinearFile);
  return zooms;
}

// The files made from the restoration's rows follow them while it runs
// (followed_files.h). The window is told no more rows will come on every way
// out of the restoration.
struct FollowedRestoration {
  HeadlessWindow& window;
  explicit FollowedRestoration(HeadlessWindow& w) : window(w) { window.followRestoration(); }
  FollowedRestoration(const FollowedRestoration&) = delete;
  FollowedRestoration& operator=(const FollowedRestoration&) = delete;
  ~FollowedRestoration() { window.closeFollowedRows(); }
};

// The two zooms and the blocks' best before the final smoothing, in gray,
// take their turns after the map as the run's own files: a failure of the map
// leaves them unwritten, as any file after a failed one. The unsmoothed
// picture's file has followed the restoration's rows (or, when it came too
// late, is written from its levels now), and the levels go once it is
// written (a driver that does not keep them leaves them empty, and no file);
// a trace still reads the zooms, and nothing else does once their files are
// made. Why one cannot be made, when it cannot.
std::optional<Failure> saveKeptPictures(HeadlessWindow& window, Principal& principal, ZoomsAhead& zooms,
                                        bool traced, const std::filesystem::path& folder) {
  try {
    window.giveTurn(zooms.averaged);
    window.giveTurn(zooms.bilinear);
    // The file that followed the rows from the start holds the final array;
    // one that came too late is dropped, and the array written as it is.
    const bool followed =
        !principal.state().unsmoothed.empty() && window.giveFollowedTurn(folder / unsmoothedFile);
    KeptLevels kept = traced ? KeptLevels{} : principal.handOverKeptLevels();
    if (traced && !followed) kept.unsmoothed = principal.state().unsmoothed;
    if (!kept.unsmoothed.empty() && !followed)
      window.saveRunLevels(std::move(kept.unsmoothed), folder / unsmoothedFile);
    window.letGoBehind(std::move(kept.unsmoothed));
    // The zooms handed over are freed behind the writes.
    window.letGoBehind(std::move(kept.zoomAveraged));
    window.letGoBehind(std::move(kept.zoomBilinear));
    return std::nullopt;
  } catch (const ImageFailure& e) {
    return e.failure();
  } catch (const std::exception& e) {
    return Failure{FailureKind::Unexpected, failureText(e)};
  }
}

void setParameters(HeadlessWindow& window, const Options& o) {
  window.setParameterText(ParameterField::Umbral, o.umbral);
  window.setParameterText(ParameterField::Iter, o.iteraciones);
  window.setParameterText(ParameterField::WS, o.ws);
  window.setParameterText(ParameterField::Poblacion, o.poblacion);
}

// Waits for the writes still running; false when one of them failed, which
// has then ended the run as it would have where that write was asked for: an
// operation's file on its error path, a file of the run's own with its reason.
bool settleWrites(Principal& principal, const HeadlessWindow& window, const std::filesystem::path& folder) {
  return !principal.endOnEarlierFailure(folder) && !window.failed();
}

// A stop signal ends the run between stages as it ends the restoration
// between rows of blocks: what was written stays, nothing more is started.
// The writes still running are settled first: had one of them failed, the run
// would have ended on it before the signal counted.
std::optional<int> stoppedStatus(Principal& principal, const HeadlessWindow& window,
                                 const std::filesystem::path& folder) {
  const int signal = stopSignal();
  if (signal == 0) return std::nullopt;
  if (!settleWrites(principal, window, folder)) return 1;
  std::cerr << "Restauración cancelada\n";
  return stoppedExitStatus(signal);
}

// The run itself; runStages() tidies up after it.
int runStagesIn(const Options& options) {
  if (options.report) {
    if (const auto refusal = reportPathRefusal(*options.report, options.outputFolder, options.picture)) {
      std::cerr << refusal->reason << '\n';
      return 2;
    }
  }
  if (options.trace) {
    if (const auto refusal = tracePathRefusal(options)) {
      std::cerr << *refusal << '\n';
      return 2;
    }
  }
  const std::uint64_t seed = options.seed.value_or(clockSeed());
  const unsigned threads = options.threads ? options.threads
                                           : std::max(1u, std::thread::hardware_concurrency());
  HeadlessWindow window(options.outputFolder, seed, threads);
  window.setQuiet(options.quiet);
  // The trace replays the block from what the run's summary keeps.
  window.setReportWanted(options.report.has_value() || options.trace.has_value());
  setParameters(window, options);
  // DIR is the user's folder: a failure keeps what was written there.
  Principal principal(window, window, window, window.runControls(), WorkFilesOnFailure::Kept);
  // A picture that cannot be opened runs nothing, so it leaves no folder.
  if (!openPicture(window, principal, options.picture)) return 1;
  std::optional<BlockPlace> traced;
  if (options.block) {
    const BlockChoice choice = tracedBlock(*window.frames().picture(Frame::Picture1), *options.block);
    if (!choice.place) {
      std::cerr << "El píxel " << options.block->fila << "," << options.block->columna
                << " de --bloque no está en la rejilla de bloques: " << choice.refusal << ".\n";
      return 2;
    }
    traced = choice.place;
  }
  const auto stopped = [&] { return stoppedStatus(principal, window, options.outputFolder); };
  if (auto status = stopped()) return *status;
  if (!prepareFolder(options.outputFolder)) return 1;
  removeStaleTempFiles(options.outputFolder);
  if (!options.seed && !options.quiet) std::cerr << "Semilla: " << seed << '\n';

  // Pictures never exceed Picture::maxSide (32767) on a side, so the width fits.
  static_assert(Picture::maxSide <= 32767);
  const int16 width = static_cast<int16>(window.frames().picture(Frame::Picture1)->width());
  const auto run = [&](ImageOperation op) {
    principal.RunImageOperation(Frame::Picture2, width, op, options.outputFolder);
    return !window.failed();
  };
  for (ImageOperation op : {Contract, Expand, ToGray}) {
    if (auto status = stopped()) return *status;
    if (!run(op)) return 1;
  }
  if (auto status = stopped()) return *status;
  // Written while the restoration runs; should it fail, the restoration
  // says nothing more and stops, and the reason is told as if it had been
  // written here.
  window.saveRunPicture(Frame::Picture1, options.outputFolder / grayOriginalFile);
  if (auto status = stopped()) return *status;
  // Asked for before the frames let go of what they are made from.
  FollowedRestoration followed(window);
  // The restoration reads the expanded picture back and changes it: a frame
  // still holding it would only force a copy.
  window.letGo(Frame::Picture2);
  // Nothing but a trace reads the expanded picture in gray again: it goes
  // once grises.bmp is written.
  if (!traced) window.frames().clear(Frame::Picture4);
  // Dropped unseen on every way out before their turns.
  ZoomsAhead zooms = writeZoomsAhead(window, principal.state(), options.outputFolder);
  const bool restored = run(Restore);
  window.closeFollowedRows();
  if (!restored) return 1;
  runStamp("restaurada");
  // Stopped between rows of blocks. A signal after the last row comes too
  // late to stop anything, and the run ends as usual.
  if (window.cancelled()) return *stopped();
  std::optional<Failure> notMade = saveDifferenceMap(window, options.outputFolder);
  if (!notMade)
    notMade = saveKeptPictures(window, principal, zooms, traced.has_value(), options.outputFolder);
  // Every stage picture is written by now; had one failed, the run would
  // have ended on it before anything after it.
  if (!settleWrites(principal, window, options.outputFolder)) return 1;
  runStamp("escritas");
  runStageTimes(principal.state().seconds);
  if (notMade) {
    std::cerr << notMade->reason << '\n';
    return 1;
  }
  if (options.report && !writeReport(principal, options)) return 1;
  if (traced && !writeBlockTrace(window.frames(), principal, *traced, *options.trace)) return 1;
  if (!options.quiet) std::cout << "Etapas escritas en " << options.outputFolder.string() << '\n';
  return 0;
}

}  // namespace

// Every write has ended once the window is gone, each having renamed or
// removed its temporary file; what is still there of this process's own, on
// whatever way the run ended, was never put in place.
int runStages(const Options& options) {
  const int status = runStagesIn(options);
  removeOwnTempFiles(options.outputFolder);
  for (const auto& file : {options.report, options.trace})
    if (file) removeOwnTempFiles(file->parent_path().empty() ? "." : file->parent_path());
  return status;
}

}  // namespace zub::cli
