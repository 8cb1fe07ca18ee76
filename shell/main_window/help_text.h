#pragma once
// The step-by-step help: one line of text whose runs of blanks let the help
// box wrap each step onto a line of its own.
#include <QString>

namespace zub::shell {

QString helpText();

}  // namespace zub::shell
