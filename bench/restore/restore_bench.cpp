// The genetic restoration's costs: fitness evaluations, the fill, the sort, one
// block run with the default parameters, and a whole 512 x 512 restoration on
// one thread and on all cores; beside the packed algorithm, the text-form one
// on the same picture and seed; and the same restoration keeping its
// convergence record, and with every record (convergence, quality, unsmoothed
// picture). The marks (BASELINE.md): a block run within 2.5 us, the
// one-thread restoration at least 60 times the text form's speed, on all cores
// at least 0.75 x the number of cores the one-thread speed, and the records at
// most 3 % more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "cpu/cpu_features.h"
#include "program_pool.h"
#include "restore/algoritmo_genetico.h"
#include "restore/block_grid.h"
#include "restore/reference/fitness.h"
#include "restore/fitness_kernel.h"
#include "restore/inicbloques.h"
#include "restore/random_source.h"
#include "restore/ranking_sort.h"
#include "restore/reference/text_genetic_algorithm.h"
#include "restoration_scene.h"
#include "transforms/gray_conversion.h"

namespace zub::test {
namespace {

constexpr int kSide = 512;
constexpr std::uint64_t kSeed = 20240611;

constexpr PhotoLevels kPhoto{23.0, 31.0, 64, 48, true};

// The expanded picture's gray levels beside the restoration's inputs: the
// fitness benchmarks score candidates against them; and the picture before
// its contraction, which the quality record compares with.
struct Scene : RestorationScene {
  GrayImage reference;
  GrayImage original;

  Scene()
      : RestorationScene(kSide, kSide, kPhoto),
        reference(GrayFromRowBytes(kSide, kSide, pixelRows)),
        original(kSide, kSide) {
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) original.set(i, j, kPhoto(i, j));
  }
};

const Scene& scene() {
  static const Scene s;
  return s;
}

VectorPath pathOf(const benchmark::State& state) {
  return state.range(0) == 0 ? VectorPath::Portable : VectorPath::Avx2;
}

// Argument 0 is every core; any other is that many threads.
unsigned threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? std::thread::hardware_concurrency() : static_cast<unsigned>(state.range(0));
}

// The block whose candidates the fitness benchmarks score.
BlockSurround probedSurround() { return surroundOf(scene().reference, 100, 200, kSide, kSide); }

