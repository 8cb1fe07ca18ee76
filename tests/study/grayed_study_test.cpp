// Restorations from stages a window has already run: copies of what the gray
// step left give, row for row, the rows of the study that runs its own
// stages (the command line's), for every run of a study, on any number of
// threads; a stop ends the run in progress and the next one runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "case_name.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "program_pool.h"
#include "study/grayed_study.h"
#include "study/picture_study.h"
#include "study/study_csv.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

constexpr int kWidth = 61, kHeight = 46;

study::StudyResources resourcesOn(unsigned threads) {
  study::StudyResources resources;
  resources.threads = threads;
  resources.pool = teamOf(threads);
  return resources;
}

// What a window holds after its gray step: its Picture1, Picture2 and the
// dispatcher's state.
study::GrayedStages stagesAsAWindowRunsThem(const Picture& opened) {
  TempFolder folder;
  FakeWindow window(folder.path());
  Principal principal = test::dispatcherOn(window);
  window.open(opened);
  for (int16 op : {Contract, Expand, ToGray})
    principal.RunImageOperation(Frame::Picture2, static_cast<int16>(opened.width()), op, folder.path());
  return {*window.frames.picture(Frame::Picture1), *window.frames.picture(Frame::Picture2), principal.state()};
}

// A row without its last cell, the restoration's time.
std::string withoutSeconds(const std::string& row) {
  const auto cut = row.rfind(',');
  return cut == std::string::npos ? row : row.substr(0, cut);
}

struct GrayedCase {
  const char* name;
  unsigned threads;
};

class GrayedStudyRows : public ::testing::TestWithParam<GrayedCase> {};

TEST_P(GrayedStudyRows, AreTheRowsOfAStudyThatRunsItsOwnStages) {
  const Picture opened = patternPicture(kWidth, kHeight);
  study::PictureStudy own(opened, resourcesOn(GetParam().threads));
  ASSERT_FALSE(own.runStages());
  study::GrayedStudy grayed(stagesAsAWindowRunsThem(opened), resourcesOn(GetParam().threads));
  const study::ParameterTexts texts{"1", "4", "1", "12"}, other{"0.5", "2", "1.5", "9"};
  bool first = true;
  for (const auto& [run, seed] : {std::pair{texts, 5ull}, std::pair{texts, 6ull}, std::pair{other, 5ull}}) {
    const study::RunResult expected = own.restore(run, seed);
    const study::RunResult actual = grayed.restore(run, seed);
    ASSERT_EQ(expected.end, study::RunResult::End::Finished);
    ASSERT_EQ(actual.end, study::RunResult::End::Finished) << actual.failure.reason;
    EXPECT_EQ(withoutSeconds(study::runRow("foto.bmp", actual.summary)),
              withoutSeconds(study::runRow("foto.bmp", expected.summary)));
    if (first) {
      EXPECT_EQ(study::referenceRows("foto.bmp", actual.summary), study::referenceRows("foto.bmp", expected.summary));
    }
    first = false;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, GrayedStudyRows,
                         ::testing::Values(GrayedCase{"OneThread", 1}, GrayedCase{"FourThreads", 4}), CaseName());

TEST(GrayedStudy, AStoppedRunEndsThereAndTheNextOneRuns) {
  bool stop = true;
  study::StudyResources resources = resourcesOn(1);
  resources.stopRequested = [&] { return stop; };
  const Picture opened = patternPicture(kWidth, kHeight);
  study::GrayedStudy grayed(stagesAsAWindowRunsThem(opened), resources);
  const study::ParameterTexts texts{"1", "4", "1", "12"};
  EXPECT_EQ(grayed.restore(texts, 5).end, study::RunResult::End::Stopped);
  stop = false;
  const study::RunResult after = grayed.restore(texts, 5);
  ASSERT_EQ(after.end, study::RunResult::End::Finished);
  study::PictureStudy own(opened, resourcesOn(1));
  ASSERT_FALSE(own.runStages());
  EXPECT_EQ(withoutSeconds(study::runRow("a", after.summary)), withoutSeconds(study::runRow("a", own.restore(texts, 5).summary)));
}

TEST(GrayedStudy, ARefusedParameterFailsTheRunWithItsReason) {
  study::GrayedStudy grayed(stagesAsAWindowRunsThem(patternPicture(kWidth, kHeight)), resourcesOn(1));
  const study::RunResult result = grayed.restore({"1", "4", "1", "2"}, 1);  // too small a population
  EXPECT_EQ(result.end, study::RunResult::End::Failed);
  EXPECT_FALSE(result.failure.reason.empty());
}

}  // namespace
}  // namespace zub::test
