// The block inspector reached from the compare view after a whole run in the
// real window: the panes' right-click menu and the key I open it on the
// block under the pointer (the pixel the readout names), and the block it
// replays is the one the restoration wrote; before a restoration the action
// is disabled and the key does nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "shell/compare/compare_pane.h"
#include "shell/compare/compare_window.h"
#include "shell/inspector/block_inspection.h"
#include "shell/inspector/inspector_window.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

class InspectFromCompareTest : public WindowTest {
 public:
  CompareWindow& compare() {
    window().ShowCompare();
    QApplication::processEvents();
    return *window().compareWindow();
  }
  // The pointer over the first pane at a fraction of its size.
  void hover(CompareWindow& view, double x, double y) {
    QWidget* pane = view.pane(0);
    const QPointF at(pane->width() * x, pane->height() * y);
    QMouseEvent move(QEvent::MouseMove, at, pane->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &move);
  }
  void rightClick(CompareWindow& view, double x, double y) {
    hover(view, x, y);
    QWidget* pane = view.pane(0);
    const QPoint at(static_cast<int>(pane->width() * x), static_cast<int>(pane->height() * y));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->mapToGlobal(at));
    QApplication::sendEvent(pane, &event);
  }
  // The replayed block is the block the restoration wrote into Picture3.
  void expectTheRestoredBlock(const BlockInspection& in) {
    const Picture& restored = *window().frames().picture(Frame::Picture3);
    for (int r = 0; r < 4; ++r)
      for (int s = 0; s < 4; ++s)
        EXPECT_EQ(in.replay.result(r, s), *levelAt(restored, in.place.a + r, in.place.b + s)) << r << ", " << s;
  }
};

TEST_F(InspectFromCompareTest, TheKeyIOpensTheBlockUnderThePointer) {
  driveTo(WorkflowState::Restored);
  CompareWindow& view = compare();
  hover(view, 0.3, 0.6);
  const auto pixel = view.pointedPixel();
  ASSERT_TRUE(pixel);
  EXPECT_TRUE(view.readout().startsWith(QString("Fila %1, columna %2").arg(pixel->row).arg(pixel->column)))
      << view.readout().toStdString();
  QTest::keyClick(view.pane(0), Qt::Key_I);
  InspectorWindow* inspector = window().inspectorWindow();
  ASSERT_NE(inspector, nullptr);
  EXPECT_TRUE(inspector->isVisible());
  const BlockInspection& in = *inspector->inspection();
  EXPECT_EQ(in.place.fila, pixel->row);
  EXPECT_EQ(in.place.columna, pixel->column);
  EXPECT_EQ(in.texts, window().lastRun()->parameters);
  EXPECT_EQ(in.replay.seed, window().lastRun()->seed);
  expectTheRestoredBlock(in);
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(InspectFromCompareTest, TheMenuOpensTheBlockUnderThePointerAndTheSameWindowShowsTheNext) {
  driveTo(WorkflowState::Restored);
  CompareWindow& view = compare();
  rightClick(view, 0.7, 0.2);
  const auto pixel = view.pointedPixel();
  ASSERT_TRUE(pixel);
  ASSERT_TRUE(view.contextMenu()->isVisible());
  EXPECT_EQ(view.inspectAction()->text(), QString("Inspeccionar bloque"));
  ASSERT_TRUE(view.inspectAction()->isEnabled());
  view.inspectAction()->trigger();
  view.contextMenu()->hide();
  InspectorWindow* inspector = window().inspectorWindow();
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->inspection()->place.fila, pixel->row);
  EXPECT_EQ(inspector->inspection()->place.columna, pixel->column);
  expectTheRestoredBlock(*inspector->inspection());

  hover(view, 0.1, 0.9);
  const auto other = view.pointedPixel();
  ASSERT_TRUE(other);
  QTest::keyClick(view.pane(0), Qt::Key_I);
  EXPECT_EQ(window().inspectorWindow(), inspector);
  EXPECT_EQ(inspector->inspection()->place.fila, other->row);
  expectTheRestoredBlock(*inspector->inspection());
}

TEST_F(InspectFromCompareTest, BeforeARestorationTheActionIsDisabledAndTheKeyDoesNothing) {
  driveTo(WorkflowState::Validated);
  CompareWindow& view = compare();
  rightClick(view, 0.5, 0.5);
  ASSERT_TRUE(view.pointedPixel());
  EXPECT_FALSE(view.inspectAction()->isEnabled());
  view.contextMenu()->hide();
  QTest::keyClick(view.pane(0), Qt::Key_I);
  EXPECT_EQ(window().inspectorWindow(), nullptr);
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(InspectFromCompareTest, OffThePictureTheActionIsDisabled) {
  driveTo(WorkflowState::Restored);
  CompareWindow& view = compare();
  rightClick(view, 0.999, 0.999);
  view.contextMenu()->hide();
  if (view.pointedPixel()) GTEST_SKIP() << "the fitted picture fills the pane";
  EXPECT_FALSE(view.inspectAction()->isEnabled());
}

}  // namespace
}  // namespace zub::test
