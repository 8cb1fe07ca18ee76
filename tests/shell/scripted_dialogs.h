#pragma once
// Dialogs for tests and demonstrations: answers are queued beforehand, every
// question is recorded in the order it was asked.
#include <deque>
#include <functional>
#include <iosfwd>
#include <vector>

#include "shell/common/dialogs.h"

namespace zub::test {

// The window's tests speak the window's names.
using namespace shell;

enum class AskedKind { Message, OpenFile, SaveFile, Input };

struct Asked {
  AskedKind kind = AskedKind::Message;
  QString text;   // the message, or the input box's prompt
  QString title;  // the message box's, file dialog's or input box's title
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  FileDialogSetup file;
  QString defaultAnswer;
};

class ScriptedDialogs final : public Dialogs {
 public:
  // The next file dialog's answer (open or save); nullopt cancels it.
  void queueFile(std::optional<QString> answer) {
    files_.push_back({answer.has_value(), answer.value_or(QString())});
  }
  void queueInput(QString answer) { inputs_.push_back(std::move(answer)); }

  // Called for every message box as it is shown.
  std::function<void(const Asked&)> onMessage;

  const std::vector<Asked>& asked() const noexcept { return asked_; }
  std::vector<Asked> messages() const;
  std::vector<QString> messageTexts() const;
  std::vector<Asked> inputs() const;
  // Questions that found no queued answer (cancelled or answered empty).
  int unanswered() const noexcept { return unanswered_; }
  int pendingAnswers() const noexcept { return static_cast<int>(files_.size() + inputs_.size()); }
  void forget() { asked_.clear(); }

  void message(const QString& text, const QString& title, MessageIcon icon,
               MessageButtons buttons) override;
  std::optional<QString> openFile(const FileDialogSetup& setup) override;
  std::optional<QString> saveFile(const FileDialogSetup& setup) override;
  QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) override;

 private:
  std::optional<QString> nextFile(AskedKind kind, const FileDialogSetup& setup);

  // Kept as a flag and a text rather than optionals: GCC 12 warns falsely
  // about moving an optional QString out of a deque.
  struct FileAnswer {
    bool chosen;
    QString path;
  };
  std::deque<FileAnswer> files_;
  std::deque<QString> inputs_;
  std::vector<Asked> asked_;
  int unanswered_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Asked& asked);

}  // namespace zub::test
