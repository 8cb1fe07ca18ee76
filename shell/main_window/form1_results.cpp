// The results window: opened from Ver, filled after every restoration.
#include "form1.h"
#include "shell/common/number_format.h"
#include "shell/results/results_window.h"

namespace zub::shell {

// Never more than one, and never modal: the main window stays usable, and
// the window opens clear of its toolbar, progress bar and Cancelar.
void Form1::ShowResults() {
  if (!results_) {
    results_ = new ResultsWindow(dialogs_, locale_, this);
    results_->showRun(principal_.lastRun(), file1_);
    placeClearOfControls(*results_);
  }
  results_->show();
  results_->raise();
  results_->activateWindow();
}

ResultsWindow* Form1::resultsWindow() const { return results_.data(); }

// After a restoration that failed the window goes back to its hint.
void Form1::showLastRun() {
  if (results_) results_->showRun(principal_.lastRun(), file1_);
}

}  // namespace zub::shell
