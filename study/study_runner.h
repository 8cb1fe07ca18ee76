#pragma once
// A study's runs from `first` to `last` (a part, or the whole), one after the
// other: each picture is opened and its stages run when its first run in the
// slice comes, then its restorations. The caller hears of every finished run
// and may end the study there; the stop question of the resources ends the
// run in progress. Nothing here is global: a window may run a study on a
// thread of its own, with its own pictures.
#include <cstdint>
#include <functional>
#include <variant>

#include "failure/failure.h"
#include "picture_study.h"
#include "platform/picture.h"
#include "study_plan.h"

namespace zub::study {

struct FinishedRun {
  std::uint64_t index = 0;  // in the whole study
  PlannedRun planned;
  // Whether this is the picture's first run in the whole study: the one whose
  // part writes the picture's references.
  bool firstOfPicture = false;
  const RunSummary& summary;
};

struct StudyEnd {
  enum class Kind {
    Finished,       // every run of the slice
    Stopped,        // the stop question, or the caller, ended it
    PictureFailed,  // a picture could not be opened, or its stages failed
    RunFailed,      // a restoration failed
  };
  Kind kind = Kind::Finished;
  std::uint64_t finished = 0;  // runs finished
  std::uint64_t index = 0;     // the run, or the picture's first run, that failed
  std::uint64_t picture = 0;   // the picture that failed, or whose run did
  Failure failure;             // why, when something failed
  bool opening = false;        // PictureFailed: the picture could not be opened (else its stages)
};

// The picture to study, or why it cannot be opened.
using PictureOpener = std::function<std::variant<Picture, Failure>(std::uint64_t picture)>;
// Told every finished run; false ends the study after it (Stopped).
using RunListener = std::function<bool(const FinishedRun&)>;

StudyEnd runStudy(const StudyPlan& plan, RunSlice slice, const PictureOpener& open,
                  const StudyResources& resources, const RunListener& finished);

}  // namespace zub::study
