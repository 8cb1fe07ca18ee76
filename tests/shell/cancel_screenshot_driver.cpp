// zub_shell_cancel_screenshot PICTURE FOLDER: the real window, shown
// maximised, runs two long restorations of PICTURE that the user stops from
// outside (scripts/screenshot-cancel.sh, with real X input): the first with
// the Cancelar button, the second with Esc. The real message boxes show.
//
// While a restoration runs it creates FOLDER/N.listo holding the button's
// centre on the screen ("x y"); after each run, once its message has been
// closed, FOLDER/N.hecho; and it waits for FOLDER/N.visto before going on.
// Not part of the program: the open dialog answers itself.
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "screenshot_support.h"
#include "shell/app/qt_dialogs.h"
#include "shell/main_window/form1.h"

namespace fs = std::filesystem;
using zub::shell::Form1;
using zub::test::settle;
using zub::test::viewFile;

namespace zub::test {
namespace {

// The open dialog picks the picture; every message is a real box.
class DemoDialogs final : public zub::shell::Dialogs {
 public:
  explicit DemoDialogs(QString picture) : picture_(std::move(picture)) {}
  zub::shell::QtDialogs real;
  std::vector<QString> shown;
  void message(const QString& text, const QString& title, zub::MessageIcon icon,
               zub::shell::MessageButtons buttons) override {
    shown.push_back(text);
    std::cerr << "mensaje: " << text.toStdString() << '\n';
    real.message(text, title, icon, buttons);
  }
  std::optional<QString> openFile(const zub::shell::FileDialogSetup&) override { return picture_; }
  std::optional<QString> saveFile(const zub::shell::FileDialogSetup&) override { return std::nullopt; }
  QString input(const QString&, const QString&, const QString&) override { return {}; }

 private:
  QString picture_;
};

// One restoration, announced as running once a few rows of blocks are done.
bool runAndAnnounce(Form1& window, const fs::path& folder, int view) {
  QTimer timer;
  timer.setInterval(20);
  bool announced = false;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* bar = window.findChild<QProgressBar*>("progess");
    if (announced || !window.operationRunning() || bar->value() < 20) return;
    announced = true;
    auto* button = window.findChild<QPushButton*>("cmdCancelar");
    const QPoint centre = button->mapToGlobal(button->rect().center());
    std::ofstream(viewFile(folder, view, ".listo")) << centre.x() << ' ' << centre.y() << '\n';
  });
  timer.start();
  window.ToolbarButtonClick(zub::shell::RunButton);
  timer.stop();
  settle();
  std::ofstream(viewFile(folder, view, ".hecho")) << "hecho\n";
  return announced && zub::test::waitFor(viewFile(folder, view, ".visto"), std::chrono::seconds(120));
}

}  // namespace
}  // namespace zub::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_shell_cancel_screenshot");
  if (!paths) return 2;
  const fs::path& folder = paths->folder;

  zub::test::DemoDialogs dialogs(QString::fromStdString(paths->picture.string()));
  Form1 window(zub::test::driverSetup(dialogs, folder));
  dialogs.real.setParent(&window);
  window.openMaximised();
  settle();

  zub::test::openAndPrepare(window);
  // A long search, so that the run is still going when the user stops it.
  window.findChild<QLineEdit*>("txtIter")->setText("100");
  window.findChild<QLineEdit*>("txtPoblacion")->setText("100");
  window.findChild<QPushButton*>("Command1")->click();
  settle();
  for (int view : {1, 2})
    if (!zub::test::runAndAnnounce(window, folder, view)) {
      std::cerr << "la restauración " << view << " no llegó a verse\n";
      return 1;
    }
  const bool written = fs::exists(window.workFolder() / "genetico.bmp");
  std::cerr << "mensajes: " << dialogs.shown.size() << ", genetico.bmp " << (written ? "escrito" : "no escrito")
            << ", Picture3 " << (window.frames().picture(zub::Frame::Picture3) ? "con imagen" : "vacío") << '\n';
  window.close();
  return dialogs.shown.size() == 2 && !written ? 0 : 1;
}
