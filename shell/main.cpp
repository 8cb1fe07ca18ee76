// zubgenetico: opens the main window, maximised.
#include <QApplication>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <thread>

#include "parallel/parallel_rows.h"
#include "shell/app/application_setup.h"
#include "shell/app/qt_dialogs.h"
#include "shell/main_window/form1.h"

int main(int argc, char** argv) {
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
