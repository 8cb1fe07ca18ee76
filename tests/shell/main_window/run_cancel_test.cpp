// RunCancel on its own: the stop is asked only while a restoration runs, and
// of the input only Esc (which asks it) and the mouse on the button count.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "case_name.h"
#include "shell/main_window/run_cancel.h"

namespace zub::test {
namespace {

using test::PrintTo;
using shell::RunCancel;

// Drives a RunCancel over a bare window and progress bar, with the session state set by hand, so
// no operation really runs here. The tests change session_ after cancel_ is built and expect it to
// notice, so RunCancel has to look at this very object and not at a copy.
class RunCancelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(600, 200);
    // The window is the bar's parent and deletes it; bar_ only borrows it.
    bar_ = new QProgressBar(&window_);
    bar_->setGeometry(20, 100, 300, 17);
    cancel_ = std::make_unique<RunCancel>(window_, &window_, *bar_, session_);
    // Shown last: a child made before its parent is shown appears with it unless it was hidden
    // explicitly, which is what the hidden-at-start test checks. Showing also creates the native
    // window that windowHandle() returns.
    window_.show();
  }

  // False empties the optional, so it means that no operation runs, not that some other one does.
  void restoring(bool now) {
    if (now) session_.running = Restore;
    else session_.running.reset();
  }

  QWidget window_;
  QProgressBar* bar_ = nullptr;
  shell::SessionState session_;
  // Declared last, so it is destroyed first, while the window, bar and session it was given still
  // exist.
  std::unique_ptr<RunCancel> cancel_;
};

