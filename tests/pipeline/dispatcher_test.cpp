// The dispatcher's refusals and its one error path.
#include <gtest/gtest.h>

#include <fstream>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "pipeline/texts.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

// Drives RunImageOperation against a fake window and a real temporary folder, and checks which
// calls are refused, which fail, and what is left afterwards. An unknown code or a call during
// another has no effect; an expansion out of turn gets a message and a beep. Other failures share
// one error path, which shows the generic picture message and deletes the work files and their
// folder. Stage and folder outlive a call, so loops over failing operations recreate the folder
// each round.
const char* const workFiles[] = {"contraida.bmp", "expandida.bmp", "grises.bmp", "genetico.bmp"};

class Dispatcher : public ::testing::Test {
 protected:
  // Members are built in declaration order, since work needs root, window needs work and principal
  // needs window.
  Dispatcher() : work(root / "work"), window(work), principal(dispatcherOn(window)) {
    std::filesystem::create_directory(work);
  }
  void open(int width, int height) {
    window.open(patternPicture(width, height));
  }
  void run(int16 op, int16 width = 8) { principal.RunImageOperation(Frame::Picture2, width, op, work); }
  static void touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

  TempFolder root;
  std::filesystem::path work;
  FakeWindow window;
  Principal principal;
};

TEST_F(Dispatcher, UnknownCodesDoNothing) {
  open(8, 8);
  for (int16 code : {0, 5, -1, 32767}) {
    run(code);
    EXPECT_EQ(principal.busy(), 0);
  }
  EXPECT_TRUE(window.log.empty());
  EXPECT_EQ(*window.frames.picture(Frame::Picture2), patternPicture(8, 8));
}

TEST_F(Dispatcher, CallWhileBusyReturnsWithoutAnyEffect) {
  open(8, 8);
  int reentries = 0;
  // The callback runs in the middle of the contraction. An 8 x 8 picture is repainted once per
  // row, 4 contracted and 4 white, so 8 callbacks make 8 * 5 = 40 refused calls. A nested
  // contraction that got through would raise the counts below.
  window.onRepaint = [&](Frame) {
    EXPECT_EQ(principal.busy(), -1);
    ++reentries;
    for (int16 code : {1, 2, 3, 4, 9}) run(code);
  };
  run(Contract);
  // The callback refers to a local variable, and the window outlives this test body.
  window.onRepaint = nullptr;
  EXPECT_EQ(reentries, 8);
  EXPECT_EQ(window.count("beep"), 1);
  EXPECT_EQ(window.count("repaint Picture2"), 8);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(principal.busy(), 0);
}

TEST_F(Dispatcher, ExpansionNeedsAFreshContraction) {
  open(8, 8);
  run(Expand);  // nothing contracted yet
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "No ha seguido los pasos correctos");
  EXPECT_EQ(window.messages[0].title, texts::programTitle);
  EXPECT_EQ(window.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(window.log, (std::vector<std::string>{"message No ha seguido los pasos correctos", "beep"}));
  EXPECT_EQ(principal.stage(), 0);

  // Contraction sets the stage to 1 and expansion moves it to 2. Expansion is refused at 0 and at
  // 2, so each one needs its own contraction.
  run(Contract);
  run(Expand);
  EXPECT_EQ(principal.stage(), 2);
  window.log.clear();
  run(Expand);  // the contracted picture was already expanded
  EXPECT_EQ(window.log, (std::vector<std::string>{"message No ha seguido los pasos correctos", "beep"}));
  run(Contract);
  window.log.clear();
  run(Expand);
  EXPECT_EQ(window.count("message No ha seguido los pasos correctos"), 0);
  EXPECT_EQ(principal.stage(), 2);
}

TEST_F(Dispatcher, MissingExpandedFileTakesTheErrorPathAndClearsTheFolder) {
  for (int16 op : {Restore, ToGray}) {
    // The error path of the previous round deleted the folder; in the first round it exists and
    // this call changes nothing.
    std::filesystem::create_directory(work);
    touch(work / "contraida.bmp");
    touch(work / "grises.bmp");
    window.messages.clear();
    run(op);
    ASSERT_EQ(window.messages.size(), 1u) << op;
    EXPECT_EQ(window.messages[0].text, texts::imageProblem);
    EXPECT_EQ(window.messages[0].title, "Error");
    EXPECT_EQ(window.messages[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(work)) << op;
    EXPECT_EQ(principal.busy(), 0);
  }
}

TEST_F(Dispatcher, ErrorPathWithoutFolderShowsOnlyTheMessage) {
  // With no folder the cleanup has nothing to delete, and that does not count as a second failure.
  std::filesystem::remove(work);
  run(ToGray);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  principal.RunImageOperation(Frame::Picture2, 8, ToGray, "");  // no folder named at all
  EXPECT_EQ(window.messages.size(), 2u);
}

TEST_F(Dispatcher, ErrorPathDeletesEachWorkFileThatExists) {
  for (int mask = 0; mask < 16; ++mask) {
    std::filesystem::create_directory(work);
    // Bit i of the mask stands for workFiles[i]: mask 5, binary 0101, creates contraida.bmp and
    // grises.bmp. The 16 masks cover every subset, the empty folder included.
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) touch(work / workFiles[i]);
    run(Restore);  // a stray text file named expandida.bmp cannot be loaded either
    EXPECT_FALSE(std::filesystem::exists(work)) << "mask " << mask;
  }
  // A failed cleanup would add a message with another text, so this also shows that no round had
  // one.
  for (const auto& m : window.messages) EXPECT_EQ(m.text, texts::imageProblem);
}

