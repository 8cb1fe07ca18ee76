// zubgenetico: opens the main window, maximised.
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QStyleFactory>
#include <cstdlib>

#include "form1.h"
#include "qt_dialogs.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("zubgenetico");
  // One style everywhere, so the window's own colours show as designed.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(QIcon(":/zub/zubgenetico.svg"));
  zub::shell::installQtSpanish(app);

  const char* path = std::getenv("PATH");
  const std::string searchPath = path ? path : "";
  zub::shell::QtDialogs dialogs;
  zub::shell::Form1Setup setup;
  setup.dialogs = &dialogs;
  setup.programFolder = QCoreApplication::applicationDirPath().toStdString();
  setup.cacheFolder =
      QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
  setup.registry = zub::Registry::forThisSystem(searchPath);
  setup.launcher = zub::ProgramLauncher(searchPath);

  zub::shell::Form1 window(std::move(setup));
  dialogs.setParent(&window);
  window.openMaximised();
  return QApplication::exec();
}
