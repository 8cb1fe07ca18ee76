// Opening the block inspector on one block of a finished restoration with
// N = 200 and G = 50: the replay, the population at every generation, the
// winner's origins, the window's sections filled, shown and painted once
// (the first population and the first pairs in view). The rule: within
// 100 ms. Also shown, with no rule: a step of the slider to the next
// generation and its repaint, and a tile's fitness taken apart.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include "shell/common/dialogs.h"
#include "shell/inspector/fitness_breakdown.h"
#include "shell/inspector/inspector_window.h"

namespace zub::test {
namespace {

constexpr int kSide = 256;

// Any question would mean the opening went wrong.
class NoDialogs final : public shell::Dialogs {
 public:
  void message(const QString& text, const QString&, MessageIcon, shell::MessageButtons) override {
    throw std::runtime_error(text.toStdString());
  }
  std::optional<QString> openFile(const shell::FileDialogSetup&) override { return std::nullopt; }
  std::optional<QString> saveFile(const shell::FileDialogSetup&) override { return std::nullopt; }
  QString input(const QString&, const QString&, const QString&) override { return {}; }
};

// A restoration's leftovers: a picture with smooth parts and edges, its
// seeds and result near it.
struct Scene {
  GrayImage averaged{kSide, kSide}, bilinear{kSide, kSide};
  Picture expanded{kSide, kSide}, original{kSide, kSide}, restored{kSide, kSide};

  Scene() {
    std::mt19937 engine(7);
    std::uniform_int_distribution<int> shift(-12, 12);
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        const int level = (i * 23 + j * 11) % 97 + ((i / 4 + j / 5) % 2) * 120;
        const auto near = [&] { return static_cast<std::uint8_t>(std::clamp(level + shift(engine), 0, 255)); };
        averaged.set(i, j, near());
        bilinear.set(i, j, near());
        for (int k = 0; k < 3; ++k) expanded.row(i)[3 * j + k] = static_cast<std::uint8_t>(level);
        const std::uint8_t o = near(), r = near();
        for (int k = 0; k < 3; ++k) {
          original.row(i)[3 * j + k] = o;
          restored.row(i)[3 * j + k] = r;
        }
      }
  }

  shell::InspectorInput input() const {
    shell::InspectorInput in;
    in.originalGray = &original;
    in.expandedGray = &expanded;
    in.restored = &restored;
    in.zoomAveraged = &averaged;
    in.zoomBilinear = &bilinear;
    in.rows = in.columns = in.pictureHeight = kSide;
    in.texts = {"1", "50", "1", "200"};
    in.parameters = {1.0f, 1.0f, 50, 200};
    in.seed = 20240611;
    in.fila = 101;
    in.columna = 77;
    return in;
  }
};

const Scene& scene() {
  static const Scene made;
  return made;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void BM_OpenInspector(benchmark::State& state) {
  NoDialogs dialogs;
  const shell::InspectorInput input = scene().input();
  for (auto _ : state) {
    shell::InspectorWindow window(dialogs, QLocale(QLocale::Spanish, QLocale::Spain), nullptr);
    window.resize(1280, 960);
    window.inspect(input);
    window.show();
    settle();
    benchmark::DoNotOptimize(window.inspection());
  }
}
BENCHMARK(BM_OpenInspector)->Unit(benchmark::kMillisecond);

void BM_NextGeneration(benchmark::State& state) {
  NoDialogs dialogs;
  shell::InspectorWindow window(dialogs, QLocale(QLocale::Spanish, QLocale::Spain), nullptr);
  window.resize(1280, 960);
  window.inspect(scene().input());
  window.show();
  settle();
  for (auto _ : state) {
    window.showGeneration(window.generation() == 50 ? 0 : window.generation() + 1);
    settle();
  }
}
BENCHMARK(BM_NextGeneration)->Unit(benchmark::kMillisecond);

void BM_FitnessBreakdown(benchmark::State& state) {
  NoDialogs dialogs;
  shell::InspectorWindow window(dialogs, QLocale(QLocale::Spanish, QLocale::Spain), nullptr);
  window.inspect(scene().input());
  const shell::BlockInspection& in = *window.inspection();
  for (auto _ : state)
    benchmark::DoNotOptimize(shell::fitnessBreakdown(in.reference, in.place.a, in.place.b, in.replay.result, 1.0f, 1.0f));
}
BENCHMARK(BM_FitnessBreakdown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zub::test
