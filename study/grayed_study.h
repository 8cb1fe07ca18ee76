#pragma once
// Restorations of a picture whose stages a window has already run: copies of
// what the gray step left (the opened picture in gray, the expanded picture
// the restoration reads back, the zooms and the half-size gray picture in the
// pipeline's state) stand in for the stages, and each restoration is made and
// measured as PictureStudy's are, so its rows are the command-line tool's.
//
// Everything is a copy: the window may open another picture or run its own
// restoration while one of these runs on a thread of its own.
#include <memory>

#include "picture_study.h"
#include "pipeline/pipeline_state.h"

namespace zub::study {

struct GrayedStages {
  Picture originalGray;  // Picture1 after the gray step
  Picture expanded;      // Picture2 after the expansion: what "expandida.bmp" holds
  PipelineState state;   // after the gray step (the zooms, the half-size gray picture, the stage times)
};

class GrayedStudy {
 public:
  GrayedStudy(GrayedStages stages, StudyResources resources);
  ~GrayedStudy();
  GrayedStudy(const GrayedStudy&) = delete;
  GrayedStudy& operator=(const GrayedStudy&) = delete;

  RunResult restore(const ParameterTexts& texts, std::uint64_t seed);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zub::study
