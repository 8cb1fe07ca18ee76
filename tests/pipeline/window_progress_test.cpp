// The restoration's progress on the window: the bar's range and steps, the
// pointer, and the front end's answer to "stop now?".
#include "pipeline/window_progress.h"

#include <gtest/gtest.h>

#include "fake_window.h"

namespace zub::test {
namespace {

TEST(WindowProgress, ShowsTheBarFromZeroToTheRowsOfBlocks) {
  test::FakeFeedback window;
  window.progress = 7;
  WindowProgress progress(window, {});
  progress.started(5);
  EXPECT_EQ(window.log, (std::vector<std::string>{"pointer default", "progress visible"}));
  EXPECT_TRUE(window.progressVisible);
  EXPECT_EQ(window.progressMin, 0.0f);
  EXPECT_EQ(window.progressMax, 5.0f);
  EXPECT_EQ(window.progress, 0.0f);
  for (int row = 0; row < 5; ++row) progress.rowFinished(row);
  EXPECT_EQ(window.progress, 5.0f);
  progress.finished();
  EXPECT_EQ(window.log.back(), "pointer default");
  EXPECT_TRUE(window.progressVisible);  // left visible at the end
}

// Each step reads the bar's own value back: a bar moved by someone else goes
// on from where it stands.
TEST(WindowProgress, StepsTheBarFromItsCurrentValue) {
  test::FakeFeedback window;
  WindowProgress progress(window, {});
  progress.started(10);
  window.progress = 4.5f;
  progress.rowFinished(0);
  EXPECT_EQ(window.progress, 5.5f);
}

TEST(WindowProgress, AsksTheFrontEndWhetherToStop) {
  test::FakeFeedback window;
  bool stop = false;
  WindowProgress progress(window, [&stop] { return stop; });
  EXPECT_FALSE(progress.stopRequested());
  stop = true;
  EXPECT_TRUE(progress.stopRequested());
}

TEST(WindowProgress, WithoutAStopQuestionNeverStops) {
  test::FakeFeedback window;
  WindowProgress progress(window, {});
  progress.started(3);
  EXPECT_FALSE(progress.stopRequested());
}

// The question within a row is its own: asked only when the front end gives
// it, and the one between rows is not asked in its place.
TEST(WindowProgress, AsksWithinARowOnlyWhenTheFrontEndDoes) {
  test::FakeFeedback window;
  int betweenRows = 0;
  bool stop = false;
  WindowProgress asking(window, [&] { return ++betweenRows > 100; }, [&stop] { return stop; });
  EXPECT_TRUE(asking.asksDuringRows());
  EXPECT_FALSE(asking.stopRequestedDuringRow());
  stop = true;
  EXPECT_TRUE(asking.stopRequestedDuringRow());
  EXPECT_EQ(betweenRows, 0);

  WindowProgress silent(window, [] { return true; });
  EXPECT_FALSE(silent.asksDuringRows());
  EXPECT_FALSE(silent.stopRequestedDuringRow());
}

}  // namespace
}  // namespace zub::test
