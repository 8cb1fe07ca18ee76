// The step-by-step help, the paint program and the About box.
#include <QAction>
#include <QTextEdit>

#include "about_box.h"
#include "form1.h"
#include "help_text.h"
#include "shell/common/texts.h"
#include "sys_info.h"

namespace zub::shell {

void Form1::ShowHelp() {
  session_.helpShown = true;
  updateActions();
  txtayuda_->show();
  QFont font = txtayuda_->font();
  font.setPointSizeF(11);
  layout_.font(*txtayuda_, font);  // 11 points as drawn, scaled with the rest
  txtayuda_->setPlainText(helpText());  // replaces, so a second click shows one copy
}

void Form1::HideHelp() {
  txtayuda_->hide();
  session_.helpShown = false;
  updateActions();
}

void Form1::StartPaint() {
  if (launcher_.start(paintCommandLine))
    message(texts::paintFailed, texts::paintFailedTitle, MessageIcon::Critical);
}

// Never more than one, and never modal: the main window stays usable.
void Form1::ShowAbout() {
  if (!about_)
    about_ = new AboutBox([this] { StartSysInfo(registry_, launcher_, dialogs_); }, this);
  about_->show();
  about_->raise();
  about_->activateWindow();
}

AboutBox* Form1::aboutBox() const { return about_.data(); }

}  // namespace zub::shell
