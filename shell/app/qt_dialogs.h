#pragma once
// The dialogs the user sees: Qt message boxes, file dialogs and input boxes.
#include <QPointer>
#include <QWidget>

#include "shell/common/dialogs.h"

namespace zub::shell {

class QtDialogs final : public Dialogs {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }

  void message(const QString& text, const QString& title, MessageIcon icon,
               MessageButtons buttons) override;
  std::optional<QString> openFile(const FileDialogSetup& setup) override;
  std::optional<QString> saveFile(const FileDialogSetup& setup) override;
  QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) override;

 private:
  QPointer<QWidget> parent_;
};

// "desc|a;b|desc2|c" as Qt writes it: "desc (a b);;desc2 (c)". A
// description that names its own patterns at its end ("desc (a, b)|a;b")
// shows them once, in Qt's form: "desc (a b)".
QString qtFileFilter(const QString& filter);

}  // namespace zub::shell
