// The four parameter fields: unlocking them, validating them, and the colour
// that marks the one holding the focus.
#include <QEvent>
#include <QLineEdit>

#include "form1.h"
#include "parameter_validation.h"
#include "run_cancel.h"
#include "shell/common/colours.h"

namespace zub::shell {
namespace {

constexpr ParameterField fieldOrder[] = {ParameterField::Umbral, ParameterField::Iter,
                                         ParameterField::WS, ParameterField::Poblacion};

}  // namespace

// There is no flag of its own: the fields are validated while they are locked.
bool Form1::ParametersValidated() const { return !field(ParameterField::Poblacion)->isEnabled(); }

void Form1::EnableParameterFields() {
  for (ParameterField which : fieldOrder) field(which)->setEnabled(true);
  field(ParameterField::Umbral)->setFocus();
}

void Form1::lockParameterFields() {
  for (ParameterField which : fieldOrder) field(which)->setEnabled(false);
}

void Form1::ValidateParameters() {
  const ParameterTexts typed{field(ParameterField::Umbral)->text(), field(ParameterField::Iter)->text(),
                             field(ParameterField::WS)->text(),
                             field(ParameterField::Poblacion)->text()};
  const ValidationResult result = validateParameters(typed, locale_);
  for (const ValidationMessage& shown : result.messages) message(shown.text, shown.title, shown.icon);
  if (!result.completed) return;
  field(ParameterField::Poblacion)->setText(result.texts.poblacion);
  field(ParameterField::Umbral)->setText(result.texts.umbral);
  field(ParameterField::WS)->setText(result.texts.ws);
  field(ParameterField::Iter)->setText(result.texts.iter);
  lockParameterFields();
}

void Form1::setFieldBackground(QLineEdit* edit, const QColor& colour) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, colour);
  edit->setPalette(palette);
}

void Form1::showFieldFocus(QLineEdit* edit, bool focused) {
  setFieldBackground(edit, focused ? colours::focusedField : colours::windowBackground());
}

bool Form1::isUserInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

// Also installed on the application while an operation runs, to keep input
// away from every window until it ends; a restoration lets Esc and its
// Cancelar button through.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (inputHeld_ && !asking_ && isUserInput(event) && !cancel_->passes(watched, event))
    return true;
  if (watched == client_ && event->type() == QEvent::Resize) relayout();
  const bool gained = event->type() == QEvent::FocusIn;
  if (gained || event->type() == QEvent::FocusOut) {
    for (QLineEdit* edit : fields_)
      if (watched == edit) showFieldFocus(edit, gained);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace zub::shell
