/*
 * Builds the help string by decoding seven UTF-8 pieces and joining them with blanks.
 */
#include "help_text.h"

#include "shell/common/texts.h"

namespace zub::shell {

// The blanks after help1 have their own count, helpFirstGap; the five later gaps share helpGap, so
// changing it moves every piece from help5 on.
QString helpText() {
  const QString gap(texts::helpGap, QChar(' '));
  return QString::fromUtf8(texts::help1) + QString(texts::helpFirstGap, QChar(' ')) +
         QString::fromUtf8(texts::help3) + gap + QString::fromUtf8(texts::help5) + gap +
         QString::fromUtf8(texts::help7) + gap + QString::fromUtf8(texts::help9) + gap +
         QString::fromUtf8(texts::help11) + gap + QString::fromUtf8(texts::help13);
}

}  // namespace zub::shell
