// The compare view with four 4000 x 3000 stages (the fourth pane on the
// magnitude map), in a 1600 x 1000 window: one pan or one zoom step and the
// repaint of all four panes that follows it, at the zooms the user meets. The
// rule: each within 16 ms, one frame of a 60 Hz screen. Also shown, with no
// rule: the first fitted paint after the stages change, which makes the
// halved copies the view draws from below 1/sqrt(2) x.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>

#include "shell/compare/compare_pane.h"
#include "shell/compare/compare_window.h"

namespace zub::test {
namespace {

constexpr int width = 4000, height = 3000;

Picture pattern(int seed) {
  Picture p(width, height);
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x) {
      const auto level = static_cast<std::uint8_t>((r * 7 + x * 3 + seed) & 0xFF);
      for (int k = 0; k < 3; ++k) p.row(r)[3 * x + k] = static_cast<std::uint8_t>(level + k * seed);
    }
  return p;
}

class BigStages final : public shell::StageSources {
 public:
  BigStages() : colour_(pattern(40)), gray_(pattern(0)), doubled_(pattern(0)), restored_(pattern(3)) {}
  const Picture* colourOriginal() const override { return &colour_; }
  const Picture* originalGray() const override { return &gray_; }
  const Picture* expandedGray() const override { return &doubled_; }
  const Picture* restored() const override { return &restored_; }
  const GrayImage* zoomAveraged() const override { return nullptr; }
  const GrayImage* zoomBilinear() const override { return nullptr; }

 private:
  Picture colour_, gray_, doubled_, restored_;
};

// One notch of the wheel at the middle of the first pane.
void wheelNotch(shell::CompareWindow& window, int notches) {
  QWidget* pane = window.pane(0);
  const QPointF middle(pane->width() / 2.0, pane->height() / 2.0);
  QWheelEvent event(middle, pane->mapToGlobal(middle), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pane, &event);
}

// The window, shown and settled, at `percent` % (0: fitted; 71: one notch of
// the wheel below 1:1); the four panes painted once.
std::unique_ptr<shell::CompareWindow> shownWindow(int percent) {
  auto window = std::make_unique<shell::CompareWindow>(std::make_unique<BigStages>(), nullptr);
  window->resize(1600, 1000);
  window->show();
  window->showInFourth(shell::PaneContent::MagnitudeMap);
  if (percent > 0) window->showOneToOne();
  if (percent == 71) wheelNotch(*window, -1);
  for (int z = 100; z < percent; z *= 2) window->zoomIn();
  for (int z = 100; z / 2 >= percent && percent > 0; z /= 2) window->zoomOut();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  return window;
}

// Counts the paints the panes receive, to show that each step paints all four.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(shell::CompareWindow& window) {
    for (int i = 0; i < 4; ++i) window.pane(i)->installEventFilter(this);
  }
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The panes' updates, painted and shown together as the event loop does it
// after a pan or a zoom.
void repaintAll(shell::CompareWindow& window) {
  for (int i = 0; i < 4; ++i) window.pane(i)->update();
  QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

void send(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(to, &event);
}

// A drag in the first pane, a few pixels back and forth, as the mouse sends it.
void BM_PanRepaintsFourPanes(benchmark::State& state) {
  const auto window = shownWindow(static_cast<int>(state.range(0)));
  QWidget* pane = window->pane(0);
  const QPointF middle(pane->width() / 2.0, pane->height() / 2.0);
  send(pane, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  PaintCounter counter(*window);
  bool away = false;
  for (auto _ : state) {
    away = !away;
    send(pane, QEvent::MouseMove, middle + (away ? QPointF(7, 5) : QPointF(0, 0)), Qt::LeftButton);
    repaintAll(*window);
  }
  send(pane, QEvent::MouseButtonRelease, middle, Qt::NoButton);
  state.counters["pinturas"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

// One zoom step in and the next out, as the + and - keys make them.
void BM_ZoomRepaintsFourPanes(benchmark::State& state) {
  const auto window = shownWindow(static_cast<int>(state.range(0)));
  PaintCounter counter(*window);
  bool in = false;
  for (auto _ : state) {
    in = !in;
    if (in) window->zoomIn();
    else window->zoomOut();
    repaintAll(*window);
  }
  state.counters["pinturas"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

// The stages have changed (a new restoration, say) and the fitted view paints
// them for the first time.
void BM_FirstFittedPaintAfterAChange(benchmark::State& state) {
  const auto window = shownWindow(0);
  for (auto _ : state) {
    window->refresh();
    repaintAll(*window);
  }
}

// Smooth: fitted (0.15 x, from the copies halved three times), 1/2 x (halved
// once) and 0.71 x (the pictures themselves, the most work per screen pixel);
// nearest-neighbour: 1:1, 8 x and 32 x. The zoom steps go from there to twice
// that and back.
BENCHMARK(BM_PanRepaintsFourPanes)
    ->Arg(0)->Arg(50)->Arg(71)->Arg(100)->Arg(800)->Arg(3200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomRepaintsFourPanes)->Arg(0)->Arg(50)->Arg(71)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFittedPaintAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zub::test
