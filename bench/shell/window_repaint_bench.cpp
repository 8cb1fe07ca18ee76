// The whole contraction of a 4000 x 3000 picture, once in the real window
// (shown maximised, every frame painted as the rows are written, the last
// paint included) and once through the dispatcher alone with repaints that do
// nothing. Both write the same work file to the same disk, so the difference
// is what the repaints cost. The window's time must stay within twice the
// other, also when the window fills a 2560 x 1440 screen and its design, the
// frames included, is scaled up to it; run with QT_QPA_PLATFORM=offscreen
// (main sets it when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "pipeline/frame_store.h"
#include "pipeline/principal.h"
#include "platform/picture_file.h"
#include "shell/common/dialogs.h"
#include "shell/main_window/form1.h"
#include "silent_window.h"
#include "window_scratch.h"

namespace zub::test {
namespace {

namespace fs = std::filesystem;
constexpr int width = kLargeWidth;

const LargePictureFolder& scratch() {
  static const LargePictureFolder s;
  return s;
}

// Frames in memory, files on disk, repaints that do nothing.
class PlainWindow final : public SilentWindow {
 public:
  explicit PlainWindow(fs::path folder) : folder_(std::move(folder)) {}
  void loadPicture(Frame f, const fs::path& file) override { frames.load(f, file); }
  void savePicture(Frame f, const fs::path& file) override { frames.save(f, file); }
  fs::path workFolder() override { return folder_; }

 private:
  fs::path folder_;
};

// The open dialog always picks the big picture; any message is a failure.
class BenchDialogs final : public shell::Dialogs {
 public:
  QString lastMessage;
  void message(const QString& text, const QString&, MessageIcon, shell::MessageButtons) override {
    lastMessage = text;
  }
  std::optional<QString> openFile(const shell::FileDialogSetup&) override {
    return QString::fromStdString(scratch().picture.string());
  }
  std::optional<QString> saveFile(const shell::FileDialogSetup&) override { return std::nullopt; }
  QString input(const QString&, const QString&, const QString&) override { return {}; }
};

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Width 0: maximised on the offscreen screen; otherwise a window of that
// width and a 16:9 height, as large as such a screen.
void showAt(shell::Form1& window, std::int64_t windowWidth) {
  if (windowWidth == 0) {
    window.showMaximized();
  } else {
    window.resize(static_cast<int>(windowWidth), static_cast<int>(windowWidth * 9 / 16));
    window.show();
  }
  QApplication::processEvents();
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_ContractionWithoutRepaints(benchmark::State& state) {
  const fs::path folder = scratch().folder / "sin-repintar";
  fs::create_directories(folder);
  PlainWindow window(folder);
  Principal principal = silentDispatcher(window);
  const LoadResult loaded = loadPictureFile(scratch().picture);
  for (auto _ : state) {
    window.frames.set(Frame::Picture2, *loaded.picture);
    fs::remove(folder / "contraida.bmp");  // as the window's open does
    const auto start = std::chrono::steady_clock::now();
    principal.RunImageOperation(Frame::Picture2, width, Contract, folder);
    state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
  }
}

// First argument 1: repaints at most once per screen refresh, as the window
// does; 0: a repaint after every row, to show what that would cost. Second:
// the window's width, as for showAt.
void BM_ContractionInWindow(benchmark::State& state) {
  BenchDialogs dialogs;
  shell::Form1Setup setup = windowSetup(dialogs, scratch().folder.path());
  if (state.range(0) == 0) setup.repaintInterval = std::chrono::milliseconds(0);
  shell::Form1 window(std::move(setup));
  showAt(window, state.range(1));
  PaintCounter counter;
  QWidget* picture2 = window.findChild<QWidget*>("Picture2");
  picture2->installEventFilter(&counter);
  int paints = 0;
  for (auto _ : state) {
    window.OpenPicture();
    QApplication::processEvents();
    counter.paints = 0;
    const auto start = std::chrono::steady_clock::now();
    window.ContractPicture();
    QApplication::processEvents();  // the paint after the last row
    state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
    paints += counter.paints;
    if (!dialogs.lastMessage.isEmpty()) {
      state.SkipWithError(dialogs.lastMessage.toStdString().c_str());
      break;
    }
  }
  state.counters["pinturas"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
  state.counters["escala"] = window.layoutScale();
  picture2->removeEventFilter(&counter);
  window.hide();
}

// One paint of a frame holding the whole 4000 x 3000 picture: what a repaint
// costs whenever it happens. Argument: the window's width, as for showAt.
void BM_PaintOfALargeFrame(benchmark::State& state) {
  BenchDialogs dialogs;
  shell::Form1 window(windowSetup(dialogs, scratch().folder.path()));
  showAt(window, state.range(0));
  window.OpenPicture();
  QApplication::processEvents();
  QWidget* picture2 = window.findChild<QWidget*>("Picture2");
  for (auto _ : state) picture2->repaint();
  state.counters["escala"] = window.layoutScale();
  window.hide();
}

BENCHMARK(BM_PaintOfALargeFrame)->Arg(0)->Arg(1920)->Arg(2560)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContractionWithoutRepaints)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContractionInWindow)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 2560})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zub::test
