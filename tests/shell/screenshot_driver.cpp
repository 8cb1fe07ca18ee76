// zub_shell_screenshot PICTURE FOLDER: the real window, shown maximised, taken
// through a whole run on PICTURE with scripted dialogs, for a screenshot taken
// from outside (scripts/screenshot.sh). It says when each view is ready by
// creating FOLDER/N.listo and goes on once FOLDER/N.hecho exists:
//   1: after the run, the restored picture saved as FOLDER/restaurada.bmp;
//   2: the same with the help text and the About box shown;
//   3: the results window of that run, beside the main one, its plot also
//      saved as FOLDER/convergencia.png and FOLDER/convergencia.svg;
//   4: a results window as it is before any restoration, with its hint.
// Not part of the program: the dialogs here answer themselves.
#include <QApplication>
#include <filesystem>
#include <iostream>

#include "screenshot_support.h"
#include "scripted_dialogs.h"
#include "shell/main_window/about_box.h"
#include "shell/main_window/form1.h"
#include "shell/results/results_window.h"

namespace fs = std::filesystem;
using zub::shell::Form1;
using zub::test::settle;
using zub::test::showAndWait;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_shell_screenshot");
  if (!paths) return 2;
  const fs::path& folder = paths->folder;

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) {
    std::cerr << "mensaje: " << asked << '\n';
  };
  Form1 window(zub::test::driverSetup(dialogs, folder));
  window.openMaximised();
  settle();

  zub::test::runOn(window, dialogs, paths->picture);
  dialogs.queueFile(QString::fromStdString((folder / "restaurada.bmp").string()));
  dialogs.queueInput("4");
  window.ToolbarButtonClick(zub::shell::SaveButton);
  if (!dialogs.messages().empty() || !fs::exists(folder / "restaurada.bmp")) {
    std::cerr << "la ejecución no terminó bien\n";
    return 1;
  }
  if (!showAndWait(folder, 1, "listo")) return 1;

  window.ShowHelp();
  window.ShowAbout();
  if (!showAndWait(folder, 2, "listo")) return 1;

  window.aboutBox()->close();
  window.HideHelp();
  window.ShowResults();  // where the window puts it
  settle();
  for (const char* name : {"convergencia.png", "convergencia.svg"}) {
    dialogs.queueFile(QString::fromStdString((folder / name).string()));
    window.resultsWindow()->saveChart();
  }
  if (!dialogs.messages().empty()) {
    std::cerr << "la gráfica no se pudo guardar\n";
    return 1;
  }
  if (!showAndWait(folder, 3, "listo")) return 1;

  window.resultsWindow()->close();
  zub::shell::ResultsWindow before(dialogs, QLocale(), &window);
  before.resize(640, 240);
  before.show();
  before.move(window.geometry().center() - before.rect().center());
  if (!showAndWait(folder, 4, "listo")) return 1;
  window.close();
  return 0;
}
