#pragma once
// Every question the window asks the user goes through this interface: the
// window shows Qt dialogs (QtDialogs); tests queue the answers and read back
// what was asked.
#include <QString>
#include <optional>

#include "pipeline/feedback_port.h"

namespace zub::shell {

// Every message box of the window has a single OK button; the value is part of
// the question so that a script can check it.
enum class MessageButtons { Ok };

struct FileDialogSetup {
  QString title;
  QString folder;    // initial folder
  QString fileName;  // initial file name
  QString filter;    // "description|pattern;pattern|..." pairs
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual void message(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok) = 0;
  // The chosen file's full path; nullopt when the dialog was cancelled.
  virtual std::optional<QString> openFile(const FileDialogSetup& setup) = 0;
  virtual std::optional<QString> saveFile(const FileDialogSetup& setup) = 0;
  // The typed answer; a cancelled input box answers empty text.
  virtual QString input(const QString& prompt, const QString& title,
                        const QString& defaultAnswer) = 0;
};

}  // namespace zub::shell
