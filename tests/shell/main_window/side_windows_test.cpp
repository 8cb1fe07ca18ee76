// The results and compare windows and the page on how the algorithm works
// open clear of the main window's toolbar, progress bar and Cancelar, which
// stay in use while they are open, and inside the screen: at the design size
// on the default screen, and maximised (run again by CTest on a 1920 x 1080
// screen, which ZUB_TEST_SCREEN names).
#include <QApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "shell/compare/compare_window.h"
#include "shell/explanation/explanation_window.h"
#include "shell/results/results_window.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

struct SideCase {
  const char* name;
  bool maximised;
  std::function<QWidget*(Form1&)> open;
  friend void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }
};

class SideWindows : public WindowTestWithParam<SideCase> {};

QRect onScreen(const QWidget& control) { return QRect(control.mapToGlobal(QPoint(0, 0)), control.size()); }

TEST_P(SideWindows, OpenClearOfTheToolbarTheBarAndCancelar) {
  makeWindow();
  if (GetParam().maximised) window().openMaximised();
  QApplication::processEvents();
  const QScreen* screen = window().screen();
  ASSERT_NE(screen, nullptr);
  if (const char* asked = std::getenv("ZUB_TEST_SCREEN")) {
    EXPECT_EQ(QString("%1x%2").arg(screen->size().width()).arg(screen->size().height()), asked);
  }
  QWidget* side = GetParam().open(window());
  ASSERT_NE(side, nullptr);
  QApplication::processEvents();
  const QRect frame = side->frameGeometry();
  EXPECT_TRUE(screen->availableGeometry().contains(frame));
  for (const char* name : {"Toolbar1", "progess", "cmdCancelar"}) {
    const auto* control = window().findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(frame.intersects(onScreen(*control))) << name;
  }
  EXPECT_FALSE(frame.intersects(onScreen(*window().menuBar())));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SideWindows,
    ::testing::Values(SideCase{"ResultsAtTheDesignSize", false,
                               [](Form1& w) -> QWidget* {
                                 w.ShowResults();
                                 return w.resultsWindow();
                               }},
                      SideCase{"CompareAtTheDesignSize", false,
                               [](Form1& w) -> QWidget* {
                                 w.ShowCompare();
                                 return w.compareWindow();
                               }},
                      SideCase{"ResultsMaximised", true,
                               [](Form1& w) -> QWidget* {
                                 w.ShowResults();
                                 return w.resultsWindow();
                               }},
                      SideCase{"CompareMaximised", true,
                               [](Form1& w) -> QWidget* {
                                 w.ShowCompare();
                                 return w.compareWindow();
                               }},
                      SideCase{"ExplanationAtTheDesignSize", false,
                               [](Form1& w) -> QWidget* {
                                 w.ShowExplanation();
                                 return w.explanationWindow();
                               }},
                      SideCase{"ExplanationMaximised", true,
                               [](Form1& w) -> QWidget* {
                                 w.ShowExplanation();
                                 return w.explanationWindow();
                               }}),
    CaseName());

// Cancelar stands beside the bar as the layout has it, even before a
// restoration shows it: its place is the one kept clear.
TEST_F(WindowTest, CancelarFollowsTheBarBeforeItIsShown) {
  makeWindow();
  window().openMaximised();
  QApplication::processEvents();
  const auto* bar = window().findChild<QProgressBar*>("progess");
  const auto* cancel = window().findChild<QPushButton*>("cmdCancelar");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_GT(cancel->x(), bar->geometry().right());
  EXPECT_LE(cancel->y(), bar->y());
  EXPECT_GE(cancel->geometry().bottom(), bar->geometry().bottom());
}

}  // namespace
}  // namespace zub::test
