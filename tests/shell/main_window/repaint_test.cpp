// The frames while an operation runs: painted as the rows are written, but no
// more often than the repaint interval allows, straight from the picture's
// bottom-up rows, and deaf to input until the operation ends.
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <chrono>

#include "window_fixture.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;

// Counts the paints a widget gets, split by whether an operation was running.
class PaintLog final : public QObject {
 public:
  explicit PaintLog(Form1& window) : window_(window) {}
  int during = 0;
  int after = 0;
  std::function<void()> onFirstPaintDuring;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!window_.operationRunning()) {
      ++after;
      return false;
    }
    if (during++ == 0 && onFirstPaintDuring) onFirstPaintDuring();
    return false;
  }

 private:
  Form1& window_;
};

class Repaints : public WindowTest {
 protected:
  void openWithInterval(std::chrono::milliseconds interval) {
    Form1Setup setup;
    setup.repaintInterval = interval;
    makeWindow(std::move(setup));
    driveTo(WorkflowState::Opened);
    QApplication::processEvents();
    log_ = std::make_unique<PaintLog>(window());
    picture2()->installEventFilter(log_.get());
  }
  QWidget* picture2() { return window().findChild<QWidget*>("Picture2"); }
  void TearDown() override {
    if (log_) picture2()->removeEventFilter(log_.get());
    WindowTest::TearDown();
  }
  std::unique_ptr<PaintLog> log_;
};

// The contraction of a 64 x 48 picture writes 48 rows: 24 packed, 24 whitened.
TEST_F(Repaints, EveryRowIsPaintedWhenTheIntervalAllowsIt) {
  openWithInterval(0ms);
  click(ContractButton);
  EXPECT_EQ(log_->during, 48);
  QApplication::processEvents();
  EXPECT_GE(log_->after, 1) << "the paint after the last row";
}

TEST_F(Repaints, NoPaintBeforeTheIntervalHasPassedButOneAfterTheLastRow) {
  openWithInterval(std::chrono::hours(1));
  click(ContractButton);
  EXPECT_EQ(log_->during, 0);
  QApplication::processEvents();
  EXPECT_GE(log_->after, 1);
}

TEST_F(Repaints, InputSentWhileAnOperationRunsIsNotTaken) {
  openWithInterval(0ms);
  auto* config = qobject_cast<QToolButton*>(
      window().findChild<QToolBar*>("Toolbar1")->widgetForAction(window().toolbarItem(ConfigButton)));
  ASSERT_NE(config, nullptr);
  log_->onFirstPaintDuring = [&] {
    QTest::mouseClick(config, Qt::LeftButton);
    QTest::keyClick(&window(), Qt::Key_F4, Qt::AltModifier);
  };
  click(ContractButton);
  ASSERT_GT(log_->during, 0);
  EXPECT_TRUE(window().ParametersValidated()) << "the click unlocked the fields";
  EXPECT_TRUE(window().isVisible());
  // The same click once the operation is over is taken.
  QTest::mouseClick(config, Qt::LeftButton);
  EXPECT_FALSE(window().ParametersValidated());
}

// The dispatcher's error message comes while the operation runs; its box
// must still take the user's keys and clicks.
TEST_F(WindowTest, AMessageShownDuringAnOperationTakesInput) {
  driveTo(WorkflowState::Expanded);
  std::filesystem::remove(workFolder() / "expandida.bmp");
  QLineEdit answer;
  answer.show();
  bool running = false;
  dialogs_.onMessage = [&](const Asked&) {
    running = window().operationRunning();
    QTest::keyClicks(&answer, "ok");
  };
  click(GrayButton);
  EXPECT_TRUE(running);
  EXPECT_EQ(answer.text(), "ok");
}

// A 2 x 2 picture, bottom row first: red, green; then the top row: blue, white.
TEST_F(WindowTest, AFrameShowsItsBottomUpRowsTheRightWayUp) {
  Picture picture(2, 2);
  const auto put = [&](int row, int x, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    picture.row(row)[3 * x] = b;
    picture.row(row)[3 * x + 1] = g;
    picture.row(row)[3 * x + 2] = r;
  };
  put(0, 0, 0, 0, 255);
  put(0, 1, 0, 255, 0);
  put(1, 0, 255, 0, 0);
  put(1, 1, 255, 255, 255);
  writePicture(samplePath(), picture);
  makeWindow();
  openPicture(samplePath());
  QWidget* view = window().findChild<QWidget*>("Picture1");
  const QImage shown = view->grab().toImage();
  const int w = shown.width(), h = shown.height();
  EXPECT_EQ(QColor(shown.pixel(w / 4, h / 4)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(shown.pixel(3 * w / 4, h / 4)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(shown.pixel(w / 4, 3 * h / 4)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shown.pixel(3 * w / 4, 3 * h / 4)), QColor(0, 255, 0));
}

TEST_F(WindowTest, AnEmptyFrameShowsNoPicture) {
  makeWindow();
  const QImage shown = window().findChild<QWidget*>("Picture3")->grab().toImage();
  const QColor middle(shown.pixel(shown.width() / 2, shown.height() / 2));
  EXPECT_EQ(middle, window().findChild<QWidget*>("Picture3")->palette().button().color());
}

}  // namespace
}  // namespace zub::test
