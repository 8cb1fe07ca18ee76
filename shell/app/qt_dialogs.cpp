#include "qt_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "pipeline/texts.h"

namespace zub::shell {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

namespace {

// A description that already ends in its own list of the patterns, as
// "Informe JSON (*.json)" or "Ficheros de imagenes(*.jpg,*.bmp)", drops that
// list: Qt writes the patterns after it, and the user would read them twice.
QString withoutOwnPatterns(const QString& description, const QStringList& patterns) {
  const QString trimmed = description.trimmed();
  const qsizetype open = trimmed.lastIndexOf('(');
  if (open < 0 || !trimmed.endsWith(')')) return description;
  const QString listed = trimmed.sliced(open + 1, trimmed.size() - open - 2);
  QStringList named = listed.split(QRegularExpression("[,; ]+"), Qt::SkipEmptyParts);
  QStringList wanted = patterns;
  named.sort();
  wanted.sort();
  if (named != wanted) return description;
  return trimmed.first(open).trimmed();
}

}  // namespace

QString qtFileFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    entries << withoutOwnPatterns(parts[i], patterns) + " (" + patterns.join(' ') + ")";
  }
  return entries.join(";;");
}

void QtDialogs::message(const QString& text, const QString& title, MessageIcon icon,
                        MessageButtons) {
  // A box with no title of its own carries the program's, as a window must
  // have some caption.
  const QString caption = title.isEmpty() ? QString::fromUtf8(zub::texts::programTitle) : title;
  QMessageBox box(qtIcon(icon), caption, text, QMessageBox::Ok, parent_);
  box.exec();
}

std::optional<QString> QtDialogs::openFile(const FileDialogSetup& setup) {
  const QString initial = setup.fileName.isEmpty() ? setup.folder : setup.folder + "/" + setup.fileName;
  const QString chosen = QFileDialog::getOpenFileName(parent_, setup.title, initial,
                                                      qtFileFilter(setup.filter));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<QString> QtDialogs::saveFile(const FileDialogSetup& setup) {
  const QString initial = setup.fileName.isEmpty() ? setup.folder : setup.folder + "/" + setup.fileName;
  // The name is used as typed: no extension is added, and an existing file is
  // replaced without a question, as the save command promises.
  const QString chosen = QFileDialog::getSaveFileName(parent_, setup.title, initial,
                                                      qtFileFilter(setup.filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultAnswer) {
  QString shown = prompt;
  shown.replace('\r', '\n');  // the prompt separates its lines with carriage returns
  bool accepted = false;
  const QString answer = QInputDialog::getText(parent_, title, shown, QLineEdit::Normal,
                                               defaultAnswer, &accepted);
  return accepted ? answer : QString();
}

}  // namespace zub::shell