// kCount candidates of distinct levels at once through the scorer a block run
// uses (which pads them to its width); per item is one evaluation.
template <int kCount>
void scoreCandidates(benchmark::State& state, const SmoothnessKernel& kernel) {
  const BlockSurround around = probedSurround();
  PackedChromosome c[kCount];
  for (int n = 0; n < kCount; ++n)
    for (int q = 0; q < 16; ++q) c[n].levels[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(q * 37 + 11 * n);
  std::int32_t out[kCount];
  for (auto _ : state) {
    benchmark::DoNotOptimize(c);
    scoreChromosomes(kernel, around, c, kCount, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(kCount * state.iterations());
}

void BM_FitnessEvaluation(benchmark::State& state) {
  const SmoothnessKernel kernel(kUmbral, kWs);
  const BlockSurround around = probedSurround();
  std::uint8_t levels[16];
  for (int q = 0; q < 16; ++q) levels[q] = static_cast<std::uint8_t>(q * 37 + 11);
  for (auto _ : state) {
    benchmark::DoNotOptimize(levels);
    benchmark::DoNotOptimize(kernel.fitness(around, levels));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitnessEvaluation);

// Four candidates, on the best path the processor has.
void BM_FitnessEvaluationBatch(benchmark::State& state) {
  scoreCandidates<4>(state, SmoothnessKernel(kUmbral, kWs));
}
BENCHMARK(BM_FitnessEvaluationBatch);

void BM_FitnessFourRoutines(benchmark::State& state) {
  const Scene& s = scene();
  Block block;
  for (int q = 0; q < 16; ++q) block.levels[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(q * 37 + 11);
  for (auto _ : state) {
    benchmark::DoNotOptimize(block);
    benchmark::DoNotOptimize(FitnesTotal(100, 200, 4, 4, block, kUmbral, kWs, s.reference, kSide, kSide));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitnessFourRoutines);

// The ranking table as a generation leaves it: the survivors sorted, the
// children's rows in no order.
void BM_SortRankingTable(benchmark::State& state) {
  std::vector<RankRow> shuffled(30);
  std::uint32_t x = 12345;
  for (int n = 0; n < 30; ++n) {
    x = x * 1664525u + 1013904223u;
    shuffled[static_cast<std::size_t>(n)] = RankRow{n < 15 ? 1000 + 10 * n : static_cast<std::int32_t>(1000 + (x >> 24)), n};
  }
  std::vector<RankRow> table;
  for (auto _ : state) {
    table = shuffled;
    ordenacion(table, 0, 29);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_SortRankingTable);

// The same table through the block run's sort, on each path (0 portable,
// 1 AVX2); the rows hold distinct chromosomes.
void BM_SortRankingNetwork(benchmark::State& state) {
  const VectorPath path = pathOf(state);
  if (!hasVectorPath(path)) return state.SkipWithError("path not available");
  std::vector<RankRow> shuffled(30);
  std::vector<PackedChromosome> members(30);
  std::uint32_t x = 12345;
  for (int n = 0; n < 30; ++n) {
    x = x * 1664525u + 1013904223u;
    shuffled[static_cast<std::size_t>(n)] = RankRow{n < 15 ? 1000 + 10 * n : static_cast<std::int32_t>(1000 + (x >> 24)), n};
    members[static_cast<std::size_t>(n)].levels[0] = static_cast<std::uint8_t>(n);
  }
  std::vector<RankRow> table;
  for (auto _ : state) {
    table = shuffled;
    sortRanking(table, members.data(), UnreadRows{15, 28}, path);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_SortRankingNetwork)->Arg(0)->Arg(1);

void BM_RandomFill(benchmark::State& state) {
  RandomSource random(kSeed);
  random.reseed(0);
  for (auto _ : state) benchmark::DoNotOptimize(random.randomChromosome());
  state.SetItemsProcessed(128 * state.iterations());
}
BENCHMARK(BM_RandomFill);

// A population's fill at once: 27 chromosomes, 3456 draws, on each path.
void BM_RandomFillPopulation(benchmark::State& state) {
  const VectorPath path = pathOf(state);
  if (!hasVectorPath(path)) return state.SkipWithError("path not available");
  RandomSource random(kSeed);
  random.reseed(0);
  PackedChromosome members[kPopulation - 3];
  for (auto _ : state) {
    random.randomChromosomes(members, kPopulation - 3, path);
    benchmark::DoNotOptimize(members);
  }
  state.SetItemsProcessed(128 * (kPopulation - 3) * state.iterations());
}
BENCHMARK(BM_RandomFillPopulation)->Arg(0)->Arg(1);

// Sixteen candidates at once, on each path, with T = 1 (whole sums) and with
// T = 0.7 (single precision in order); per item is one evaluation.
void BM_FitnessSixteen(benchmark::State& state) {
  const VectorPath path = pathOf(state);
  if (!hasVectorPath(path)) return state.SkipWithError("path not available");
  scoreCandidates<16>(state, SmoothnessKernel(state.range(1) == 1 ? 1.0f : 0.7f, kWs, path));
}
BENCHMARK(BM_FitnessSixteen)->ArgsProduct({{0, 1}, {1, 0}});

// A block run with the defaults, on the best path the processor has and on the
// portable one (argument 0).
void BM_BlockRunPacked(benchmark::State& state) {
  const VectorPath path = state.range(0) == 0 ? VectorPath::Portable : bestVectorPath();
  const Scene& s = scene();
  const GeneticSetup setup{s.reference,    kSide,          kSide,          SmoothnessKernel(kUmbral, kWs, path),
                           kIterations,    s.zoomAveraged, s.zoomBilinear, kPopulation, path};
  RandomSource random(kSeed);
  GeneticWorkspace work;
  int n = 0;
  for (auto _ : state) {
    const int a = 4 * (n % 128), b = 4 * ((n / 128) % 128);
    benchmark::DoNotOptimize(restoreBlock(setup, a, b, random, work));
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlockRunPacked)->Arg(1)->Arg(0);

void BM_BlockRunText(benchmark::State& state) {
  const Scene& s = scene();
  RandomSource random(kSeed);
  int n = 0;
  for (auto _ : state) {
    const int a = 4 * (n % 128), b = 4 * ((n / 128) % 128);
    benchmark::DoNotOptimize(AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), kSide, kSide,
                                                    s.reference, kUmbral, kWs, kIterations,
                                                    s.zoomAveraged, s.zoomBilinear, kPopulation, random));
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlockRunText);

// The whole restoration through the driver: 128 x 128 blocks.
void BM_Restore512Packed(benchmark::State& state) {
  const Scene& s = scene();
  const unsigned threads = threadsOf(state);
  for (auto _ : state) {
    RestoreProgress progress;  // reports nowhere
    benchmark::DoNotOptimize(inicbloques(kSide, kSide, s.pixelRows, kUmbral, kWs, kIterations,
                                         s.zoomAveraged, s.zoomBilinear,
                                         RestoreRun{kPopulation, kSeed, threads, nullptr, teamOf(threads)},
                                         progress));
  }
  state.counters["threads"] = threads;
  state.SetItemsProcessed(state.iterations() * (kSide / 4) * (kSide / 4));
}
BENCHMARK(BM_Restore512Packed)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same restoration keeping its convergence record.
void BM_Restore512Recorded(benchmark::State& state) {
  const Scene& s = scene();
  const unsigned threads = threadsOf(state);
  for (auto _ : state) {
    RestoreProgress progress;  // reports nowhere
    ConvergenceRecord record;
    benchmark::DoNotOptimize(inicbloques(kSide, kSide, s.pixelRows, kUmbral, kWs, kIterations,
                                         s.zoomAveraged, s.zoomBilinear,
                                         RestoreRun{kPopulation, kSeed, threads, &record, teamOf(threads)},
                                         progress));
    benchmark::DoNotOptimize(record);
  }
  state.counters["threads"] = threads;
  state.SetItemsProcessed(state.iterations() * (kSide / 4) * (kSide / 4));
}
BENCHMARK(BM_Restore512Recorded)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a restoration keeps beside its picture.
struct Records {
  ConvergenceRecord convergence;
  GrayImage unsmoothed;
  QualityRecord quality;
};

// What a run keeps beside the restored picture; the last two each with the
// convergence.
enum class Kept { Convergence, Everything, UnsmoothedOnly, QualityOnly };

// A records' cost measured as a pair: each iteration restores the picture
// without and with them, one right after the other, so that a change in the
// machine's load hits both. The counter is the extra time in percent over the
// fastest of each (the least disturbed runs); the rule is <= 3.
void recordsOverhead(benchmark::State& state, Kept kept) {
  const Scene& s = scene();
  const unsigned threads = threadsOf(state);
  using Clock = std::chrono::steady_clock;
  auto timed = [&](Records* records) {
    RestoreProgress progress;
    RestoreRun run{kPopulation, kSeed, threads, nullptr, teamOf(threads)};
    if (records) {
      run.convergence = &records->convergence;
      if (kept == Kept::Everything || kept == Kept::UnsmoothedOnly) run.unsmoothed = &records->unsmoothed;
      if (kept == Kept::Everything || kept == Kept::QualityOnly) {
        run.original = &s.original;
        run.quality = &records->quality;
      }
    }
    const auto start = Clock::now();
    benchmark::DoNotOptimize(inicbloques(kSide, kSide, s.pixelRows, kUmbral, kWs, kIterations,
                                         s.zoomAveraged, s.zoomBilinear, run, progress));
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  double plain = 1e9, recorded = 1e9;
  for (auto _ : state) {
    Records records;
    plain = std::min(plain, timed(nullptr));
    recorded = std::min(recorded, timed(&records));
    benchmark::DoNotOptimize(records);
  }
  state.counters["threads"] = threads;
  state.counters["overhead_percent"] = 100.0 * (recorded - plain) / plain;
}

// The convergence record alone.
void BM_RecordOverhead(benchmark::State& state) { recordsOverhead(state, Kept::Convergence); }
BENCHMARK(BM_RecordOverhead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The convergence, the quality at every point and the unsmoothed picture.
void BM_AllRecordsOverhead(benchmark::State& state) { recordsOverhead(state, Kept::Everything); }
BENCHMARK(BM_AllRecordsOverhead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Each of the two beside the convergence, to tell their shares apart.
void BM_UnsmoothedOverhead(benchmark::State& state) { recordsOverhead(state, Kept::UnsmoothedOnly); }
BENCHMARK(BM_UnsmoothedOverhead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
void BM_QualityOverhead(benchmark::State& state) { recordsOverhead(state, Kept::QualityOnly); }
BENCHMARK(BM_QualityOverhead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same picture and seed, every block by the text form, on one thread.
void BM_Restore512Text(benchmark::State& state) {
  const Scene& s = scene();
  GrayImage last;
  for (auto _ : state) {
    GrayImage output(kSide, kSide);
    RandomSource random(kSeed);
    const BlockGrid grid = blockGridOf(kSide, kSide);
    for (int bi = 0; bi < grid.rows; ++bi)
      for (int bj = 0; bj < grid.columns; ++bj) {
        const Block block = AlgoritmoGeneticoTexto(
            static_cast<int16>(4 * bi), static_cast<int16>(4 * bj), kSide, kSide, s.reference, kUmbral, kWs,
            kIterations, s.zoomAveraged, s.zoomBilinear, kPopulation, random);
        for (int r = 0; r < 4; ++r)
          for (int c = 0; c < 4; ++c) output.set(4 * bi + r, 4 * bj + c, block(r, c));
      }
    benchmark::DoNotOptimize(output);
    last = std::move(output);
  }
  state.SetItemsProcessed(state.iterations() * (kSide / 4) * (kSide / 4));
  // Both forms must restore the same picture, or the comparison means nothing.
  RestoreProgress progress;  // reports nowhere
  if (last != inicbloques(kSide, kSide, s.pixelRows, kUmbral, kWs, kIterations, s.zoomAveraged,
                          s.zoomBilinear, RestoreRun{kPopulation, kSeed, 1}, progress))
    state.SkipWithError("the text form restored a different picture");
}
BENCHMARK(BM_Restore512Text)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
