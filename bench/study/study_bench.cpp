// What a study adds to each restoration of a 512 x 512 picture with the
// default parameters: measuring the run's two pictures, its CSV row and the
// file rewritten whole (350 rows, the size of a typical study). The mark
// (BASELINE.md): everything but the restoration at most 10 % of a run, on one
// thread and on all cores.
//
// BM_StudyRun times whole runs as the tool makes them (second argument 1: the
// original's SSIM means kept from the first run, as for any picture up to
// about 2000 x 2000; 0: made again each run; third argument 1: the file
// rewritten behind, on a thread of its own, while the next run goes on; 0:
// each rewrite waited for) and splits each one:
// `restauracion` is the restoration as the run times it itself, `resto` the
// rest of the run (the measures, the summary, the row and the file), and
// `resto_pct` the rest's share of the run. The others time the parts of the
// rest on their own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_write.h"
#include "program_pool.h"
#include "study/latest_text_writer.h"
#include "study/picture_study.h"
#include "study/study_csv.h"
#include "temp_folder.h"
#include "transforms/gray_area.h"
#include "transforms/quality_measures.h"

namespace zub::test {
namespace {

constexpr int kSide = 512;
constexpr std::size_t kRows = 350;

// Smooth regions, edges and some grain, as a photograph has.
std::uint8_t photoLevel(int i, int j, int channel) {
  const double wave = 90.0 * std::sin(i / 23.0 + channel) * std::cos(j / 31.0);
  const int edge = ((i / 64) + (j / 48)) % 2 == 0 ? 30 : -30;
  const int grain = static_cast<int>((static_cast<unsigned>(i * 7919 + j * 104729 + channel * 31) * 2654435761u) >> 28) - 8;
  const long value = std::lround(128.0 + wave) + edge + grain;
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

Picture photo() {
  Picture picture(kSide, kSide);
  for (int r = 0; r < kSide; ++r)
    for (int j = 0; j < kSide; ++j)
      for (int c = 0; c < 3; ++c) picture.row(r)[3 * j + c] = photoLevel(r, j, c);
  return picture;
}

// Argument 0 is every core; any other is that many threads.
unsigned threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? programThreads() : static_cast<unsigned>(state.range(0));
}

study::StudyResources resourcesFor(unsigned threads) {
  study::StudyResources resources;
  resources.threads = threads;
  resources.pool = teamOf(threads);
  return resources;
}

std::string studyText(const RunSummary& run) {
  std::string text(study::studyCsvHeader);
  for (std::size_t k = 0; k < kRows; ++k) text += study::runRow("foto.bmp", run);
  return text;
}

void rewrite(const std::filesystem::path& file, const std::string& text) {
  if (writeFileAtomically(file, std::as_bytes(std::span(text.data(), text.size()))))
    throw std::runtime_error("the CSV could not be written");
}

const study::ParameterTexts kDefaults = study::defaultParameterTexts();

void BM_StudyRun(benchmark::State& state) {
  const unsigned threads = threadsOf(state);
  study::StudyResources resources = resourcesFor(threads);
  if (state.range(1) == 0) resources.mostKeptMeansBytes = 0;
  study::PictureStudy picture(photo(), resources);
  if (picture.runStages()) throw std::runtime_error("stages failed");
  // The first run measures the references as well: not a study's usual run.
  const study::RunResult first = picture.restore(kDefaults, 1);
  const TempFolder folder;
  const bool behind = state.range(2) == 1;
  study::LatestTextWriter writer(folder / "estudio.csv");
  std::string rows = studyText(first.summary);
  const std::size_t kept = rows.size();
  std::uint64_t seed = 2;
  double restoration = 0, whole = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const study::RunResult result = picture.restore(kDefaults, seed++);
    rows.resize(kept);
    rows += study::runRow("foto.bmp", result.summary);
    if (!behind)
      rewrite(folder / "estudio.csv", rows);
    else if (writer.write(rows))  // as StudyCsv::add hands the file's whole text over
      throw std::runtime_error("the CSV could not be written");
    whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    restoration += *result.summary.seconds.restoration;
    benchmark::DoNotOptimize(rows.data());
  }
  if (writer.settle()) throw std::runtime_error("the CSV could not be written");
  const double runs = static_cast<double>(state.iterations());
  state.counters["restauracion_ms"] = 1e3 * restoration / runs;
  state.counters["resto_ms"] = 1e3 * (whole - restoration) / runs;
  state.counters["resto_pct"] = 100.0 * (whole - restoration) / whole;
}
BENCHMARK(BM_StudyRun)
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 1})
    ->Args({0, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The run's two pictures measured against the original, as each run after
// the first measures them (second argument 1: against the original's SSIM
// means kept from the first run; 0: made again, as for a picture too large
// to keep them).
void BM_StudyMeasures(benchmark::State& state) {
  GrayImage original(kSide, kSide), unsmoothed(kSide, kSide), restored(kSide, kSide);
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      original.set(i, j, photoLevel(i, j, 1));
      unsmoothed.set(i, j, photoLevel(i - i % 2, j - j % 2, 1));
      restored.set(i, j, photoLevel(i - i % 2, j, 1));
    }
  ParallelRows* pool = teamOf(threadsOf(state));
  const std::vector<GrayArea> own{GrayArea(unsmoothed), GrayArea(restored)};
  const KeptReference kept(GrayArea(original), pool);
  const bool keep = state.range(1) == 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(keep ? kept.measure(own, pool) : measureQualities(GrayArea(original), own, pool));
}
BENCHMARK(BM_StudyMeasures)->Args({1, 1})->Args({1, 0})->Args({0, 1})->Args({0, 0})->Unit(benchmark::kMicrosecond)->UseRealTime();

// A run's row made and the file of kRows rows rewritten whole.
void BM_StudyCsvRewrite(benchmark::State& state) {
  study::PictureStudy picture(photo(), resourcesFor(programThreads()));
  if (picture.runStages()) throw std::runtime_error("stages failed");
  const RunSummary run = picture.restore(kDefaults, 1).summary;
  const TempFolder folder;
  std::string rows = studyText(run);
  const std::size_t kept = rows.size();
  for (auto _ : state) {
    rows.resize(kept);
    rows += study::runRow("foto.bmp", run);
    rewrite(folder / "estudio.csv", rows);
  }
}
BENCHMARK(BM_StudyCsvRewrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
