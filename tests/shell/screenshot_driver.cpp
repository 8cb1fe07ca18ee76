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
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "scripted_dialogs.h"
#include "shell/about_box.h"
#include "shell/form1.h"
#include "shell/qt_translations.h"
#include "shell/results_window.h"

namespace fs = std::filesystem;
using zub::shell::Form1;

namespace {

void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Creates FOLDER/N.listo, then keeps the window painting until FOLDER/N.hecho.
bool showAndWait(const fs::path& folder, int view) {
  settle();
  std::ofstream(folder / (std::to_string(view) + ".listo")) << "listo\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(folder / (std::to_string(view) + ".hecho"))) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("zubgenetico");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(QIcon(":/zub/zubgenetico.svg"));
  zub::shell::installQtSpanish(app);
  if (argc != 3) {
    std::cerr << "Uso: zub_shell_screenshot IMAGEN CARPETA\n";
    return 2;
  }
  const fs::path picture = fs::absolute(argv[1]);
  const fs::path folder = fs::absolute(argv[2]);
  fs::create_directories(folder / "programa");

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) {
    std::cerr << "mensaje: " << asked << '\n';
  };
  zub::shell::Form1Setup setup;
  setup.dialogs = &dialogs;
  setup.programFolder = folder / "programa";
  setup.cacheFolder = folder / "cache";
  Form1 window(std::move(setup));
  window.openMaximised();
  settle();

  dialogs.queueFile(QString::fromStdString(picture.string()));
  window.ToolbarButtonClick(zub::shell::OpenButton);
  for (int step : {zub::shell::ContractButton, zub::shell::ExpandButton, zub::shell::GrayButton}) {
    window.ToolbarButtonClick(step);
    settle();
  }
  window.findChild<QPushButton*>("Command1")->click();
  window.ToolbarButtonClick(zub::shell::RunButton);
  dialogs.queueFile(QString::fromStdString((folder / "restaurada.bmp").string()));
  dialogs.queueInput("4");
  window.ToolbarButtonClick(zub::shell::SaveButton);
  if (!dialogs.messages().empty() || !fs::exists(folder / "restaurada.bmp")) {
    std::cerr << "la ejecución no terminó bien\n";
    return 1;
  }
  if (!showAndWait(folder, 1)) return 1;

  window.ShowHelp();
  window.ShowAbout();
  if (!showAndWait(folder, 2)) return 1;

  window.aboutBox()->close();
  window.HideHelp();
  window.ShowResults();
  window.resultsWindow()->move(window.geometry().center() - window.resultsWindow()->rect().center());
  settle();
  for (const char* name : {"convergencia.png", "convergencia.svg"}) {
    dialogs.queueFile(QString::fromStdString((folder / name).string()));
    window.resultsWindow()->saveChart();
  }
  if (!dialogs.messages().empty()) {
    std::cerr << "la gráfica no se pudo guardar\n";
    return 1;
  }
  if (!showAndWait(folder, 3)) return 1;

  window.resultsWindow()->close();
  zub::shell::ResultsWindow before(dialogs, QLocale(), &window);
  before.resize(640, 240);
  before.show();
  before.move(window.geometry().center() - before.rect().center());
  if (!showAndWait(folder, 4)) return 1;
  window.close();
  return 0;
}
