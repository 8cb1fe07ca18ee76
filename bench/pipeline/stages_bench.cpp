// The in-memory work of the contraction, the expansion (both zooms included)
// and the gray step on a 4000 x 3000 picture, each beside a plain copy of the
// same picture's bytes: row by row on one thread, as the window runs them,
// and on a team of threads, one per core, as the command-line tool runs them.
// Saves, loads and repaints are no-ops, so only the operations' own passes
// over memory are measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

#include "parallel/parallel_rows.h"
#include "silent_window.h"
#include "striped_picture.h"
#include "pipeline/frame_store.h"
#include "pipeline/principal.h"

namespace zub::test {
namespace {

constexpr int width = 4000, height = 3000;

// A window whose files live in memory: "saving" keeps nothing, and "loading"
// finds the file's picture already in the frame, put there by the benchmark
// outside the timed region. Reading and writing the files is measured with the
// files themselves, against a plain read and write of the same bytes. With a
// team, the dispatcher runs as the command-line tool's does: the rows of each
// pass are shared out on the team's threads, one per core.
using MemoryWindow = SilentWindow;

ParallelRows& team() {
  static ParallelRows everyCore(std::max(1u, std::thread::hardware_concurrency()));
  return everyCore;
}

const Picture& original() {
  static const Picture p = stripedPicture(width, height);
  return p;
}

void BM_PlainCopy(benchmark::State& state) {
  const Picture& source = original();
  Picture target = source;  // already allocated and touched
  for (auto _ : state) {
    std::memcpy(target.bytes().data(), source.bytes().data(), source.bytes().size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.bytes().size()));
}

// The same copy with each thread of the team taking a range of rows: the
// floor of a pass over the picture on every core.
void BM_PlainCopyOnTeam(benchmark::State& state) {
  const Picture& source = original();
  Picture target = source;
  const auto stride = static_cast<std::size_t>(source.stride());
  for (auto _ : state) {
    team().run(height, 64, [&](int first, int last) {
      std::memcpy(target.row(first), source.row(first), stride * static_cast<std::size_t>(last - first));
    });
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.bytes().size()));
}

// Gives a frame the bytes of a picture of its size again, in place: the frame
// stays allocated and touched, as between two runs in the window.
void refill(MemoryWindow& window, Frame f, const Picture& from) {
  std::memcpy(window.frames.picture(f)->bytes().data(), from.bytes().data(), from.bytes().size());
}

// Times one operation on Picture2; `reset` puts the frames back before each
// run, outside the timed region.
template <class Reset>
void timeOperation(benchmark::State& state, Principal& principal, int16 operation, Reset reset) {
  for (auto _ : state) {
    state.PauseTiming();
    reset();
    state.ResumeTiming();
    principal.RunImageOperation(Frame::Picture2, width, operation, "");
  }
}

void contraction(benchmark::State& state, ParallelRows* team) {
  MemoryWindow window;
  Principal principal = silentDispatcher(window, team);
  window.frames.set(Frame::Picture2, original());
  timeOperation(state, principal, Contract, [&] { refill(window, Frame::Picture2, original()); });
}

void expansion(benchmark::State& state, ParallelRows* team) {
  MemoryWindow window;
  Principal principal = silentDispatcher(window, team);
  window.frames.set(Frame::Picture2, original());
  principal.RunImageOperation(Frame::Picture2, width, Contract, "");
  const Picture contracted = *window.frames.picture(Frame::Picture2);
  timeOperation(state, principal, Expand, [&] {
    window.frames.set(Frame::Picture2, contracted);
    principal.RunImageOperation(Frame::Picture2, width, Contract, "");  // stage back to 1
    refill(window, Frame::Picture2, contracted);
  });
}

// Picture4 is given the expanded picture's bytes again before each run, as
// the load of "expandida.bmp" would; both frames are turned gray in place.
void grayStep(benchmark::State& state, ParallelRows* team) {
  MemoryWindow window;
  Principal principal = silentDispatcher(window, team);
  window.frames.set(Frame::Picture1, original());
  window.frames.set(Frame::Picture4, original());
  timeOperation(state, principal, ToGray, [&] {
    for (Frame f : {Frame::Picture1, Frame::Picture4}) refill(window, f, original());
  });
}

void BM_Contraction(benchmark::State& state) { contraction(state, nullptr); }
void BM_Expansion(benchmark::State& state) { expansion(state, nullptr); }
void BM_GrayStep(benchmark::State& state) { grayStep(state, nullptr); }
void BM_ContractionOnTeam(benchmark::State& state) { contraction(state, &team()); }
void BM_ExpansionOnTeam(benchmark::State& state) { expansion(state, &team()); }
void BM_GrayStepOnTeam(benchmark::State& state) { grayStep(state, &team()); }

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Contraction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expansion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOnTeam)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContractionOnTeam)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpansionOnTeam)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrayStepOnTeam)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
