// zub_study_screenshot PHOTO FOLDER: the real window taken through the three
// steps on PHOTO, cropped to its middle square and scaled to 512 x 512 first,
// then its parameter study window over the whole screen with a study of the
// iterations from 1 to 20 over three seeds, for a screenshot taken from
// outside (scripts/screenshot-study.sh), in one view:
//   1 estudio: the study finished, its chart and table.
// It writes the view's name into FOLDER/1.listo and goes on once
// FOLDER/1.hecho exists.
// Not part of the program: the dialogs here answer themselves.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <iostream>

#include "screenshot_support.h"
#include "scripted_dialogs.h"
#include "shell/main_window/form1.h"
#include "shell/study/study_window.h"

namespace fs = std::filesystem;
using zub::shell::Form1;
using zub::test::settle;

namespace zub::test {
namespace {

// The photograph is taken to a square of this side.
constexpr int side = 512;

void type(shell::StudyWindow& study, const char* name, const char* text) {
  if (auto* edit = qobject_cast<QLineEdit*>(study.field(name))) edit->setText(QString::fromUtf8(text));
}

}  // namespace
}  // namespace zub::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_study_screenshot");
  if (!paths) return 2;
  const fs::path& folder = paths->folder;
  const fs::path square = folder / "foto-512.bmp";
  if (!zub::test::squarePhoto(paths->picture, square, zub::test::side)) {
    std::cerr << "no se pudo abrir la foto " << paths->picture << '\n';
    return 1;
  }

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) { std::cerr << "mensaje: " << asked << '\n'; };
  Form1 window(zub::test::driverSetup(dialogs, folder));
  window.openMaximised();
  settle();
  dialogs.queueFile(QString::fromStdString(square.string()));
  zub::test::openAndPrepare(window);
  window.ShowStudy();
  zub::shell::StudyWindow* study = window.studyWindow();
  if (!study) {
    std::cerr << "la ventana del estudio no se abrió\n";
    return 1;
  }
  // The whole screen, so that the screenshot is the window.
  study->setGeometry(study->screen()->availableGeometry());
  study->raise();
  zub::test::type(*study, "desde", "1");
  zub::test::type(*study, "hasta", "20");
  zub::test::type(*study, "paso", "1");
  zub::test::type(*study, "repeticiones", "3");
  zub::test::type(*study, "semilla", "1");
  study->runStudy();
  if (!QTest::qWaitFor([&] { return !study->running(); }, 30 * 60 * 1000) ||
      study->finishedRuns() != study->plannedRuns()) {
    std::cerr << "el estudio no terminó bien: " << study->finishedRuns() << " de " << study->plannedRuns() << '\n';
    return 1;
  }
  settle();
  std::cout << study->csv();
  if (!zub::test::showAndWait(folder, 1, "estudio")) return 1;
  window.close();
  return 0;
}
