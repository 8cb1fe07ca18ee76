#pragma once
// One picture of a study: its contraction, expansion and gray step run once,
// in memory, through the dispatcher; then any number of restorations of the
// gray picture, each with its own parameters and seed, measured as the
// command-line tool's report measures a single run.
//
// Everything it uses is its own or handed to it: a caller may run one on any
// thread, with a copy of the picture, while another thread goes on (a window
// keeps its own thread for its input). Several may live at once; they share
// nothing but the pool they are given, which runs one pass at a time (a pass
// that finds it held runs on its caller alone).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "failure/failure.h"
#include "pipeline/run_summary.h"
#include "platform/picture.h"
#include "study_parameter.h"

namespace zub {
class ParallelRows;
}

namespace zub::study {

struct StudyResources {
  // The program's pool, which the stages, the restorations and the measures
  // share their rows out on; nullptr: the calling thread alone.
  ParallelRows* pool = nullptr;
  // How many threads a restoration may use.
  unsigned threads = 1;
  // Asked between rows of blocks and every few tens of milliseconds within a
  // row, on the calling thread: true stops the restoration in progress.
  std::function<bool()> stopRequested;
  // The share of the restoration in progress done so far, 0 to 1, after each
  // row of blocks. Empty: not told.
  std::function<void(double)> progress;
  // Whether each run keeps how close every generation came to the original
  // (RunSummary::quality); the study's rows do not use it, and it costs.
  bool qualityPerGeneration = false;
  // The runs after a picture's first measure against the original's SSIM
  // means, made once, while they take at most this many bytes (16 per pixel
  // of the grid: this is a picture of about 2000 x 2000); beyond, each run
  // makes them again. Either way the measures are the same bits.
  std::uint64_t mostKeptMeansBytes = 64ull << 20;
};

struct RunResult {
  enum class End { Finished, Stopped, Failed };
  End end = End::Finished;
  // Finished: what the run achieved, as summariseRestoration has it; the
  // stage times are those of the picture's stages, with the run's own
  // restoration time.
  RunSummary summary;
  Failure failure;  // Failed: why
};

// One restoration of a study: `restoreAndMeasure` restores and says what the
// run achieved; a stop or a failure ends the result instead.
RunResult measuredRun(const std::function<RunSummary()>& restoreAndMeasure);

class PictureStudy {
 public:
  PictureStudy(Picture opened, StudyResources resources);
  ~PictureStudy();
  PictureStudy(const PictureStudy&) = delete;
  PictureStudy& operator=(const PictureStudy&) = delete;

  // The three stages; nullopt when they ran, else why not.
  std::optional<Failure> runStages();
  // One restoration (after runStages()).
  RunResult restore(const ParameterTexts& texts, std::uint64_t seed);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zub::study