TEST_F(Dispatcher, CleanupThatCannotFinishIsReportedNotThrown) {
  touch(work / "contraida.bmp");
  touch(work / "notas.txt");  // not ours: the folder cannot be removed
  run(ToGray);
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  // Cleanup deletes files by their known names, not whatever the folder holds. The foreign file
  // stays, the folder is therefore not empty and cannot be removed, and a second message names it.
  EXPECT_NE(window.messages[1].text.find(texts::cleanupFailedPrefix), std::string::npos);
  EXPECT_NE(window.messages[1].text.find(work.string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(work / "contraida.bmp"));
  EXPECT_TRUE(std::filesystem::exists(work / "notas.txt"));
  EXPECT_EQ(principal.busy(), 0);
  run(Contract);  // and the dispatcher is usable again
}

TEST_F(Dispatcher, FailedSaveOfContractionKeepsStageAndReportsOnce) {
  open(8, 8);
  std::filesystem::remove(work);
  run(Contract);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
  EXPECT_EQ(principal.stage(), 1);  // set before the gray levels and the file
}

TEST_F(Dispatcher, ContractionOfAnEmptyAreaFailsAfterSettingStage) {
  // 8 x 3 lacks the 4 rows a contraction needs, and the other two lack the 3 columns. The beep
  // follows the row step even when there were no rows; the failure comes after it, at the gray
  // levels.
  for (auto [w, h] : {std::pair{8, 3}, {1, 8}, {2, 8}}) {
    Dispatcher::open(w, h);
    window.messages.clear();
    window.log.clear();
    run(Contract, static_cast<int16>(w));
    EXPECT_EQ(window.count("beep"), 1) << w << "x" << h;
    EXPECT_EQ(principal.stage(), 1);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].text, texts::imageProblem);
    std::filesystem::create_directory(work);
  }
}

TEST_F(Dispatcher, NoPictureInTargetFailsCleanly) {
  run(Contract);
  EXPECT_EQ(window.count("beep"), 1);  // an empty area: no rows, then the gray levels fail
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, texts::imageProblem);
}

// A window that finishes work of earlier operations in the background: when
// an operation fails, a failure of that work is what the error path reports,
// and the window is asked once, before the message.
class WindowWithEarlierWork final : public FakeWindow {
 public:
  using FakeWindow::FakeWindow;
  std::exception_ptr earlier;
  std::exception_ptr earlierFailure() override {
    log.push_back("earlier work");
    // The exchange leaves null behind, so a failure is handed out once and the next operation that
    // fails reports its own.
    return std::exchange(earlier, nullptr);
  }
};

TEST_F(Dispatcher, AFailureOfEarlierWorkIsReportedInPlaceOfTheOperationsOwn) {
  WindowWithEarlierWork other(work);
  Principal withEarlierWork = dispatcherOn(other);
  other.frames.set(Frame::Picture2, test::patternPicture(8, 3));  // no rows: the contraction fails
  other.earlier = std::make_exception_ptr(ImageFailure(FailureKind::SaveFailed, "no se pudo guardar antes.bmp"));
  withEarlierWork.RunImageOperation(Frame::Picture2, 8, Contract, work);
  ASSERT_EQ(other.failures.size(), 1u);
  EXPECT_EQ(other.failures[0].kind, FailureKind::SaveFailed);
  EXPECT_EQ(other.failures[0].reason, "no se pudo guardar antes.bmp");
  // The beep belongs to the contraction, before it fails; the question about earlier work must
  // come before the message.
  EXPECT_EQ(other.log, (std::vector<std::string>{"beep", "earlier work", std::string("message ") + texts::imageProblem}));
  // Without a failure of earlier work, the operation's own is reported.
  other.log.clear();
  withEarlierWork.RunImageOperation(Frame::Picture2, 8, Contract, work);
  ASSERT_EQ(other.failures.size(), 2u);
  EXPECT_EQ(other.failures[1].reason, "la imagen tiene 3 filas; hacen falta al menos 4");
}

}  // namespace
}  // namespace zub::test
