#include "grayed_study.h"

#include <chrono>
#include <new>

#include "memory_frames.h"
#include "study_ports.h"
#include "pipeline/number_text.h"
#include "pipeline/operations.h"
#include "pipeline/run_measures.h"
#include "pipeline/texts.h"
#include "pipeline/work_files.h"
#include "platform/system_error_text.h"
#include "restore/restore_progress.h"
#include "transforms/failure.h"

namespace zub::study {

struct GrayedStudy::Parts {
  Parts(GrayedStages stages, StudyResources given)
      : resources(std::move(given)), state(std::move(stages.state)), feedback(resources.progress) {
    // The last run and its picture belong to the window; none is read here.
    state.lastRun.reset();
    state.unsmoothed = GrayImage();
    frames.set(Frame::Picture1, std::move(stages.originalGray));
    frames.set(Frame::Picture2, stages.expanded);
    frames.set(Frame::Picture4, stages.expanded);
    // The restoration reads the expanded picture back from its work file.
    frames.savePicture(Frame::Picture4, workFile(frames, texts::expandedFile));
  }

  StudyResources resources;
  PipelineState state;
  MemoryFrames frames;
  StudyFields fields;
  StudyFeedback feedback;
};

GrayedStudy::GrayedStudy(GrayedStages stages, StudyResources resources)
    : parts_(std::make_unique<Parts>(std::move(stages), std::move(resources))) {}

GrayedStudy::~GrayedStudy() = default;

RunResult GrayedStudy::restore(const ParameterTexts& texts, std::uint64_t seed) {
  Parts& p = *parts_;
  p.fields.texts = texts;
  RunControls controls;
  controls.threads = p.resources.threads;
  controls.rowTeam = p.resources.pool;
  controls.threadPool = p.resources.pool;
  controls.stopRequested = p.resources.stopRequested;
  controls.stopRequestedDuringRow = p.resources.stopRequested;
  controls.seed = [seed] { return seed; };
  controls.wantsRunSummary = p.resources.qualityPerGeneration;
  return measuredRun([&] {
    const auto start = std::chrono::steady_clock::now();
    const RestorationOutcome outcome = restorePicture(p.frames, p.fields, p.feedback, controls, p.state);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Every candidate measured each time: the same measures as the first run
    // of a picture's study, which later runs reuse.
    RunSummary summary = summariseRestoration(p.frames.picture(Frame::Picture1), outcome, p.state);
    summary.seconds.restoration = seconds;
    return summary;
  });
}

}  // namespace zub::study
