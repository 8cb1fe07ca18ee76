// A study's slice run picture by picture: each picture opened once, when its
// first run in the slice comes; every finished run told in the study's order,
// the picture's first run of the whole study marked; the study ended by the
// caller, by the stop question, by a picture that cannot be opened or whose
// stages fail.
#include <gtest/gtest.h>

#include <vector>

#include "picture_fixtures.h"
#include "study/study_runner.h"

namespace zub::test {
namespace {

using study::StudyEnd;

study::StudyPlan plan() {
  study::StudyPlan p;
  p.pictures = 2;
  p.fixed = {"1", "2", "1", "8"};
  p.sweeps = {{study::StudyParameter::Iteraciones, {"1", "2"}}};
  p.repetitions = 2;
  p.firstSeed = 30;
  return p;  // 8 runs, 4 per picture
}

struct Heard {
  std::uint64_t index, picture;
  bool first;
  std::string iterations;
  std::uint64_t seed;
  friend bool operator==(const Heard&, const Heard&) = default;
};

class StudyRunner : public ::testing::Test {
 protected:
  StudyEnd run(study::RunSlice slice, int endAfter = -1) {
    const auto open = [this](std::uint64_t picture) -> std::variant<Picture, Failure> {
      opened.push_back(picture);
      if (failToOpen && picture == *failToOpen) return Failure{FailureKind::LoadFailed, "no se abre"};
      return picture == tinyPicture ? patternPicture(2, 2) : patternPicture(21, 18);
    };
    const auto listen = [&](const study::FinishedRun& r) {
      heard.push_back({r.index, r.planned.picture, r.firstOfPicture, r.summary.parameters.iteraciones, r.summary.seed});
      return endAfter < 0 || static_cast<int>(heard.size()) < endAfter;
    };
    return study::runStudy(plan(), slice, open, resources, listen);
  }

  study::StudyResources resources;
  std::vector<std::uint64_t> opened;
  std::vector<Heard> heard;
  std::optional<std::uint64_t> failToOpen;
  std::uint64_t tinyPicture = 99;
};

TEST_F(StudyRunner, TellsEveryRunOfItsSliceInOrder) {
  const StudyEnd end = run({3, 7});
  EXPECT_EQ(end.kind, StudyEnd::Kind::Finished);
  EXPECT_EQ(end.finished, 4u);
  EXPECT_EQ(opened, (std::vector<std::uint64_t>{0, 1}));
  EXPECT_EQ(heard, (std::vector<Heard>{{3, 0, false, "2", 31},
                                       {4, 1, true, "1", 30},
                                       {5, 1, false, "1", 31},
                                       {6, 1, false, "2", 30}}));
}

TEST_F(StudyRunner, AnEmptySliceRunsNothing) {
  EXPECT_EQ(run({5, 5}).kind, StudyEnd::Kind::Finished);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(heard.empty());
}

TEST_F(StudyRunner, EndsWhenTheCallerSaysSo) {
  const StudyEnd end = run({0, 8}, 2);
  EXPECT_EQ(end.kind, StudyEnd::Kind::Stopped);
  EXPECT_EQ(end.finished, 2u);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(StudyRunner, EndsOnTheStopQuestion) {
  resources.stopRequested = [this] { return heard.size() >= 3; };
  const StudyEnd end = run({0, 8});
  EXPECT_EQ(end.kind, StudyEnd::Kind::Stopped);
  EXPECT_EQ(end.finished, 3u);
}

TEST_F(StudyRunner, EndsOnAPictureThatCannotBeOpened) {
  failToOpen = 1;
  const StudyEnd end = run({0, 8});
  EXPECT_EQ(end.kind, StudyEnd::Kind::PictureFailed);
  EXPECT_TRUE(end.opening);
  EXPECT_EQ(end.picture, 1u);
  EXPECT_EQ(end.index, 4u);
  EXPECT_EQ(end.failure.reason, "no se abre");
  EXPECT_EQ(end.finished, 4u);
}

TEST_F(StudyRunner, EndsOnAPictureWhoseStagesFail) {
  tinyPicture = 0;
  const StudyEnd end = run({0, 8});
  EXPECT_EQ(end.kind, StudyEnd::Kind::PictureFailed);
  EXPECT_FALSE(end.opening);
  EXPECT_EQ(end.picture, 0u);
  EXPECT_FALSE(end.failure.reason.empty());
  EXPECT_TRUE(heard.empty());
}

TEST_F(StudyRunner, EndsOnARunThatFails) {
  study::StudyPlan bad = plan();
  // A text no rule let through: the restoration itself refuses it.
  bad.fixed[static_cast<std::size_t>(study::StudyParameter::Poblacion)] = "2";
  resources = {};
  const auto open = [](std::uint64_t) -> std::variant<Picture, Failure> { return patternPicture(21, 18); };
  const StudyEnd end = study::runStudy(bad, {0, 8}, open, resources, [](const study::FinishedRun&) { return true; });
  EXPECT_EQ(end.kind, StudyEnd::Kind::RunFailed);
  EXPECT_EQ(end.index, 0u);
  EXPECT_FALSE(end.failure.reason.empty());
}

}  // namespace
}  // namespace zub::test
