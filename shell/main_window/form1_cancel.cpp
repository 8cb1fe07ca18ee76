// What the window does about a stopped restoration; the stopping itself is
// RunCancel's.
#include <QProgressBar>

#include "form1.h"
#include "pipeline/texts.h"
#include "run_cancel.h"
#include "shell/common/texts.h"

namespace zub::shell {

bool Form1::restorationStopRequested() { return cancel_->stopAsked(); }

void Form1::restorationCancelled() { cancel_->markCancelled(); }

// The window as it was before the run: the bar hidden again, the run button
// enabled and the fields as they were, still locked and validated.
void Form1::showCancelled() {
  progess_->hide();
  moveTo(Stage::Grayed);
  message(texts::restorationCancelled, zub::texts::programTitle, MessageIcon::Information);
}

}  // namespace zub::shell
