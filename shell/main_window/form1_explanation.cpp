// The page on how the algorithm works: opened from Ayuda.
#include "form1.h"
#include "shell/explanation/explanation_window.h"

namespace zub::shell {

// Never more than one, and never modal: the student reads it beside the
// main window, whose toolbar, progress bar and Cancelar it leaves in sight.
void Form1::ShowExplanation() {
  if (!explanation_) {
    explanation_ = new ExplanationWindow(this);
    placeClearOfControls(*explanation_);
  }
  explanation_->show();
  explanation_->raise();
  explanation_->activateWindow();
}

ExplanationWindow* Form1::explanationWindow() const { return explanation_.data(); }

}  // namespace zub::shell
