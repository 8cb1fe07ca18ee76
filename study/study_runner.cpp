/*
 * Goes through the slice's indices in order, asks plannedRun what each one is and restores it with
 * the PictureStudy of its picture. That object serves all consecutive runs of the picture, so its
 * stages run once. The first stop or failure returns at once, with the count of runs finished so
 * far.
 */
#include "study_runner.h"

#include <memory>

namespace zub::study {

StudyEnd runStudy(const StudyPlan& plan, RunSlice slice, const PictureOpener& open,
                  const StudyResources& resources, const RunListener& finished) {
  StudyEnd end;
  const auto stopAsked = [&] { return resources.stopRequested && resources.stopRequested(); };
  std::unique_ptr<PictureStudy> current;
  std::uint64_t currentPicture = 0;
  for (std::uint64_t index = slice.first; index < slice.last; ++index) {
    if (stopAsked()) {
      end.kind = StudyEnd::Kind::Stopped;
      return end;
    }
    const PlannedRun planned = plannedRun(plan, index);
    // Set before the picture is opened, so that a failure there already names its place.
    end.index = index;
    end.picture = planned.picture;
    // Pictures are outermost in the order, so a change of number is enough; a slice that starts
    // amid a picture opens it too.
    if (!current || planned.picture != currentPicture) {
      current.reset();  // one picture's memory at a time
      std::variant<Picture, Failure> opened = open(planned.picture);
      if (auto* failure = std::get_if<Failure>(&opened)) {
        end.kind = StudyEnd::Kind::PictureFailed;
        end.opening = true;
        end.failure = std::move(*failure);
        return end;
      }
      current = std::make_unique<PictureStudy>(std::move(std::get<Picture>(opened)), resources);
      if (auto failure = current->runStages()) {
        end.kind = StudyEnd::Kind::PictureFailed;
        end.failure = std::move(*failure);
        return end;
      }
      currentPicture = planned.picture;
    }
    const RunResult result = current->restore(planned.texts, planned.seed);
    if (result.end == RunResult::End::Stopped) {
      end.kind = StudyEnd::Kind::Stopped;
      return end;
    }
    if (result.end == RunResult::End::Failed) {
      end.kind = StudyEnd::Kind::RunFailed;
      end.failure = result.failure;
      return end;
    }
    // Counted before the listener is asked: a run after which it ends the study is still a
    // finished one.
    ++end.finished;
    // Holds a reference to result's summary, so a listener must copy what it keeps beyond the
    // call. The first run is judged by the whole study, not by the slice.
    const FinishedRun run{index, planned, index == firstRunOf(plan, planned.picture), result.summary};
    if (!finished(run)) {
      end.kind = StudyEnd::Kind::Stopped;
      return end;
    }
  }
  end.kind = StudyEnd::Kind::Finished;
  return end;
}

}  // namespace zub::study
