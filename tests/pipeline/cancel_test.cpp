// A restoration the window stops between rows of blocks: no failure, no
// message, no clean-up; Picture3 as it was before the run and no
// "genetico.bmp" written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "case_name.h"
#include "fake_window.h"
#include "program_pool.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;
using test::TempFolder;

// Answers "stop now?" with yes from the stopAt-th question on.
class StoppingWindow final : public test::FakeWindow {
 public:
  using FakeWindow::FakeWindow;
  int stopAt = 0;  // 0: never
  int asked = 0;
  RunControls controls() override {
    RunControls c = FakeWindow::controls();
    c.stopRequested = [this] { return stopAt > 0 && ++asked >= stopAt; };
    return c;
  }
};

std::string textOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int width = 16, height = 24;  // 6 rows of 4 blocks
constexpr int rowsOfBlocks = height / 4;

struct CancelCase {
  const char* name;
  int stopAfterRows;
  bool picture3HeldOne;  // Picture3 held a picture before the run
  bool earlierRestoration;  // "genetico.bmp" was there before the run
  unsigned threads;
};

class CancelledRestoration : public ::testing::TestWithParam<CancelCase> {
 protected:
  CancelledRestoration() : window(folder.path()), principal(test::dispatcherOn(window)) {}
  void run(int16 op) { principal.RunImageOperation(Frame::Picture2, width, op, folder.path()); }
  void prepare() {
    window.open(test::patternPicture(width, height));
    for (int16 op : {Contract, Expand, ToGray}) run(op);
    ASSERT_TRUE(window.messages.empty());
    window.log.clear();
  }

  TempFolder folder;
  StoppingWindow window;
  Principal principal;
};

TEST_P(CancelledRestoration, LeavesPicture3AsItWasAndWritesNothing) {
  const CancelCase& c = GetParam();
  prepare();
  std::optional<Picture> before;
  if (c.picture3HeldOne) {
    before = test::patternPicture(5, 7);
    window.frames.set(Frame::Picture3, *before);
  }
  if (c.earlierRestoration) std::ofstream(folder / "genetico.bmp") << "anterior";
  principal.controls().threads = c.threads;
  principal.controls().threadPool = teamOf(c.threads);
  window.stopAt = c.stopAfterRows;

  run(Restore);

  EXPECT_EQ(window.asked, c.stopAfterRows) << "asked after every row until the answer was yes";
  EXPECT_TRUE(window.messages.empty()) << window.messages[0].text;
  EXPECT_TRUE(window.failures.empty());
  ASSERT_FALSE(window.log.empty());
  EXPECT_EQ(window.log.back(), "cancelled");
  EXPECT_EQ(window.count("cancelled"), 1);
  EXPECT_EQ(window.count("repaint Picture3"), 0) << "no row was written back";
  EXPECT_EQ(window.count("save Picture3 genetico.bmp"), 0);
  EXPECT_EQ(window.progress, static_cast<float>(c.stopAfterRows));
  const Picture* picture3 = window.frames.picture(Frame::Picture3);
  if (before) {
    ASSERT_NE(picture3, nullptr);
    EXPECT_EQ(*picture3, *before);
  } else {
    EXPECT_EQ(picture3, nullptr);
  }
  if (c.earlierRestoration) EXPECT_EQ(textOf(folder / "genetico.bmp"), "anterior");
  else EXPECT_FALSE(std::filesystem::exists(folder / "genetico.bmp"));
  // No clean-up: the work files stay for the next run.
  for (const char* name : {"contraida.bmp", "expandida.bmp", "grises.bmp"})
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  EXPECT_EQ(principal.busy(), 0);
  EXPECT_EQ(principal.stage(), 2);
}

// The dispatcher keeps what the restoration needs: the run can start again
// and goes to the end.
TEST_P(CancelledRestoration, CanRunAgainToTheEnd) {
  const CancelCase& c = GetParam();
  prepare();
  principal.controls().threads = c.threads;
  principal.controls().threadPool = teamOf(c.threads);
  window.stopAt = c.stopAfterRows;
  run(Restore);
  window.stopAt = 0;
  window.log.clear();
  run(Restore);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.count("cancelled"), 0);
  EXPECT_EQ(window.count("repaint Picture3"), height);
  ASSERT_TRUE(std::filesystem::exists(folder / "genetico.bmp"));
  LoadResult written = loadPictureFile(folder / "genetico.bmp");
  ASSERT_TRUE(written) << written.error.message;
  EXPECT_EQ(*written.picture, *window.frames.picture(Frame::Picture3));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CancelledRestoration,
    ::testing::Values(CancelCase{"AfterTheFirstRowIntoAnEmptyFrame", 1, false, false, 1},
                      CancelCase{"AfterTheThirdRowOverAnEarlierPicture", 3, true, true, 1},
                      CancelCase{"AfterTheThirdRowOnFourThreads", 3, true, false, 4},
                      CancelCase{"AfterTheLastRowStillCancels", rowsOfBlocks, false, true, 4}),
    test::CaseName());

// A failure before the restoration starts is the error path, as ever, and a
// failed load leaves the frame with what it held.
TEST(CancelledRestorationEdges, AFailedLoadLeavesPicture3AsItWas) {
  TempFolder folder;
  StoppingWindow window(folder.path());
  Principal principal = test::dispatcherOn(window);
  window.frames.set(Frame::Picture3, test::patternPicture(5, 7));
  window.stopAt = 1;
  principal.RunImageOperation(Frame::Picture2, width, Restore, folder.path());  // no expandida.bmp
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.failures.size(), 1u);
  EXPECT_EQ(window.count("cancelled"), 0);
  ASSERT_NE(window.frames.picture(Frame::Picture3), nullptr);
  EXPECT_EQ(*window.frames.picture(Frame::Picture3), test::patternPicture(5, 7));
}

}  // namespace
}  // namespace zub::test
