// How soon a restoration stops once it is asked to: a 4000 x 3000 picture (12
// megapixels, 750 rows of 1000 blocks) restored with the default parameters on
// all cores, and another thread asking for the stop at a moment the run cannot
// foresee, within the run (whose length is measured first). The time runs from the request to inicbloques giving up: the rest
// of the row then being reported, and the rows in progress on the other
// threads. This is what the command-line tool's signal waits for; it must stay
// well under a second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <thread>

#include "program_pool.h"
#include "restore/inicbloques.h"
#include "restoration_scene.h"

namespace zub::test {
namespace {

constexpr int16 kRows = 3000, kColumns = 4000;

struct Scene : RestorationScene {
  Scene() : RestorationScene(kRows, kColumns, PhotoLevels{53.0, 71.0, 160, 120, false}) {}
};

const Scene& scene() {
  static const Scene s;
  return s;
}

// Says stop once another thread has raised the flag, and notes the rows done.
class StoppableProgress final : public RestoreProgress {
 public:
  std::atomic<bool> running{false}, stop{false};
  int rowsDone = 0;
  void started(int) override { running.store(true); }
  void rowFinished(int row) override { rowsDone = row + 1; }
  bool stopRequested() override { return stop.load(std::memory_order_relaxed); }
};

GrayImage restore(const Scene& s, unsigned threads, RestoreProgress& progress) {
  return inicbloques(kRows, kColumns, s.pixelRows, kUmbral, kWs, kIterations, s.zoomAveraged, s.zoomBilinear,
                     RestoreRun{kPopulation, 1, threads, nullptr, test::teamOf(threads)}, progress);
}

// How long a whole run takes from its start to its end: the second of two,
// as the first also starts the restoration's threads.
std::chrono::steady_clock::duration wholeRun(const Scene& s, unsigned threads) {
  std::chrono::steady_clock::duration lasting{};
  for (int run = 0; run < 2; ++run) {
    StoppableProgress progress;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(restore(s, threads, progress));
    lasting = std::chrono::steady_clock::now() - start;
  }
  return lasting;
}

// Runs `restore` while another thread raises progress.stop `delay` after the
// run has started: the seconds from that request to the run giving up, or
// nullopt when the run ended before it was asked.
template <class Progress, class Restore>
std::optional<double> secondsToStop(Progress& progress, std::chrono::microseconds delay, Restore restore) {
  std::chrono::steady_clock::time_point asked;
  std::thread asker([&] {
    while (!progress.running.load()) std::this_thread::yield();
    std::this_thread::sleep_for(delay);
    asked = std::chrono::steady_clock::now();
    progress.stop.store(true);
  });
  bool stopped = false;
  try {
    restore();
  } catch (const RestorationStopped&) {
    stopped = true;
  }
  const auto ended = std::chrono::steady_clock::now();
  asker.join();
  if (!stopped) return std::nullopt;
  return std::chrono::duration<double>(ended - asked).count();
}

void BM_StopAfterRequest(benchmark::State& state) {
  const Scene& s = scene();
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  // On many cores a whole run is short: the moments are chosen within it.
  const auto lasting = wholeRun(s, threads);
  double rows = 0;
  int round = 0;
  for (auto _ : state) {
    StoppableProgress progress;
    // 10 to 70 % into the run, a different moment every time.
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
        lasting * (0.1 + 0.6 * ((round++ * 37) % 100) / 100.0));
    const std::optional<double> seconds =
        secondsToStop(progress, delay, [&] { benchmark::DoNotOptimize(restore(s, threads, progress)); });
    if (!seconds) {
      state.SkipWithError("the restoration ended before the stop was asked for");
      break;
    }
    state.SetIterationTime(*seconds);
    rows += progress.rowsDone;
  }
  state.counters["hilos"] = threads;
  state.counters["filas_hechas"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StopAfterRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The largest search the parameters accept (N = G = 32767) on one row of 8
// blocks, where a block alone takes minutes: the run is asked during the row,
// as the window and the command-line tool ask it, and another thread raises
// the stop 50 to 150 ms in. The time runs from the request to inicbloques
// giving up.
class AskingProgress final : public RestoreProgress {
 public:
  std::atomic<bool> running{false}, stop{false};
  void started(int) override { running.store(true); }
  bool stopRequested() override { return stop.load(std::memory_order_relaxed); }
  bool asksDuringRows() const override { return true; }
  bool stopRequestedDuringRow() override { return stop.load(std::memory_order_relaxed); }
};

void BM_StopDuringTheLargestSearch(benchmark::State& state) {
  constexpr int16 rows = 4, columns = 32, largest = 32767;
  const RestorationScene s(rows, columns, PhotoLevels{53.0, 71.0, 160, 120, false});
  const auto threads = static_cast<unsigned>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    AskingProgress progress;
    const auto delay = std::chrono::milliseconds(50 + (round++ * 37) % 100);
    const std::optional<double> seconds = secondsToStop(progress, delay, [&] {
      benchmark::DoNotOptimize(inicbloques(rows, columns, s.pixelRows, kUmbral, kWs, largest, s.zoomAveraged,
                                           s.zoomBilinear,
                                           RestoreRun{largest, 1, threads, nullptr, test::teamOf(threads)},
                                           progress));
    });
    if (!seconds) {
      state.SkipWithError("the restoration ended before the stop was asked for");
      break;
    }
    state.SetIterationTime(*seconds);
  }
  state.counters["hilos"] = threads;
}
BENCHMARK(BM_StopDuringTheLargestSearch)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
