#include "application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "qt_translations.h"

namespace zub::shell {

void setUpApplication(QApplication& app) {
  QApplication::setApplicationName("zubgenetico");
  // One style everywhere, so the window's own colours show as designed.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(QIcon(":/zub/zubgenetico.svg"));
  installQtSpanish(app);
}

}  // namespace zub::shell
