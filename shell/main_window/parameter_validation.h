#pragma once
// The check of the four parameter texts before a restoration may run. Pure:
// it works out the messages to show, in order, and the texts to write back;
// the window shows the one and writes the other.
#include <QLocale>
#include <QString>
#include <vector>

#include "pipeline/feedback_port.h"

namespace zub::shell {

struct ParameterTexts {
  QString umbral, iter, ws, poblacion;
  friend bool operator==(const ParameterTexts&, const ParameterTexts&) = default;
};

struct ValidationMessage {
  const char* text;
  const char* title;
  MessageIcon icon;
};

struct ValidationResult {
  // False when the population stopped the validation: nothing is written
  // back and the fields stay as they are.
  bool completed = false;
  ParameterTexts texts;  // the fields' texts afterwards
  std::vector<ValidationMessage> messages;
};

ValidationResult validateParameters(const ParameterTexts& typed, const QLocale& locale);

}  // namespace zub::shell
