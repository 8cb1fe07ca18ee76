#pragma once
// frmAbout: the program's title and credits, and a button that starts the
// system-information program. Not modal; Enter and Esc close it.
#include <QDialog>
#include <functional>

namespace zub::shell {

class AboutBox final : public QDialog {
 public:
  AboutBox(std::function<void()> startSysInfo, QWidget* parent);

 private:
  void buildLabels();
  void buildSeparator();
  void buildButtons();

  std::function<void()> startSysInfo_;
};

}  // namespace zub::shell
