// One block replayed with everything it did kept, as the inspector and the
// command-line trace ask for it, with the largest search a student is likely
// to pick: N = 200, G = 50. The mark (BASELINE-replay.md): within 20 ms. The
// trace's JSON text beside it, and the fast run of the same block for scale.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "report/block_trace.h"
#include "restore/algoritmo_genetico.h"
#include "restore/block_replay.h"
#include "restore/random_source.h"
#include "restoration_scene.h"
#include "transforms/gray_conversion.h"

namespace zub::test {
namespace {

constexpr int kSide = 64;
constexpr std::uint64_t kSeed = 20240611;
constexpr int16 kLargeIterations = 50, kLargePopulation = 200;
// A block away from the edges, on the tiles' border.
constexpr int kA = 28, kB = 44;

struct Scene : RestorationScene {
  GrayImage reference;
  Scene()
      : RestorationScene(kSide, kSide, PhotoLevels{23.0, 31.0, 16, 12, true}),
        reference(GrayFromRowBytes(kSide, kSide, pixelRows)) {}
  ReplaySetup setup() const {
    return ReplaySetup{reference, zoomAveraged, zoomBilinear, kUmbral, kWs, kLargeIterations, kLargePopulation};
  }
};

const Scene& scene() {
  static const Scene s;
  return s;
}

void BM_ReplayBlockLargest(benchmark::State& state) {
  const ReplaySetup setup = scene().setup();
  for (auto _ : state) benchmark::DoNotOptimize(replayBlock(setup, kA, kB, kSeed));
}
BENCHMARK(BM_ReplayBlockLargest)->Unit(benchmark::kMillisecond);

void BM_ReplayBlockDefaults(benchmark::State& state) {
  const Scene& s = scene();
  const ReplaySetup setup{s.reference, s.zoomAveraged, s.zoomBilinear, kUmbral, kWs, kIterations, kPopulation};
  for (auto _ : state) benchmark::DoNotOptimize(replayBlock(setup, kA, kB, kSeed));
}
BENCHMARK(BM_ReplayBlockDefaults)->Unit(benchmark::kMicrosecond);

void BM_BlockTraceJsonLargest(benchmark::State& state) {
  const BlockReplay replay = replayBlock(scene().setup(), kA, kB, kSeed);
  const BlockPlace place{kSide - 1 - kA, kB, kA, kB, replay.index};
  const RestorationTexts texts{"1", "50", "1", "200"};
  for (auto _ : state) benchmark::DoNotOptimize(blockTraceJson(replay, place, texts));
}
BENCHMARK(BM_BlockTraceJsonLargest)->Unit(benchmark::kMillisecond);

// The restoration's own run of the same block, for scale.
void BM_BlockRunLargest(benchmark::State& state) {
  const Scene& s = scene();
  const GeneticSetup setup{s.reference, kSide, kSide, SmoothnessKernel(kUmbral, kWs), kLargeIterations,
                           s.zoomAveraged, s.zoomBilinear, kLargePopulation};
  RandomSource random(kSeed);
  GeneticWorkspace work;
  for (auto _ : state) benchmark::DoNotOptimize(restoreBlock(setup, kA, kB, random, work));
}
BENCHMARK(BM_BlockRunLargest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
