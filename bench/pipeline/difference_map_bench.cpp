// The magnitude map of a 4000 x 3000 restoration against the original in
// gray: the rows painted one after the other into a buffer that stays in the
// cache, as the command-line tool's writer makes the map's file, against the
// whole picture of the map made on a team of threads, one per core, and a
// plain copy of a picture's bytes into a buffer of the same size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "parallel/parallel_rows.h"
#include "pipeline/difference_maps.h"
#include "striped_picture.h"

namespace zub::test {
namespace {

constexpr int width = 4000, height = 3000;
// The room the tool's file writer makes each piece in.
constexpr std::size_t room = std::size_t{1} << 17;

// Gray levels in the first byte of each pixel, as the gray step leaves them.
const Picture& original() {
  static const Picture p = stripedPicture(width, height);
  return p;
}

const Picture& restored() {
  static const Picture p = [] {
    Picture q = stripedPicture(width, height);
    for (auto& byte : q.bytes()) byte = static_cast<std::uint8_t>(byte * 5 + 3);
    return q;
  }();
  return p;
}

void BM_MapRowsIntoARoom(benchmark::State& state) {
  const MagnitudeMapRows rows(original(), restored());
  std::vector<std::uint8_t> buffer(room);
  const int rowsToAPiece = static_cast<int>(room / static_cast<std::size_t>(rows.stride()));
  for (auto _ : state) {
    for (int first = 0; first < height; first += rowsToAPiece) {
      const int last = std::min(height, first + rowsToAPiece);
      for (int r = first; r < last; ++r)
        rows.paint(r, buffer.data() + static_cast<std::size_t>(r - first) * static_cast<std::size_t>(rows.stride()));
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(original().bytes().size()));
}

void BM_PlainCopyIntoARoom(benchmark::State& state) {
  const Picture& source = original();
  std::vector<std::uint8_t> buffer(room);
  for (auto _ : state) {
    for (std::size_t at = 0; at < source.bytes().size(); at += room) {
      const std::size_t count = std::min(room, source.bytes().size() - at);
      std::memcpy(buffer.data(), source.bytes().data() + at, count);
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(original().bytes().size()));
}

void BM_MapPictureOnTeam(benchmark::State& state) {
  static ParallelRows team(std::max(1u, std::thread::hardware_concurrency()));
  for (auto _ : state) benchmark::DoNotOptimize(magnitudeMap(original(), restored(), &team));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(original().bytes().size()));
}

BENCHMARK(BM_MapRowsIntoARoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyIntoARoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPictureOnTeam)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
