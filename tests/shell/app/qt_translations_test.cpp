// Qt's own words in the window's language: the standard buttons, the file
// dialog and the context menus, as installed by the test main the way the
// program's main does.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/app/qt_dialogs.h"
#include "shell/app/qt_translations.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Reads the words Qt itself puts on buttons, file dialogs and context menus and compares them with
// the Spanish ones. Each helper builds a fresh widget, copies one text out of it and lets the
// widget go. The translations must already be installed when a helper runs, since none of them
// installs any. The last test tries an empty folder and checks that the earlier words survive.
QString standardButton(QDialogButtonBox::StandardButton which) {
  QDialogButtonBox box(which);
  return box.button(which)->text();
}

QString fileDialogLabel(const char* name) {
  QFileDialog dialog;
  // The platform's own dialog would have no Qt labels to find; Qt's does, and they are looked up
  // by object name.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const auto* label = dialog.findChild<QLabel*>(name);
  // A label that is not found gives an empty text, so the comparison fails instead of the test
  // crashing.
  return label ? label->text() : QString();
}

QString contextMenuItem(int index) {
  QLineEdit edit;
  // The caller owns this menu. Declared after edit, it is destroyed before it.
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  const QList<QAction*> items = menu->actions();
  // Drops the shortcut that follows a tab in the item's text. Separators count as items too, which
  // is why Paste is at index 5: undo, redo, separator, cut, copy, paste.
  return index < items.size() ? items[index]->text().section('\t', 0, 0) : QString();
}

struct Word {
  std::string name;
  // A function rather than a text, so that the widget is built while the test runs and not while
  // the table is being filled.
  std::function<QString()> shown;
  const char* spanish;
};

class QtWords : public ::testing::TestWithParam<Word> {};

TEST_P(QtWords, AreSpanish) { EXPECT_EQ(GetParam().shown(), QString::fromUtf8(GetParam().spanish)); }

INSTANTIATE_TEST_SUITE_P(
    Shown, QtWords,
    ::testing::Values(
        Word{"OkButton", [] { return standardButton(QDialogButtonBox::Ok); }, "Aceptar"},
        Word{"CancelButton", [] { return standardButton(QDialogButtonBox::Cancel); }, "Cancelar"},
        Word{"FileDialogFileName", [] { return fileDialogLabel("fileNameLabel"); }, "&Nombre de fichero:"},
        Word{"FileDialogLookIn", [] { return fileDialogLabel("lookInLabel"); }, "Ver en:"},
        Word{"ContextMenuUndo", [] { return contextMenuItem(0); }, "&Deshacer"},
        Word{"ContextMenuPaste", [] { return contextMenuItem(5); }, "&Pegar"}),
    CaseName());

// The window's own message box, as the user sees it.
TEST(QtWordsInMessages, TheMessageBoxButtonReadsAceptar) {
  QtDialogs dialogs;
  QString shown;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The cast also gives null while no modal widget is open, so the timer simply tries again.
    if (!box) return;
    timer->stop();
    timer->deleteLater();
    shown = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  timer->start(10);
  dialogs.message("Debería abrir antes una imagen", "Acción incorrecta", MessageIcon::Information,
                  MessageButtons::Ok);
  EXPECT_EQ(shown, "Aceptar");
}

TEST(QtWordsMissing, AFolderWithoutThemIsNoErrorAndChangesNothing) {
  TempFolder empty;
  EXPECT_FALSE(installQtSpanish(*QCoreApplication::instance(),
                                QString::fromStdString(empty.path().string())));
  EXPECT_EQ(standardButton(QDialogButtonBox::Ok), "Aceptar") << "the words installed before stay";
}

}  // namespace
}  // namespace zub::test
