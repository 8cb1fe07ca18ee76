#pragma once
// Qt's own words (file dialogs, standard buttons, context menus) in Spanish,
// as the rest of the window.
class QCoreApplication;
class QString;

namespace zub::shell {

// Installs Qt's Spanish translations on `app`, from the folder where Qt keeps
// them. Without them the program still runs, with Qt's words in English;
// answers whether they were found.
bool installQtSpanish(QCoreApplication& app);
// The same from `folder`.
bool installQtSpanish(QCoreApplication& app, const QString& folder);

}  // namespace zub::shell
