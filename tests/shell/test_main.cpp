// The window tests run the real widgets on Qt's offscreen platform, in the
// style, Qt's Spanish words and a fixed locale of the real program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>
#include <cstdlib>

#include "shell/app/qt_translations.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);  // an offscreen set-up given by CTest stays
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  zub::shell::installQtSpanish(app);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
