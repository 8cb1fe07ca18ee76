// The run controls as the dispatcher takes them: what it runs with when a
// front end says nothing, and a stop that no one is told of.
#include <gtest/gtest.h>

#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "pipeline/run_controls.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

constexpr int width = 16, height = 24;

TEST(RunControls, SayNothingByDefault) {
  const RunControls controls;
  ASSERT_TRUE(controls.seed);
  EXPECT_EQ(controls.seed(), 0u);
  EXPECT_EQ(controls.threads, 1u);
  EXPECT_EQ(controls.rowTeam, nullptr);
  EXPECT_FALSE(controls.stopRequested);
  EXPECT_FALSE(controls.cancelled);
  EXPECT_TRUE(controls.wantsRunSummary);
}

// Seed 0, one thread, every row on this thread, never stopped, a summary kept.
TEST(RunControls, ByDefaultTheWholeRunGoesToTheEnd) {
  TempFolder folder;
  FakeWindow window(folder.path());
  Principal principal(window, window, window, RunControls{});
  window.open(patternPicture(width, height));
  for (int16 op : {Contract, Expand, ToGray, Restore}) principal.RunImageOperation(Frame::Picture2, width, op, folder.path());
  EXPECT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_EQ(window.count("repaint Picture3"), height);
  ASSERT_NE(principal.lastRun(), nullptr);
  EXPECT_EQ(principal.lastRun()->seed, 0u);
  EXPECT_EQ(principal.lastRun()->threads, 1u);
}

// A restoration stopped where no one is told is still no failure: no message,
// no clean-up, Picture3 as it was.
TEST(RunControls, AStopNoOneIsToldOfIsStillNoFailure) {
  TempFolder folder;
  FakeWindow window(folder.path());
  Principal principal = dispatcherOn(window);
  window.open(patternPicture(width, height));
  for (int16 op : {Contract, Expand, ToGray}) principal.RunImageOperation(Frame::Picture2, width, op, folder.path());
  principal.controls().stopRequested = [] { return true; };
  principal.controls().cancelled = {};
  principal.RunImageOperation(Frame::Picture2, width, Restore, folder.path());
  EXPECT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_TRUE(window.failures.empty());
  EXPECT_EQ(window.count("cancelled"), 0);
  EXPECT_EQ(window.frames.picture(Frame::Picture3), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder / "genetico.bmp"));
  EXPECT_TRUE(std::filesystem::exists(folder / "grises.bmp"));
  EXPECT_EQ(principal.busy(), 0);
}

}  // namespace
}  // namespace zub::test
