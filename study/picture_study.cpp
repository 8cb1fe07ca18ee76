#include "picture_study.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

#include "memory_frames.h"
#include "study_ports.h"
#include "pipeline/number_text.h"
#include "pipeline/operations.h"
#include "pipeline/principal.h"
#include "pipeline/run_measures.h"
#include "platform/system_error_text.h"
#include "restore/restore_progress.h"
#include "transforms/failure.h"
#include "transforms/gray_area.h"
#include "transforms/quality_measures.h"

namespace zub::study {
namespace {

RunControls controlsOf(const StudyResources& resources) {
  RunControls controls;
  controls.threads = resources.threads;
  controls.rowTeam = resources.pool;
  controls.threadPool = resources.pool;
  controls.stopRequested = resources.stopRequested;
  controls.stopRequestedDuringRow = resources.stopRequested;
  controls.wantsRunSummary = false;  // the stages need none
  return controls;
}


// What the original's SSIM means take, kept: they spare a fifth of a later
// run's measures.
std::uint64_t keptMeansBytes(const GridArea& grid) {
  const auto side = [](std::int32_t n) { return static_cast<std::uint64_t>(std::max(0, n - (ssim::kWindow - 1))); };
  return 2 * sizeof(double) * side(grid.rows) * side(grid.columns);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

struct PictureStudy::Parts {
  Parts(Picture opened, StudyResources given)
      : resources(std::move(given)), feedback(resources.progress),
        principal(frames, fields, feedback, controlsOf(resources), WorkFilesOnFailure::Kept) {
    // Pictures never exceed Picture::maxSide (32767) on a side, so the width fits.
    static_assert(Picture::maxSide <= 32767);
    width = static_cast<int16>(opened.width());
    frames.set(Frame::Picture2, opened);
    frames.set(Frame::Picture1, std::move(opened));
  }

  // The measures of a run after the first: the five candidates that are not
  // the run's own are those of the first run, which were made from the same
  // pictures; the run's two are measured as the first run's were (one
  // candidate's measures do not depend on the others measured beside it),
  // against the original's SSIM means, made once when they are kept.
  std::optional<CandidateMeasures> laterMeasures(const RestorationOutcome& outcome) const {
    if (!references || reference.empty()) return std::nullopt;
    try {
      const std::vector<GrayArea> own{GrayArea(outcome.unsmoothed, grid.rows, grid.columns),
                                      GrayArea(outcome.restored, grid.rows, grid.columns)};
      const std::vector<QualityMeasures> measured =
          original ? original->measure(own, outcome.team)
                   : measureQualities(GrayArea(reference, grid.rows, grid.columns), own, outcome.team);
      CandidateMeasures all = *references;
      all[static_cast<std::size_t>(Candidate::RestoredUnsmoothed)] = measured.at(0);
      all[static_cast<std::size_t>(Candidate::Restored)] = measured.at(1);
      return all;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  RunSummary summarise(const RestorationOutcome& outcome, double seconds) {
    RunSummary summary;
    if (!measuredOnce) {
      summary = summariseRestoration(frames.picture(Frame::Picture1), outcome, principal.state());
      measuredOnce = true;
      references = summary.measures;
      if (references) {
        try {
          grid = gridAreaOf(outcome.rows, outcome.columns);
          reference = grayLevelsOf(*frames.picture(Frame::Picture1), grid.rows, grid.columns);
          if (keptMeansBytes(grid) <= resources.mostKeptMeansBytes)
            original.emplace(GrayArea(reference, grid.rows, grid.columns), outcome.team);
        } catch (const std::exception&) {
          // Later runs measure nothing, as measureCandidates would.
          reference = GrayImage();
          original.reset();
        }
      }
    } else {
      // Without the opened picture nothing is measured here.
      summary = summariseRestoration(nullptr, outcome, principal.state());
      summary.measures = laterMeasures(outcome);
    }
    summary.seconds.restoration = seconds;
    return summary;
  }

  StudyResources resources;
  MemoryFrames frames;
  StudyFields fields;
  StudyFeedback feedback;
  Principal principal;
  int16 width = 0;
  bool measuredOnce = false;
  std::optional<CandidateMeasures> references;
  GrayImage reference;  // the opened picture in gray over the grid
  GridArea grid;
  std::optional<KeptReference> original;  // over `reference`
};

PictureStudy::PictureStudy(Picture opened, StudyResources resources)
    : parts_(std::make_unique<Parts>(std::move(opened), std::move(resources))) {}

PictureStudy::~PictureStudy() = default;

std::optional<Failure> PictureStudy::runStages() {
  Parts& p = *parts_;
  for (ImageOperation op : {Contract, Expand, ToGray}) {
    p.principal.RunImageOperation(Frame::Picture2, p.width, op, MemoryFrames::folder);
    if (p.feedback.failure) return p.feedback.failure;
  }
  return std::nullopt;
}

RunResult measuredRun(const std::function<RunSummary()>& restoreAndMeasure) {
  RunResult result;
  try {
    result.summary = restoreAndMeasure();
  } catch (const RestorationStopped&) {
    result.end = RunResult::End::Stopped;
  } catch (const std::exception& e) {
    result.end = RunResult::End::Failed;
    result.failure = failureOf(e);
  }
  return result;
}

RunResult PictureStudy::restore(const ParameterTexts& texts, std::uint64_t seed) {
  Parts& p = *parts_;
  p.fields.texts = texts;
  RunControls controls = p.principal.controls();
  controls.seed = [seed] { return seed; };
  controls.wantsRunSummary = p.resources.qualityPerGeneration;
  return measuredRun([&] {
    const auto start = std::chrono::steady_clock::now();
    const RestorationOutcome outcome = restorePicture(p.frames, p.fields, p.feedback, controls, p.principal.state());
    return p.summarise(outcome, secondsSince(start));
  });
}

}  // namespace zub::study
