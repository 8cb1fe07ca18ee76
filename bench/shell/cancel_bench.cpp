// How soon Esc stops a restoration in the real window: a 4000 x 3000 picture
// (12 megapixels) taken through every step with the default parameters, then
// restored, and Esc sent from another thread at a moment the window cannot
// foresee, within the rows of the run (whose length is measured first: on
// many cores a fixed delay can come after the last row). The time runs from
// the key to the message "Restauración cancelada": the wait for the window's
// next look at its events (between two rows of blocks, at most once per
// screen refresh), the rows in progress, and putting Picture3 back. The rule: at most 0.2 s. Run with QT_QPA_PLATFORM=offscreen
// (main sets it when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "shell/common/dialogs.h"
#include "shell/main_window/form1.h"
#include "window_scratch.h"

namespace zub::test {
namespace {

// The open dialog picks the big picture; the time of every message is noted.
class TimedDialogs final : public shell::Dialogs {
 public:
  explicit TimedDialogs(QString picture) : picture_(std::move(picture)) {}
  QString lastMessage;
  std::chrono::steady_clock::time_point shownAt;
  void message(const QString& text, const QString&, MessageIcon, shell::MessageButtons) override {
    shownAt = std::chrono::steady_clock::now();
    lastMessage = text;
  }
  std::optional<QString> openFile(const shell::FileDialogSetup&) override { return picture_; }
  std::optional<QString> saveFile(const shell::FileDialogSetup&) override { return std::nullopt; }
  QString input(const QString&, const QString&, const QString&) override { return {}; }

 private:
  QString picture_;
};

// How long a restoration takes from its first row of blocks to its last,
// run to the end (the window looks at its events between rows).
std::chrono::steady_clock::duration rowsAfterTheFirst(shell::Form1& window, QProgressBar* bar) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point firstRow{}, lastRow{};
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!window.operationRunning() || !bar->isVisible()) return;
    if (firstRow == Clock::time_point{} && bar->value() >= 1) firstRow = Clock::now();
    if (bar->value() < bar->maximum()) lastRow = Clock::now();
  });
  watch.start();
  window.ToolbarButtonClick(shell::RunButton);
  watch.stop();
  return lastRow - firstRow;
}

void BM_EscInWindow(benchmark::State& state) {
  const test::LargePictureFolder scratch;
  TimedDialogs dialogs(QString::fromStdString(scratch.picture.string()));
  shell::Form1 window(test::windowSetup(dialogs, scratch.folder.path()));
  window.showMaximized();
  QApplication::processEvents();
  for (int step : {shell::OpenButton, shell::ContractButton, shell::ExpandButton, shell::GrayButton})
    window.ToolbarButtonClick(step);
  window.ValidateParameters();
  if (!dialogs.lastMessage.isEmpty()) {
    state.SkipWithError(dialogs.lastMessage.toStdString().c_str());
    return;
  }
  auto* bar = window.findChild<QProgressBar*>("progess");
  // One whole run first, untimed: the moments of the key are chosen within
  // it, since a restoration on many cores can end before a fixed delay.
  // The second of two: the first also pays for what a process does once.
  rowsAfterTheFirst(window, bar);
  const auto lasting = rowsAfterTheFirst(window, bar);
  double rows = 0;
  int round = 0;
  for (auto _ : state) {
    // 10 to 70 % of the rows after the first, a different moment every time.
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
        lasting * (0.1 + 0.6 * ((round++ * 37) % 100) / 100.0));
    std::atomic<bool> restoring{false};
    std::chrono::steady_clock::time_point pressed;
    std::thread user([&] {
      while (!restoring.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(delay);
      pressed = std::chrono::steady_clock::now();
      QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    // The window's events are processed between rows: this notes the first row.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (window.operationRunning() && bar->isVisible() && bar->value() >= 1) restoring.store(true);
    });
    watch.start();
    dialogs.lastMessage.clear();
    window.ToolbarButtonClick(shell::RunButton);
    watch.stop();
    restoring.store(true);  // a run that never got going must not leave the thread waiting
    user.join();
    QApplication::processEvents();  // the Esc, if it came too late, lands now
    if (dialogs.lastMessage != QString::fromUtf8("Restauración cancelada")) {
      state.SkipWithError("the restoration was not cancelled");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(dialogs.shownAt - pressed).count());
    rows += bar->value();
  }
  state.counters["filas_hechas"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
  window.hide();
}
BENCHMARK(BM_EscInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace zub::test
