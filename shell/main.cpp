// zubgenetico: opens the main window, maximised; --help and --version are
// answered before Qt starts, so they need no display.
#include <QApplication>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "parallel/parallel_rows.h"
#include "shell/app/application_setup.h"
#include "shell/app/command_line.h"
#include "shell/app/qt_dialogs.h"
#include "shell/main_window/form1.h"

namespace {

// Exit 1 when the words could not be written (a closed or full output).
int printed(const std::string& text) {
  std::cout << text << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  switch (zub::shell::startRequest(argc, argv)) {
    case zub::shell::StartRequest::PrintHelp: return printed(zub::shell::usageText());
    case zub::shell::StartRequest::PrintVersion: return printed(zub::shell::versionText());
    case zub::shell::StartRequest::OpenWindow: break;
  }
  QApplication app(argc, argv);
  zub::shell::setUpApplication(app);

  const char* path = std::getenv("PATH");
  const std::string searchPath = path ? path : "";
  zub::ParallelRows threadPool(std::max(1u, std::thread::hardware_concurrency()));
  zub::shell::QtDialogs dialogs;
  zub::shell::Form1Setup setup;
  setup.dialogs = &dialogs;
  setup.programFolder = QCoreApplication::applicationDirPath().toStdString();
  setup.cacheFolder =
      QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
  setup.registry = zub::Registry::forThisSystem(searchPath);
  setup.launcher = zub::ProgramLauncher(searchPath);
  setup.threadPool = &threadPool;

  zub::shell::Form1 window(std::move(setup));
  dialogs.setParent(&window);
  window.openMaximised();
  return QApplication::exec();
}
