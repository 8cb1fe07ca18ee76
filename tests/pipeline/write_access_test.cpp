// Read and write access to the frames: a step reads a frame through its
// read-only picture and asks for it writable only when it is about to write
// into it, once, after everything it reads of the window and before the first
// row it writes is shown. A step that writes nothing (refused, or stopped
// before its write-back) never asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "case_name.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/frame_port.h"
#include "pipeline/principal.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

static_assert(std::is_same_v<decltype(std::declval<const FramePort&>().picture(Frame::Picture1)), const Picture*>);
static_assert(std::is_same_v<decltype(std::declval<FramePort&>().changePicture(Frame::Picture1)), Picture*>);

// Logs each request for a writable frame; stops the restoration at the
// stopAt-th question (0: never).
class WriteLoggingWindow final : public FakeWindow {
 public:
  using FakeWindow::FakeWindow;
  int stopAt = 0;
  int asked = 0;

  Picture* changePicture(Frame f) override {
    log.push_back(std::string("change ") + frameName(f));
    return FakeWindow::changePicture(f);
  }
  RunControls controls() override {
    RunControls c = FakeWindow::controls();
    c.stopRequested = [this] { return stopAt > 0 && ++asked >= stopAt; };
    return c;
  }
};

struct WriteCase {
  const char* name;
  std::vector<int16> before;  // the operations run first
  int16 operation;
  int stopAt;
  std::vector<std::string> changes;  // the frames asked for writable, in order
};

bool startsWith(const std::string& entry, const std::string& prefix) { return entry.rfind(prefix, 0) == 0; }

class WriteAccess : public ::testing::TestWithParam<WriteCase> {
 protected:
  WriteAccess() : window(folder.path()), principal(dispatcherOn(window)) {}
  void run(int16 op) { principal.RunImageOperation(Frame::Picture2, width, op, folder.path()); }

  static constexpr int width = 16, height = 24;
  TempFolder folder;
  WriteLoggingWindow window;
  Principal principal;
};

TEST_P(WriteAccess, AFrameIsAskedForWritableOnlyToBeWritten) {
  const WriteCase& c = GetParam();
  window.open(patternPicture(width, height));
  for (int16 op : c.before) run(op);
  ASSERT_TRUE(window.messages.empty()) << window.messages[0].text;
  window.log.clear();
  window.stopAt = c.stopAt;

  run(c.operation);

  const std::vector<std::string>& log = window.log;
  std::vector<std::string> changes;
  std::copy_if(log.begin(), log.end(), std::back_inserter(changes),
               [](const std::string& e) { return startsWith(e, "change "); });
  EXPECT_EQ(changes, c.changes);
  const auto lastRead = std::find_if(log.rbegin(), log.rend(), [](const std::string& e) { return startsWith(e, "read "); });
  for (const std::string& change : changes) {
    const auto at = std::find(log.begin(), log.end(), change);
    const std::string frame = change.substr(std::string("change ").size());
    const auto firstRepaint = std::find(log.begin(), log.end(), "repaint " + frame);
    EXPECT_LT(at - log.begin(), firstRepaint - log.begin()) << change << " after the frame was first shown";
    if (lastRead != log.rend()) {
      EXPECT_GT(at - log.begin(), log.rend() - lastRead - 1) << change << " before the last parameter was read";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, WriteAccess,
    ::testing::Values(
        WriteCase{"ContractionChangesPicture2", {}, Contract, 0, {"change Picture2"}},
        WriteCase{"RefusedExpansionChangesNothing", {}, Expand, 0, {}},
        WriteCase{"ExpansionChangesPicture2Once", {Contract}, Expand, 0, {"change Picture2"}},
        WriteCase{"GrayStepChangesPicture4ThenPicture1", {Contract, Expand}, ToGray, 0,
                  {"change Picture4", "change Picture1"}},
        WriteCase{"RestorationChangesPicture3Once", {Contract, Expand, ToGray}, Restore, 0, {"change Picture3"}},
        WriteCase{"StoppedRestorationChangesNothing", {Contract, Expand, ToGray}, Restore, 1, {}}),
    CaseName());

}  // namespace
}  // namespace zub::test
