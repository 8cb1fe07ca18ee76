#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zub::shell {

bool installQtSpanish(QCoreApplication& app) {
  return installQtSpanish(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtSpanish(QCoreApplication& app, const QString& folder) {
  // Owned by the application, so it lives as long as the words it translates.
  auto* translator = new QTranslator(&app);
  const bool found = translator->load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_", folder);
  if (!found || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace zub::shell
