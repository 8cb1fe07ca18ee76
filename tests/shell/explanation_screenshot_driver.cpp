// zub_explanation_screenshot PICTURE FOLDER: the real window taken through a
// whole run on PICTURE with scripted dialogs, then the page on how the
// algorithm works opened from Ayuda, where the main window puts it, at a few
// places, for screenshots taken from outside
// (scripts/screenshot-explanation.sh). For each view it writes its name into
// FOLDER/N.listo and goes on once FOLDER/N.hecho exists:
//   1 explicacion-inicio: the top of the page, with its index;
//   2 explicacion-cromosoma: the chromosome and the figure;
//   3 explicacion-aptitud: the fitness's formulas;
//   4 explicacion-medidas: what the measures show.
// Not part of the program: the dialogs here answer themselves.
#include <QAction>
#include <QApplication>
#include <QTextBrowser>
#include <iostream>

#include "screenshot_support.h"
#include "scripted_dialogs.h"
#include "shell/explanation/explanation_window.h"
#include "shell/main_window/form1.h"

using zub::shell::ExplanationWindow;
using zub::shell::Form1;
using zub::test::settle;
using zub::test::showAndWait;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_explanation_screenshot");
  if (!paths) return 2;

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) { std::cerr << "mensaje: " << asked << '\n'; };
  Form1 window(zub::test::driverSetup(dialogs, paths->folder));
  window.openMaximised();
  settle();
  zub::test::runOn(window, dialogs, paths->picture);
  if (!dialogs.messages().empty() || !window.frames().picture(zub::Frame::Picture3)) {
    std::cerr << "la ejecución no terminó bien\n";
    return 1;
  }

  window.findChild<QAction*>("comoFunciona")->trigger();
  ExplanationWindow* explanation = window.explanationWindow();
  if (!explanation) {
    std::cerr << "no se abrió la página\n";
    return 1;
  }
  if (!showAndWait(paths->folder, 1, "explicacion-inicio")) return 1;
  int view = 2;
  for (const char* anchor : {"cromosoma", "aptitud", "medidas"}) {
    explanation->page()->scrollToAnchor(QString::fromUtf8(anchor));
    if (!showAndWait(paths->folder, view++, (std::string("explicacion-") + anchor).c_str())) return 1;
  }
  window.close();
  return 0;
}
