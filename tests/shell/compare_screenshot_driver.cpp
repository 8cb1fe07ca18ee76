// zub_compare_screenshot PICTURE FOLDER: the real window taken through a whole
// run on PICTURE with scripted dialogs, then its compare view over the whole
// screen in a few states, for screenshots taken from outside
// (scripts/screenshot-compare.sh). For each view it writes its name into
// FOLDER/N.listo and goes on once FOLDER/N.hecho exists:
//   1 comparar-ajustada: fitted, the fourth pane on the colour original;
//   2 comparar-8x: 8 x at the edge of the white disc, the pointer on it, the
//     fourth pane on the magnitude map;
//   3 comparar-magnitud: fitted, on the magnitude map on its fitted scale;
//   4 comparar-magnitud-0-255: the same on the fixed scale;
//   5 comparar-signo: fitted, on the sign map;
//   6 comparar-signo-8x: the sign map at 8 x where the first was taken.
// Not part of the program: the dialogs here answer themselves.
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <filesystem>
#include <iostream>

#include "screenshot_support.h"
#include "scripted_dialogs.h"
#include "shell/compare/compare_pane.h"
#include "shell/compare/compare_window.h"
#include "shell/main_window/form1.h"

namespace fs = std::filesystem;
using zub::shell::CompareWindow;
using zub::shell::Form1;
using zub::shell::MagnitudeScaleChoice;
using zub::shell::PaneContent;
using zub::test::settle;
using zub::test::showAndWait;

namespace zub::test {
namespace {

void mouse(QWidget* pane, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, pane->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(pane, &event);
}

// At 8 x, the picture point `target` dragged to the first pane's centre and
// the pointer left on it.
void lookAt(CompareWindow& compare, QPointF target) {
  compare.showOneToOne();
  for (int i = 0; i < 3; ++i) compare.zoomIn();
  QWidget* pane = compare.pane(0);
  const QPointF middle(pane->width() / 2.0, pane->height() / 2.0);
  const QPointF shift = (compare.view().centre() - target) * compare.view().zoom();
  mouse(pane, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  mouse(pane, QEvent::MouseMove, middle + shift, Qt::LeftButton);
  mouse(pane, QEvent::MouseButtonRelease, middle + shift, Qt::NoButton);
  mouse(pane, QEvent::MouseMove, middle + QPointF(4, 4), Qt::NoButton);
}

}  // namespace
}  // namespace zub::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_compare_screenshot");
  if (!paths) return 2;
  const fs::path& folder = paths->folder;

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) { std::cerr << "mensaje: " << asked << '\n'; };
  Form1 window(zub::test::driverSetup(dialogs, folder));
  window.openMaximised();
  settle();
  zub::test::runOn(window, dialogs, paths->picture);
  if (!dialogs.messages().empty() || !window.frames().picture(zub::Frame::Picture3)) {
    std::cerr << "la ejecución no terminó bien\n";
    return 1;
  }

  window.ShowCompare();  // where the main window puts it, clear of its toolbar and bar
  CompareWindow& compare = *window.compareWindow();
  settle();
  compare.fitPicture();
  const zub::Picture& opened = *window.colourOriginal();
  // The right edge of the sample's white disc, where the doubling shows most.
  const QPointF edge(opened.width() * 0.35 + opened.height() * 0.22, opened.height() * 0.5);
  if (!showAndWait(folder, 1, "comparar-ajustada")) return 1;
  compare.showInFourth(PaneContent::MagnitudeMap);
  zub::test::lookAt(compare, edge);
  if (!showAndWait(folder, 2, "comparar-8x")) return 1;
  compare.fitPicture();
  zub::test::mouse(compare.pane(3), QEvent::Leave, {}, Qt::NoButton);
  if (!showAndWait(folder, 3, "comparar-magnitud")) return 1;
  compare.useMagnitudeScale(MagnitudeScaleChoice::Fixed);
  if (!showAndWait(folder, 4, "comparar-magnitud-0-255")) return 1;
  compare.useMagnitudeScale(MagnitudeScaleChoice::Fitted);
  compare.showInFourth(PaneContent::SignMap);
  if (!showAndWait(folder, 5, "comparar-signo")) return 1;
  zub::test::lookAt(compare, edge);
  if (!showAndWait(folder, 6, "comparar-signo-8x")) return 1;
  window.close();
  return 0;
}
