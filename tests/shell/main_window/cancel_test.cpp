// Stopping a restoration in the window: Esc or the Cancelar button, pressed
// while the rows of blocks are being restored, stop it after the row in
// progress, or within it when the row is long. The window is then as it was before the run, with a message; all
// other input is still dropped while the restoration runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "pipeline/texts.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

constexpr int rowsOfBlocks = 48 / 4;  // the 64 x 48 picture that driveTo opens

// Runs `press` once, between two rows of a restoration, as soon as the bar
// shows at least `afterRows` rows done; the window processes its events there.
class PressDuringRun {
 public:
  PressDuringRun(Form1& window, int afterRows, std::function<void()> press)
      : window_(window), afterRows_(afterRows), press_(std::move(press)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
  }
  bool pressed() const { return pressed_; }
  bool buttonShownDuringRun() const { return buttonShown_; }

 private:
  void check() {
    if (pressed_ || !window_.operationRunning()) return;
    auto* bar = window_.findChild<QProgressBar*>("progess");
    if (!bar->isVisible() || bar->value() < afterRows_) return;
    buttonShown_ = window_.findChild<QPushButton*>("cmdCancelar")->isVisible();
    pressed_ = true;
    press_();
  }

  Form1& window_;
  int afterRows_;
  std::function<void()> press_;
  QTimer timer_;
  bool pressed_ = false;
  bool buttonShown_ = false;
};

QPushButton* cancelButton(Form1& window) { return window.findChild<QPushButton*>("cmdCancelar"); }

// The button's centre in its window, as the window system gives positions.
QPoint centreInWindow(Form1& window) {
  QPushButton* button = cancelButton(window);
  return button->mapTo(&window, button->rect().center());
}

// Right of the progress bar and centred on it, as wide as its caption, and
// clear of every other control.
void expectBesideTheBar(Form1& window, const QRect& place) {
  const QRect bar = window.findChild<QProgressBar*>("progess")->geometry();
  QPushButton* button = cancelButton(window);
  EXPECT_EQ(button->parentWidget()->objectName(), "Form1Client");
  EXPECT_GT(place.left(), bar.right());
  EXPECT_LE(place.left() - bar.right(), bar.height());
  EXPECT_LE(std::abs(place.center().y() - bar.center().y()), 1);
  EXPECT_GE(place.height(), bar.height());
  EXPECT_GE(place.width(), button->fontMetrics().horizontalAdvance(button->text()));
  for (const char* other : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Text3", "Image1"}) {
    auto* control = window.findChild<QWidget*>(other);
    ASSERT_NE(control, nullptr) << other;
    EXPECT_FALSE(place.intersects(control->geometry())) << other;
  }
}

struct StopCase {
  const char* name;
  int afterRows;
  std::function<void(Form1&)> press;
};

// Validated, with the window's events processed between every two rows.
class ReadyToRestore : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Form1Setup setup;
    setup.repaintInterval = std::chrono::milliseconds(0);
    makeWindow(std::move(setup));
    QApplication::setActiveWindow(&window());
    driveTo(WorkflowState::Validated);
    dialogs_.forget();
  }
};

class StopRestoration : public ReadyToRestore, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRestoration, AfterTheRowInProgressLeavesTheWindowAsBeforeTheRun) {
  const StopCase& c = GetParam();
  PressDuringRun during(window(), c.afterRows, [&] { c.press(window()); });
  click(RunButton);
  ASSERT_TRUE(during.pressed()) << "the run ended before the press";
  EXPECT_TRUE(during.buttonShownDuringRun());

