// zub_inspector_screenshot PICTURE FOLDER: the real window taken through a
// whole run on PICTURE with scripted dialogs, then the block inspector opened
// from the compare view on a block at the edge of the sample's white disc,
// for screenshots taken from outside (scripts/screenshot-inspector.sh). For
// each view it writes its name into FOLDER/N.listo and goes on once
// FOLDER/N.hecho exists:
//   1 inspector-generacion-0: as it opens, at the first table;
//   2 inspector-ultima-generacion: at the last generation, the best of its
//     table clicked and its fitness taken apart.
// Not part of the program: the dialogs here answer themselves.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <filesystem>
#include <iostream>

#include "screenshot_support.h"
#include "scripted_dialogs.h"
#include "shell/compare/compare_window.h"
#include "shell/inspector/breakdown_panel.h"
#include "shell/inspector/inspector_window.h"
#include "shell/inspector/tile_grid.h"
#include "shell/main_window/form1.h"

namespace fs = std::filesystem;
using zub::shell::Form1;
using zub::test::settle;
using zub::test::showAndWait;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto paths = zub::test::startDriver(app, argc, argv, "zub_inspector_screenshot");
  if (!paths) return 2;
  const fs::path& folder = paths->folder;

  zub::test::ScriptedDialogs dialogs;
  dialogs.onMessage = [](const zub::test::Asked& asked) { std::cerr << "mensaje: " << asked << '\n'; };
  Form1 window(zub::test::driverSetup(dialogs, folder));
  window.openMaximised();
  settle();
  zub::test::runOn(window, dialogs, paths->picture);
  if (!dialogs.messages().empty() || !window.frames().picture(zub::Frame::Picture3)) {
    std::cerr << "la ejecución no terminó bien\n";
    return 1;
  }
  window.ShowCompare();
  settle();
  const zub::Picture& opened = *window.colourOriginal();
  // The right edge of the sample's white disc, where the doubling shows most.
  const int fila = opened.height() / 2;
  const int columna = static_cast<int>(opened.width() * 0.35 + opened.height() * 0.22);
  window.InspectBlock(fila, columna);
  zub::shell::InspectorWindow* inspector = window.inspectorWindow();
  if (!inspector || !dialogs.messages().empty()) {
    std::cerr << "el inspector no se abrió\n";
    return 1;
  }
  settle();
  if (!showAndWait(folder, 1, "inspector-generacion-0")) return 1;
  inspector->showGeneration(inspector->inspection()->generations());
  zub::shell::TileGrid* population = inspector->populationTiles();
  const QPointF best = population->tileRect(0).center();
  QMouseEvent press(QEvent::MouseButtonPress, best, population->mapToGlobal(best), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(population, &press);
  if (auto* scroll = inspector->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(inspector->breakdown());
  if (!showAndWait(folder, 2, "inspector-ultima-generacion")) return 1;
  window.close();
  return 0;
}
