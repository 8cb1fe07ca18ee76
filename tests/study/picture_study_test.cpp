// One picture of a study: its stages once, in memory, then restorations that
// give what the dispatcher's own whole run gives for the same parameters and
// seed, whichever run of the study they are, on any number of threads, on
// any thread; a stop ends the run in progress and nothing else; no file is
// written anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "case_name.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "program_pool.h"
#include "study/picture_study.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

constexpr int kWidth = 61, kHeight = 46;

// Integer texts read the same in the fake window's locale and with a point.
const study::ParameterTexts kTexts{"1", "4", "1", "12"};

study::StudyResources resourcesOn(unsigned threads) {
  study::StudyResources resources;
  resources.threads = threads;
  resources.pool = teamOf(threads);
  return resources;
}

// The whole run as the dispatcher makes it, with its summary.
RunSummary dispatcherRun(const study::ParameterTexts& texts, std::uint64_t seed) {
  TempFolder folder;
  FakeWindow window(folder.path());
  Principal principal = test::dispatcherOn(window);
  window.parameters = texts;
  window.seed = seed;
  window.open(patternPicture(kWidth, kHeight));
  for (int16 op : {Contract, Expand, ToGray, Restore})
    principal.RunImageOperation(Frame::Picture2, kWidth, op, folder.path());
  EXPECT_TRUE(principal.lastRun());
  return principal.lastRun() ? *principal.lastRun() : RunSummary{};
}

void expectSameRun(const RunSummary& actual, const RunSummary& expected) {
  EXPECT_EQ(actual.pictureWidth, expected.pictureWidth);
  EXPECT_EQ(actual.pictureHeight, expected.pictureHeight);
  EXPECT_EQ(actual.rows, expected.rows);
  EXPECT_EQ(actual.columns, expected.columns);
  EXPECT_EQ(actual.gridRows, expected.gridRows);
  EXPECT_EQ(actual.gridColumns, expected.gridColumns);
  EXPECT_EQ(actual.parameters, expected.parameters);
  EXPECT_EQ(actual.seed, expected.seed);
  EXPECT_EQ(actual.convergence, expected.convergence);
  ASSERT_EQ(actual.measures.has_value(), expected.measures.has_value());
  if (!actual.measures) return;
  for (std::size_t k = 0; k < actual.measures->size(); ++k) {
    EXPECT_EQ((*actual.measures)[k].mse, (*expected.measures)[k].mse) << "candidate " << k;
    EXPECT_EQ((*actual.measures)[k].psnrDb, (*expected.measures)[k].psnrDb) << "candidate " << k;
    EXPECT_EQ((*actual.measures)[k].ssim, (*expected.measures)[k].ssim) << "candidate " << k;
  }
}

struct ThreadsCase {
  const char* name;
  unsigned threads;
  std::uint64_t mostKeptMeansBytes = 64ull << 20;
};

class PictureStudyRuns : public ::testing::TestWithParam<ThreadsCase> {};

// The first run measures every candidate itself, the later ones only their
// own two: all are the dispatcher's.
TEST_P(PictureStudyRuns, AreTheDispatchersWholeRuns) {
  study::StudyResources resources = resourcesOn(GetParam().threads);
  resources.mostKeptMeansBytes = GetParam().mostKeptMeansBytes;
  study::PictureStudy picture(patternPicture(kWidth, kHeight), resources);
  ASSERT_FALSE(picture.runStages());
  const study::ParameterTexts other{"0.5", "2", "1.5", "9"};
  for (const auto& [texts, seed] : {std::pair{kTexts, 5ull}, std::pair{kTexts, 6ull}, std::pair{other, 5ull},
                                    std::pair{kTexts, 5ull}}) {
    const study::RunResult result = picture.restore(texts, seed);
    ASSERT_EQ(result.end, study::RunResult::End::Finished) << result.failure.reason;
    study::ParameterTexts asWindow = texts;
    // The fake window reads a decimal comma.
    for (std::string& text : asWindow)
      for (char& ch : text)
        if (ch == '.') ch = ',';
    RunSummary expected = dispatcherRun(asWindow, seed);
    expected.parameters = {texts[0], texts[1], texts[2], texts[3]};
    expectSameRun(result.summary, expected);
    EXPECT_TRUE(result.summary.seconds.restoration);
    EXPECT_TRUE(result.summary.quality.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, PictureStudyRuns,
                         ::testing::Values(ThreadsCase{"OneThread", 1}, ThreadsCase{"FourThreads", 4},
                                           ThreadsCase{"MeansNotKept", 2, 0}),
                         CaseName());

TEST(PictureStudy, KeepsTheQualityPerGenerationWhenAsked) {
  study::StudyResources resources = resourcesOn(1);
  resources.qualityPerGeneration = true;
  study::PictureStudy picture(patternPicture(kWidth, kHeight), resources);
  ASSERT_FALSE(picture.runStages());
  const study::RunResult result = picture.restore(kTexts, 3);
  ASSERT_EQ(result.end, study::RunResult::End::Finished);
  EXPECT_EQ(result.summary.quality.squaredErrors.size(), 5u);  // G + 1 points
}

TEST(PictureStudy, AStoppedRunEndsThereAndTheNextOneRuns) {
  bool stop = true;
  study::StudyResources resources = resourcesOn(1);
  resources.stopRequested = [&] { return stop; };
  study::PictureStudy picture(patternPicture(kWidth, kHeight), resources);
  ASSERT_FALSE(picture.runStages());
  EXPECT_EQ(picture.restore(kTexts, 5).end, study::RunResult::End::Stopped);
  stop = false;
  const study::RunResult result = picture.restore(kTexts, 5);
  ASSERT_EQ(result.end, study::RunResult::End::Finished);
  expectSameRun(result.summary, dispatcherRun(kTexts, 5));
}

TEST(PictureStudy, TellsTheShareOfTheRunDone) {
  std::vector<double> shares;
  study::StudyResources resources = resourcesOn(1);
  resources.progress = [&](double share) { shares.push_back(share); };
  study::PictureStudy picture(patternPicture(kWidth, kHeight), resources);
  ASSERT_FALSE(picture.runStages());
  ASSERT_EQ(picture.restore(kTexts, 5).end, study::RunResult::End::Finished);
  ASSERT_FALSE(shares.empty());
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_DOUBLE_EQ(shares.back(), 1.0);
}

TEST(PictureStudy, ATooSmallPictureFailsItsStages) {
  study::PictureStudy picture(patternPicture(1, 1), resourcesOn(1));
  const auto failure = picture.runStages();
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->reason.empty());
}

// Each on a thread of its own with its own picture, at the same time as the
// other, on one pool: the same runs as one after the other.
TEST(PictureStudy, RunsOnAnyThreadBesideAnother) {
  const auto runOn = [](std::uint64_t seed) {
    study::PictureStudy picture(patternPicture(kWidth, kHeight), resourcesOn(4));
    if (picture.runStages()) return RunSummary{};
    return picture.restore(kTexts, seed).summary;
  };
  RunSummary first, second;
  std::thread a([&] { first = runOn(11); });
  std::thread b([&] { second = runOn(12); });
  a.join();
  b.join();
  expectSameRun(first, dispatcherRun(kTexts, 11));
  expectSameRun(second, dispatcherRun(kTexts, 12));
}

TEST(PictureStudy, WritesNoFile) {
  TempFolder folder;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  {
    study::PictureStudy picture(patternPicture(kWidth, kHeight), resourcesOn(2));
    ASSERT_FALSE(picture.runStages());
    ASSERT_EQ(picture.restore(kTexts, 1).end, study::RunResult::End::Finished);
  }
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace zub::test
