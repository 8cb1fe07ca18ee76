/*
 * Takes a screenshot driver from its arguments to its finished views. startDriver turns the
 * arguments into two paths, driverSetup points the window's folders inside the second one, and
 * openAndPrepare or runOn press the window's own buttons. showAndWait then hands a view over
 * through files and waits for the reply. The waiting happens on the GUI thread, so it pumps events
 * itself. startDriver has to run first, because it creates the folder the later steps write into.
 */
#include "screenshot_support.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <iostream>

#include "program_pool.h"
#include "shell/app/application_setup.h"

namespace fs = std::filesystem;

namespace zub::test {

bool squarePhoto(const std::filesystem::path& photo, const std::filesystem::path& square, int side) {
  QImage image(QString::fromStdString(photo.string()));
  if (image.isNull()) return false;
  const int shortest = std::min(image.width(), image.height());
  // Centres the crop on the longer side: a 3000 x 2000 photograph gives shortest 2000 and the
  // rectangle at (500, 0).
  const QRect middle((image.width() - shortest) / 2, (image.height() - shortest) / 2, shortest, shortest);
  const QImage scaled =
      image.copy(middle).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(
          QImage::Format_RGB888);
  return scaled.save(QString::fromStdString(square.string()), "BMP");
}

std::optional<DriverPaths> startDriver(QApplication& app, int argc, char** argv, const char* program) {
  shell::setUpApplication(app);
  if (argc != 3) {
    std::cerr << "Uso: " << program << " IMAGEN CARPETA\n";
    return std::nullopt;
  }
  DriverPaths paths{fs::absolute(argv[1]), fs::absolute(argv[2])};
  // Creates `folder` itself on the way, which the handshake files need.
  fs::create_directories(paths.folder / "programa");
  return paths;
}

shell::Form1Setup driverSetup(shell::Dialogs& dialogs, const fs::path& folder) {
  shell::Form1Setup setup;
  setup.dialogs = &dialogs;
  setup.programFolder = folder / "programa";
  setup.cacheFolder = folder / "cache";
  setup.threadPool = programPool();
  return setup;
}

void openAndPrepare(shell::Form1& window) {
  window.ToolbarButtonClick(shell::OpenButton);
  for (int step : {shell::ContractButton, shell::ExpandButton, shell::GrayButton}) {
    window.ToolbarButtonClick(step);
    settle();
  }
}

void runOn(shell::Form1& window, ScriptedDialogs& dialogs, const fs::path& picture) {
  dialogs.queueFile(QString::fromStdString(picture.string()));
  openAndPrepare(window);
  window.findChild<QPushButton*>("Command1")->click();
  window.ToolbarButtonClick(shell::RunButton);
}

void settle() {
  // Handling one event can post others, such as a layout followed by a repaint, hence several
  // passes.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

fs::path viewFile(const fs::path& folder, int view, const char* suffix) {
  return folder / (std::to_string(view) + suffix);
}

bool waitFor(const fs::path& file, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(file)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

bool showAndWait(const fs::path& folder, int view, const std::string& content) {
  settle();
  // The temporary stream closes at the end of this statement, so the content is on file before the
  // wait begins.
  std::ofstream(viewFile(folder, view, ".listo")) << content << '\n';
  return waitFor(viewFile(folder, view, ".hecho"), std::chrono::seconds(60));
}

}  // namespace zub::test
