// One whole run in the window, as a user clicks it: open a real 64 x 48
// bitmap, contract, expand, gray, validate, restore, and save the restored
// picture under a name of the user's choice.
#include <QApplication>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <fstream>

#include "platform/picture_file.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;

class WholeRun : public WindowTest {
 protected:
  // Clicks the widget the toolbar made for the action, so the press takes the path of a real mouse
  // click. A failed ASSERT leaves only this helper, not the test; the check of the state after
  // each press is what then stops the run.
  void press(int index) {
    auto* button = qobject_cast<QToolButton*>(
        window().findChild<QToolBar*>("Toolbar1")->widgetForAction(window().toolbarItem(index)));
    ASSERT_NE(button, nullptr) << index;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Dereferences without a check, so ask only for a frame that already holds a picture.
  const Picture& frame(Frame which) { return *window().frames().picture(which); }
};

// Gray means that the three bytes of each pixel are equal: 90, 90, 90 passes and 90, 90, 91 does
// not. Only width times 3 bytes of a row are looked at, and a picture without pixels counts as
// gray.
bool isGray(const Picture& picture) {
  for (int r = 0; r < picture.height(); ++r)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint8_t* p = picture.row(r) + 3 * x;
      if (p[0] != p[1] || p[1] != p[2]) return false;
    }
  return true;
}

// The state is observed straight after each press with no wait, so every operation has to finish
// within its click. Those checks are ASSERTs because each step needs the result of the one before.
TEST_F(WholeRun, FromOpeningAPictureToSavingItsRestoration) {
  const Picture original = gradientPicture(64, 48);
  writePicture(samplePath(), original);
  makeWindow();
  QApplication::setActiveWindow(&window());

  // Queued before the press, since the dialog is answered while the click is still being handled.
  dialogs_.queueFile(QString::fromStdString(samplePath().string()));
  press(OpenButton);
  ASSERT_EQ(observe(), expectedFor(WorkflowState::Opened));
  EXPECT_EQ(frame(Frame::Picture1), original);

  press(ContractButton);
  ASSERT_EQ(observe(), expectedFor(WorkflowState::Contracted));
  EXPECT_NE(frame(Frame::Picture2), original);
  EXPECT_TRUE(fs::is_regular_file(workFolder() / "contraida.bmp"));

  press(ExpandButton);
  ASSERT_EQ(observe(), expectedFor(WorkflowState::Expanded));
  EXPECT_TRUE(fs::is_regular_file(workFolder() / "expandida.bmp"));

  press(GrayButton);
  ASSERT_EQ(observe(), expectedFor(WorkflowState::Grayed));
  // The gray step converts the opened picture in its own frame as well as filling Picture4.
  EXPECT_TRUE(isGray(frame(Frame::Picture1)));
  EXPECT_TRUE(isGray(frame(Frame::Picture4)));
  EXPECT_EQ(window().focusWidget(), field("txtUmbral"));

  QTest::mouseClick(window().findChild<QPushButton*>("Command1"), Qt::LeftButton);
  ASSERT_EQ(observe(), expectedFor(WorkflowState::Validated));

  press(RunButton);
  ASSERT_EQ(observe(), expectedFor(WorkflowState::Restored));
  // A reference into the window's frame, still used after the save, so nothing in between may
  // replace that picture.
  const Picture& restored = frame(Frame::Picture3);
  EXPECT_EQ(restored.width(), 64);
  EXPECT_EQ(restored.height(), 48);
  EXPECT_TRUE(isGray(restored));
  EXPECT_NE(restored, frame(Frame::Picture4)) << "the genetic algorithm changed the blocks";

  const fs::path saved = temp() / "restaurada.bmp";
  dialogs_.queueFile(QString::fromStdString(saved.string()));
  dialogs_.queueInput("4");
  press(SaveButton);
  // The streamed front() is evaluated only when the check fails, so it never runs on an empty
  // list.
  EXPECT_TRUE(dialogs_.messages().empty()) << dialogs_.messages().front();
  const LoadResult written = loadPictureFile(saved);
  ASSERT_TRUE(written) << written.error.message;
  EXPECT_EQ(*written.picture, restored);
  // Read before the window closes, because closing deletes the work folder.
  EXPECT_EQ(*loadPictureFile(workFolder() / "genetico.bmp").picture, restored);

  window().findChild<QAction*>("cerrar")->trigger();
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(fs::exists(workFolder()));
  // The user's own file lies outside the work folder and must outlive it.
  EXPECT_TRUE(fs::exists(saved));
}

}  // namespace
}  // namespace zub::test