TEST_F(RunCancelTest, StartsHiddenWithNoStopAsked) {
  EXPECT_FALSE(cancel_->button()->isVisible());
  EXPECT_EQ(cancel_->button()->objectName(), "cmdCancelar");
  // Without focus a click on the button leaves the keyboard focus where it was.
  EXPECT_EQ(cancel_->button()->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(cancel_->stopAsked());
  EXPECT_FALSE(cancel_->cancelled());
}

TEST_F(RunCancelTest, AsksTheStopOnlyWhileARestorationRuns) {
  cancel_->ask();
  EXPECT_FALSE(cancel_->stopAsked());
  // With nothing running and with each of the other three operations the request must leave no
  // trace. The restoration comes after them because nothing in this test clears a stop once it is
  // asked.
  for (ImageOperation other : {Contract, Expand, ToGray}) {
    session_.running = other;
    cancel_->ask();
    EXPECT_FALSE(cancel_->stopAsked()) << other;
  }
  restoring(true);
  cancel_->ask();
  EXPECT_TRUE(cancel_->stopAsked());
}

// Both flags are set before begin(), so finding them false afterwards shows that begin() cleared
// them and not merely that they started that way.
TEST_F(RunCancelTest, BeginClearsTheLastRunAndShowsTheButtonBesideTheBar) {
  restoring(true);
  cancel_->ask();
  cancel_->markCancelled();
  bar_->setGeometry(40, 120, 200, 34);  // the button follows the bar where it stands now
  cancel_->begin();
  EXPECT_FALSE(cancel_->stopAsked());
  EXPECT_FALSE(cancel_->cancelled());
  const QRect place = cancel_->button()->geometry();
  EXPECT_TRUE(cancel_->button()->isVisible());
  // QRect::right() is left + width - 1, here 40 + 200 - 1 = 239, so the button has to start at 240
  // or further right.
  EXPECT_GT(place.left(), bar_->geometry().right());
  // Centres are whole pixels: the bar spans y 120 to 153, whose middle, 136.5, is cut to 136. One
  // pixel of slack lets a button of another height count as centred.
  EXPECT_LE(std::abs(place.center().y() - bar_->geometry().center().y()), 1);
  cancel_->end();
  EXPECT_FALSE(cancel_->button()->isVisible());
}

// Where the event is delivered and where it points. Button hands it to the widget itself; the
// other two hand it to the native window, which also sees mouse events, and differ only in the
// position they carry.
enum class Target { Button, WindowOverTheButton, WindowElsewhere };

struct InputRow {
  std::string name;
  bool restoring;
  QEvent::Type type;
  int key;  // for key events
  Target target;
  // The answer expected from passes(): true lets the event go on to its receiver, false holds it
  // back.
  bool passes;
  bool stopAsked;
};

class RunCancelInput : public RunCancelTest, public ::testing::WithParamInterface<InputRow> {};

TEST_P(RunCancelInput, PassesOnlyWhatStopsTheRun) {
  const InputRow& row = GetParam();
  // Called in the rows without a restoration too, so the button is placed and visible there and a
  // refusal can only come from the session state.
  cancel_->begin();
  restoring(row.restoring);
  QPushButton* button = cancel_->button();
  // In the button's own co-ordinates: its centre, or a point above and left of it.
  const QPoint local = row.target == Target::WindowElsewhere ? QPoint(-20, -20) : button->rect().center();
  // The local point is in the button's co-ordinates even when the window is the receiver, so for
  // those rows only the global point tells truly where the mouse is.
  const QPoint global = button->mapToGlobal(local);
  QObject* watched = row.target == Target::Button ? static_cast<QObject*>(button)
                                                  : static_cast<QObject*>(window_.windowHandle());
  ASSERT_NE(watched, nullptr);
  std::unique_ptr<QEvent> event;
  // The key counts only here; the mouse and wheel rows leave it at 0.
  if (row.type == QEvent::KeyPress)
    event = std::make_unique<QKeyEvent>(row.type, row.key, Qt::NoModifier);
  else if (row.type == QEvent::Wheel)
    event = std::make_unique<QWheelEvent>(QPointF(local), QPointF(global), QPoint(), QPoint(0, 120),
                                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  else
    event = std::make_unique<QMouseEvent>(row.type, QPointF(local), QPointF(global), Qt::LeftButton,
                                          Qt::LeftButton, Qt::NoModifier);
  // This call comes before the check of stopAsked() because passes() itself asks the stop on Esc.
  // It only judges the event and delivers nothing, so a press or release on the button passes with
  // stopAsked still false.
  EXPECT_EQ(cancel_->passes(watched, event.get()), row.passes);
  EXPECT_EQ(cancel_->stopAsked(), row.stopAsked);
}

// The rows work in pairs that differ in one thing: Esc with and without a restoration, a press on
// the button with and without one, a press through the window over the button and away from it.
// The wheel is refused even on the button.
INSTANTIATE_TEST_SUITE_P(
    Events, RunCancelInput,
    ::testing::Values(
        InputRow{"EscAsksTheStopAndGoesNoFurther", true, QEvent::KeyPress, Qt::Key_Escape,
                 Target::WindowElsewhere, false, true},
        InputRow{"EscWithNoRestorationAsksNothing", false, QEvent::KeyPress, Qt::Key_Escape,
                 Target::WindowElsewhere, false, false},
        InputRow{"AnotherKeyIsNotTaken", true, QEvent::KeyPress, Qt::Key_A, Target::WindowElsewhere,
                 false, false},
        InputRow{"PressOnTheButton", true, QEvent::MouseButtonPress, 0, Target::Button, true, false},
        InputRow{"ReleaseOnTheButton", true, QEvent::MouseButtonRelease, 0, Target::Button, true, false},
        InputRow{"PressThroughTheWindowOverTheButton", true, QEvent::MouseButtonPress, 0,
                 Target::WindowOverTheButton, true, false},
        InputRow{"MoveThroughTheWindowOverTheButton", true, QEvent::MouseMove, 0,
                 Target::WindowOverTheButton, true, false},
        InputRow{"PressThroughTheWindowElsewhere", true, QEvent::MouseButtonPress, 0,
                 Target::WindowElsewhere, false, false},
        InputRow{"PressOnTheButtonWithNoRestoration", false, QEvent::MouseButtonPress, 0,
                 Target::Button, false, false},
        InputRow{"WheelOnTheButton", true, QEvent::Wheel, 0, Target::Button, false, false}),
    CaseName());

}  // namespace
}  // namespace zub::test