  auto* bar = window().findChild<QProgressBar*>("progess");
  EXPECT_EQ(bar->value(), c.afterRows) << "stopped after the row in progress";
  EXPECT_EQ(window().frames().picture(Frame::Picture3), nullptr) << "Picture3 as before the run";
  EXPECT_FALSE(std::filesystem::exists(workFolder() / "genetico.bmp"));
  for (const char* name : {"contraida.bmp", "expandida.bmp", "grises.bmp"})
    EXPECT_TRUE(std::filesystem::exists(workFolder() / name)) << name << ": nothing is cleared";
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Validated));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(cancelButton(window())->isVisible());
  const auto messages = dialogs_.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QString::fromUtf8("Restauración cancelada"));
  EXPECT_EQ(messages[0].title, QString::fromUtf8(zub::texts::programTitle));
  EXPECT_EQ(messages[0].icon, MessageIcon::Information);

  // The run button starts it again, and this time it goes to the end.
  dialogs_.forget();
  click(RunButton);
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Restored));
  EXPECT_TRUE(std::filesystem::exists(workFolder() / "genetico.bmp"));
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_EQ(bar->value(), rowsOfBlocks);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StopRestoration,
    ::testing::Values(
        StopCase{"EscSentToTheWindow", 3, [](Form1& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        StopCase{"EscThroughTheWindowSystem", 1,
                 [](Form1& w) { QTest::keyClick(w.windowHandle(), Qt::Key_Escape); }},
        StopCase{"CancelarClicked", 5,
                 [](Form1& w) { QTest::mouseClick(cancelButton(w), Qt::LeftButton); }},
        StopCase{"CancelarClickedThroughTheWindowSystem", 2,
                 [](Form1& w) { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, centreInWindow(w)); }},
        StopCase{"EscAfterTheLastRowStillCancels", rowsOfBlocks,
                 [](Form1& w) { QTest::keyClick(&w, Qt::Key_Escape); }}),
    CaseName());

// Presses once, as soon as a restoration has run for `after`: within the first
// row when the rows are long.
class PressAfterTime {
 public:
  PressAfterTime(Form1& window, std::chrono::milliseconds after, std::function<void()> press)
      : window_(window), after_(after), press_(std::move(press)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
  }
  bool pressed() const { return pressed_; }

 private:
  void check() {
    if (pressed_ || !window_.operationRunning()) return;
    if (!window_.findChild<QProgressBar*>("progess")->isVisible()) return;
    if (!running_) {
      running_ = true;
      since_.start();
    }
    if (since_.elapsed() < after_.count()) return;
    pressed_ = true;
    press_();
  }

  Form1& window_;
  std::chrono::milliseconds after_;
  std::function<void()> press_;
  QTimer timer_;
  QElapsedTimer since_;
  bool running_ = false;
  bool pressed_ = false;
};

// The largest search the fields accept, on a picture whose every row of
// blocks would take hours.
class ReadyForTheLargestSearch : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Form1Setup setup;
    setup.repaintInterval = std::chrono::milliseconds(0);
    makeWindow(std::move(setup));
    QApplication::setActiveWindow(&window());
    field("txtIter")->setText("32767");
    field("txtPoblacion")->setText("32767");
    driveTo(WorkflowState::Validated);
    dialogs_.forget();
  }
};

struct LongRowCase {
  const char* name;
  std::function<void(Form1&)> press;
};

class StopWithinTheRow : public ReadyForTheLargestSearch, public ::testing::WithParamInterface<LongRowCase> {};

TEST_P(StopWithinTheRow, LeavesTheWindowAsBeforeTheRun) {
  const LongRowCase& c = GetParam();
  PressAfterTime during(window(), std::chrono::milliseconds(100), [&] { c.press(window()); });
  click(RunButton);
  ASSERT_TRUE(during.pressed()) << "the run ended before the press";

  auto* bar = window().findChild<QProgressBar*>("progess");
  EXPECT_EQ(bar->value(), 0) << "no row was finished";
  EXPECT_EQ(window().frames().picture(Frame::Picture3), nullptr) << "Picture3 as before the run";
  EXPECT_FALSE(std::filesystem::exists(workFolder() / "genetico.bmp"));
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Validated));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(cancelButton(window())->isVisible());
  const auto messages = dialogs_.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QString::fromUtf8("Restauración cancelada"));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StopWithinTheRow,
    ::testing::Values(LongRowCase{"Esc", [](Form1& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
                      LongRowCase{"CancelarClicked",
                                  [](Form1& w) { QTest::mouseClick(cancelButton(w), Qt::LeftButton); }}),
    CaseName());

using RestorationInput = ReadyToRestore;

// Everything but Esc and Cancelar is dropped, as during every operation.
TEST_F(RestorationInput, OtherInputIsDroppedAndTheRunGoesToTheEnd) {
  auto* config = qobject_cast<QToolButton*>(
      window().findChild<QToolBar*>("Toolbar1")->widgetForAction(window().toolbarItem(ConfigButton)));
  ASSERT_NE(config, nullptr);
  PressDuringRun during(window(), 2, [&] {
    QTest::mouseClick(config, Qt::LeftButton);
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                      config->mapTo(&window(), config->rect().center()));
    QTest::keyClick(&window(), Qt::Key_Return);
    QTest::keyClick(window().windowHandle(), Qt::Key_F4, Qt::AltModifier);
    // Beside the button, not on it.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                      centreInWindow(window()) + QPoint(cancelButton(window())->width(), 0));
  });
  click(RunButton);
  ASSERT_TRUE(during.pressed());
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Restored));
  EXPECT_TRUE(dialogs_.messages().empty()) << dialogs_.messages()[0];
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(std::filesystem::exists(workFolder() / "genetico.bmp"));
}

