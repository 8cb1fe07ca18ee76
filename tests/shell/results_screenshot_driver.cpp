// zub_results_screenshot PHOTO FOLDER: the real window taken through a whole
// run on PHOTO, cropped to its middle square and scaled to 1024 x 1024 first,
// with 50 iterations, then its results window over the whole screen, for a
// screenshot taken from outside (scripts/screenshot-results.sh), in two views:
//   1 resultados: as the window opens;
//   2 resultados-mejor: the best alone, the mean and the seeds hidden.
// For each view it writes its name into FOLDER/N.listo and goes on once
// FOLDER/N.hecho exists.
// Not part of the program: the dialogs here answer themselves.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <filesystem>
#include <iostream>

#include "screenshot_support.h"
#include "scripted_dialogs.h"
#include "shell/main_window/form1.h"
#include "shell/results/results_window.h"

namespace fs = std::filesystem;
using zub::shell::Form1;
using zub::test::settle;

namespace zub::test {
namespace {

// The photograph is taken to a square of this side.
constexpr int side = 1024;

}  // namespace
}  // namespace zub::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_results_screenshot");
  if (!paths) return 2;
  const fs::path& folder = paths->folder;
  const fs::path square = folder / "foto-1024.bmp";
  if (!zub::test::squarePhoto(paths->picture, square, zub::test::side)) {
    std::cerr << "no se pudo abrir la foto " << paths->picture << '\n';
    return 1;
  }

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) { std::cerr << "mensaje: " << asked << '\n'; };
  Form1 window(zub::test::driverSetup(dialogs, folder));
  window.openMaximised();
  settle();
  dialogs.queueFile(QString::fromStdString(square.string()));
  zub::test::openAndPrepare(window);
  window.findChild<QLineEdit*>("txtIter")->setText("50");
  window.findChild<QPushButton*>("Command1")->click();
  window.ToolbarButtonClick(zub::shell::RunButton);
  if (!dialogs.messages().empty() || !window.lastRun()) {
    std::cerr << "la ejecución no terminó bien\n";
    return 1;
  }

  window.ShowResults();
  zub::shell::ResultsWindow& results = *window.resultsWindow();
  // The whole screen, so that the screenshot is the window.
  results.setGeometry(results.screen()->availableGeometry());
  results.raise();
  settle();
  std::cout << results.repeatCommand().toStdString() << '\n';
  if (!zub::test::showAndWait(folder, 1, "resultados")) return 1;
  results.setMeanShown(false);
  results.setSeedsShown(false);
  if (!zub::test::showAndWait(folder, 2, "resultados-mejor")) return 1;
  window.close();
  return 0;
}
