// The quality measures of the four candidates that a restoration is judged by,
// on a 4000 x 3000 picture: together (the reference's share done once), one
// candidate at a time, and one row of the SSIM map in each kernel. The rule:
// all four candidates in at most 50 ms on all cores.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "program_pool.h"
#include "transforms/quality_measures.h"
#include "transforms/ssim_rows.h"

namespace zub::test {
namespace {

constexpr int kRows = 3000, kColumns = 4000;

std::uint8_t clamp(long v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Smooth regions, edges and some noise, as a photograph has.
long photo(int i, int j) {
  const double wave = 90.0 * std::sin(i / 23.0) * std::cos(j / 31.0);
  const int edge = ((i / 64) + (j / 48)) % 2 == 0 ? 30 : -30;
  return std::lround(128.0 + wave) + edge;
}
int noise(int i, int j, unsigned salt) {
  return static_cast<int>(((static_cast<unsigned>(i * 7919 + j * 104729) ^ salt) * 2654435761u) >> 28) - 8;
}

struct Scene {
  GrayImage reference{kRows, kColumns};
  std::array<GrayImage, 4> candidates;

  Scene() {
    for (GrayImage& c : candidates) c = GrayImage(kRows, kColumns);
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j) {
        const long level = photo(i, j);
        reference.set(i, j, clamp(level + noise(i, j, 0)));
        candidates[0].set(i, j, clamp(photo(i - i % 2, j - j % 2)));  // doubled
        candidates[1].set(i, j, clamp(level + noise(i, j, 1) / 2));
        candidates[2].set(i, j, clamp(level));
        candidates[3].set(i, j, clamp(level + noise(i, j, 2)));
      }
  }
};

const Scene& scene() {
  static const Scene s;
  return s;
}

unsigned threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? std::thread::hardware_concurrency() : static_cast<unsigned>(state.range(0));
}

void BM_QualityFourCandidates(benchmark::State& state) {
  const Scene& s = scene();
  const unsigned threads = threadsOf(state);
  const GrayArea reference(s.reference);
  const std::array<GrayArea, 4> candidates{GrayArea(s.candidates[0]), GrayArea(s.candidates[1]),
                                           GrayArea(s.candidates[2]), GrayArea(s.candidates[3])};
  for (auto _ : state) benchmark::DoNotOptimize(measureQualities(reference, candidates, test::teamOf(threads)));
  state.counters["threads"] = threads;
}
BENCHMARK(BM_QualityFourCandidates)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QualityOneByOne(benchmark::State& state) {
  const Scene& s = scene();
  const unsigned threads = threadsOf(state);
  for (auto _ : state)
    for (const GrayImage& candidate : s.candidates)
      benchmark::DoNotOptimize(measureQuality(s.reference, candidate, kRows, kColumns, test::teamOf(threads)));
  state.counters["threads"] = threads;
}
BENCHMARK(BM_QualityOneByOne)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One row of the map for one candidate, reference included, on one thread.
void BM_SsimRow(benchmark::State& state) {
  const Scene& s = scene();
  const auto kernel = static_cast<VectorPath>(state.range(0));
  ssim_rows::SsimRows rows(kColumns, kernel);
  ssim_rows::WindowRows x{}, y{};
  for (int k = 0; k < ssim::kWindow; ++k) {
    x[static_cast<std::size_t>(k)] = s.reference.row(k);
    y[static_cast<std::size_t>(k)] = s.candidates[1].row(k);
  }
  for (auto _ : state) {
    rows.setReference(x);
    benchmark::DoNotOptimize(rows.candidateSum(x, y));
  }
  state.SetLabel(kernel == VectorPath::Avx2 ? "vector" : "portable");
}
BENCHMARK(BM_SsimRow)
    ->Arg(static_cast<int>(VectorPath::Portable))
    ->Arg(static_cast<int>(VectorPath::Avx2))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