// Only a restoration can be stopped: Esc during another operation is dropped
// with the rest, and Esc between operations is an ordinary key.
TEST_F(RestorationInput, EscOutsideARestorationStopsNothing) {
  QTest::keyClick(&window(), Qt::Key_Escape);
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Validated));
  click(RunButton);
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Restored));
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(WindowTest, EscDuringAnotherOperationIsDropped) {
  Form1Setup setup;
  setup.repaintInterval = std::chrono::milliseconds(0);
  makeWindow(std::move(setup));
  driveTo(WorkflowState::Opened);
  bool pressed = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (pressed || !window().operationRunning()) return;
    pressed = true;
    QTest::keyClick(&window(), Qt::Key_Escape);
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
  });
  timer.start();
  click(ContractButton);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(observe(), expectedFor(WorkflowState::Contracted));
  EXPECT_TRUE(dialogs_.messages().empty());
}

// The button is there only while a restoration runs, right of the bar and
// centred on it, clear of every other control.
TEST_F(WindowTest, TheCancelarButtonStandsBesideTheBarOnlyDuringARestoration) {
  makeWindow();
  QPushButton* button = cancelButton(window());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Cancelar");
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  for (WorkflowState state : {WorkflowState::NoPicture, WorkflowState::Opened, WorkflowState::Validated,
                              WorkflowState::Restored}) {
    driveTo(state);
    EXPECT_FALSE(button->isVisible()) << stateName(state);
  }

  expectBesideTheBar(window(), button->geometry());
}

struct WindowSize {
  std::string name;
  int width, height;
};

class CancelarAtSize : public ReadyToRestore, public ::testing::WithParamInterface<WindowSize> {};

// At every size the window is laid out at, the button shown during the run
// keeps its place beside the bar, grown by the same factor, and stays clear
// of the frames, the text box and the bottom strip.
TEST_P(CancelarAtSize, StandsBesideTheBarAsTheLayoutScales) {
  if (GetParam().width > 0) {  // else the size it opens at, the design as drawn
    window().resize(GetParam().width, GetParam().height);
    QApplication::processEvents();
    ASSERT_EQ(window().size(), QSize(GetParam().width, GetParam().height));
  }
  QRect shownAt;
  PressDuringRun during(window(), 1, [&] {
    shownAt = cancelButton(window())->geometry();
    QTest::keyClick(&window(), Qt::Key_Escape);
  });
  click(RunButton);
  ASSERT_TRUE(during.pressed());
  ASSERT_TRUE(during.buttonShownDuringRun());
  expectBesideTheBar(window(), shownAt);
  // 1095 x 375 twips beside a bar 255 high: the button grows with the bar.
  const int barHeight = window().findChild<QProgressBar*>("progess")->height();
  EXPECT_NEAR(shownAt.width(), barHeight * 1095.0 / 255, 1.0);
  EXPECT_NEAR(shownAt.height(), barHeight * 375.0 / 255, 1.0);
  const QWidget* client = cancelButton(window())->parentWidget();
  EXPECT_TRUE(client->rect().contains(shownAt)) << "inside the window";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CancelarAtSize,
                         ::testing::Values(WindowSize{"AsDrawn", 0, 0}, WindowSize{"Window1280x1024", 1280, 1024},
                                           WindowSize{"Window1920x1080", 1920, 1080},
                                           WindowSize{"Window2560x1440", 2560, 1440}),
                         CaseName());

}  // namespace
}  // namespace zub::test
