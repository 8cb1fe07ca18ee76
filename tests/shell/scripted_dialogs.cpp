/*
 * Answers dialogs from two queues, one of file choices shared by opening and saving and one of
 * input texts, and logs each question. The question is logged before its answer is looked up, so
 * cancelled and unanswered ones are in the log too. Messages need no answer; they are filtered out
 * of the log as copies, which stay valid after it is cleared.
 */
#include "scripted_dialogs.h"

#include <ostream>

namespace zub::test {

std::vector<Asked> ScriptedDialogs::messages() const {
  std::vector<Asked> found;
  for (const Asked& each : asked_)
    if (each.kind == AskedKind::Message) found.push_back(each);
  return found;
}

std::vector<QString> ScriptedDialogs::messageTexts() const {
  std::vector<QString> texts;
  for (const Asked& each : messages()) texts.push_back(each.text);
  return texts;
}

std::vector<Asked> ScriptedDialogs::inputs() const {
  std::vector<Asked> found;
  for (const Asked& each : asked_)
    if (each.kind == AskedKind::Input) found.push_back(each);
  return found;
}

void ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons) {
  Asked asked;
  asked.kind = AskedKind::Message;
  asked.text = text;
  asked.title = title;
  asked.icon = icon;
  asked.buttons = buttons;
  asked_.push_back(asked);
  // Called after logging, so a handler that reads messages() finds this one there. The check is
  // needed because calling an empty std::function throws.
  if (onMessage) onMessage(asked);
}

std::optional<QString> ScriptedDialogs::nextFile(AskedKind kind, const FileDialogSetup& setup) {
  Asked asked;
  asked.kind = kind;
  asked.title = setup.title;
  asked.file = setup;
  asked_.push_back(asked);
  if (files_.empty()) {
    ++unanswered_;
    return std::nullopt;
  }
  // Copied before pop_front destroys the element. A queued cancel returns nullopt just as an empty
  // queue does, but only the empty queue counts as unanswered.
  const FileAnswer answer = files_.front();
  files_.pop_front();
  if (!answer.chosen) return std::nullopt;
  return answer.path;
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogSetup& setup) {
  return nextFile(AskedKind::OpenFile, setup);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogSetup& setup) {
  return nextFile(AskedKind::SaveFile, setup);
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) {
  Asked asked;
  asked.kind = AskedKind::Input;
  asked.text = prompt;
  asked.title = title;
  asked.defaultAnswer = defaultAnswer;
  asked_.push_back(asked);
  if (inputs_.empty()) {
    ++unanswered_;
    return QString();
  }
  QString answer = inputs_.front();
  inputs_.pop_front();
  return answer;
}

std::ostream& operator<<(std::ostream& out, const Asked& asked) {
  // Indexed by the enum's value, so the order must follow AskedKind.
  static const char* const kinds[] = {"message", "open", "save", "input"};
  return out << kinds[static_cast<int>(asked.kind)] << " \"" << asked.text.toStdString()
             << "\" title \"" << asked.title.toStdString() << "\" icon "
             << static_cast<int>(asked.icon);
}

}  // namespace zub::test
