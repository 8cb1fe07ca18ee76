// Saving a 4000 x 3000 picture as BMP and loading it back, each beside a plain
// write and a plain read of the same bytes in the same folder, so that the
// ratios show what the format and the safe save add to the system's own cost.
//
// The files go to a fresh folder under ZUB_BENCH_DIR when set (to measure
// another file system), otherwise under the system's temporary folder. Run with
//   --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// so that page-cache and writeback noise falls on all four alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "parallel/parallel_rows.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

constexpr int width = 4000, height = 3000;

Picture patterned() {
  Picture p(width, height);
  for (int r = 0; r < height; ++r)
    for (int b = 0; b < p.stride(); ++b)
      p.row(r)[b] = static_cast<std::uint8_t>((r * 7 + b * 13) & 0xFF);
  return p;
}

std::filesystem::path benchParent() {
  if (const char* chosen = std::getenv("ZUB_BENCH_DIR"); chosen && *chosen) {
    std::filesystem::create_directories(chosen);
    return chosen;
  }
  return std::filesystem::temp_directory_path();
}

struct Setting {
  TempFolder folder{benchParent()};
  Picture picture = patterned();
  std::filesystem::path saved = folder.path() / "guardada.bmp";
  std::filesystem::path plainWritten = folder.path() / "escrita.bin";
  std::filesystem::path loaded = folder.path() / "leida.bmp";
  std::vector<std::byte> fileBytes;  // what a save writes: the BMP file, whole

  Setting() {
    if (savePictureBmp(picture, loaded)) throw std::runtime_error("could not save the picture");
    fileBytes = readWhole(loaded);
  }

  static std::vector<std::byte> readWhole(const std::filesystem::path& f) {
    const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) throw std::runtime_error("open");
    std::vector<std::byte> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) throw std::runtime_error("read");
      done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return bytes;
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

// The system's cost of putting these bytes into a file of that size: open,
// one write, close. Truncating the previous copy matches the save's rename
// dropping the file it replaces.
void BM_PlainWrite(benchmark::State& state) {
  Setting& s = setting();
  for (auto _ : state) {
    const int fd = ::open(s.plainWritten.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) state.SkipWithError("open");
    std::size_t done = 0;
    while (done < s.fileBytes.size()) {
      const ssize_t put = ::write(fd, s.fileBytes.data() + done, s.fileBytes.size() - done);
      if (put <= 0) {
        state.SkipWithError("write");
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.fileBytes.size()));
}

void BM_SaveBmp(benchmark::State& state) {
  Setting& s = setting();
  for (auto _ : state)
    if (savePictureBmp(s.picture, s.saved)) state.SkipWithError("save failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.fileBytes.size()));
}

// The system's cost of bringing the file into fresh memory: open, size, one
// allocation left unfilled, read, close.
void BM_PlainRead(benchmark::State& state) {
  Setting& s = setting();
  for (auto _ : state) {
    const int fd = ::open(s.loaded.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) state.SkipWithError("open");
    const auto length = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<std::byte[]> memory(new std::byte[length]);
    std::size_t done = 0;
    while (done < length) {
      const ssize_t got = ::read(fd, memory.get() + done, length - done);
      if (got <= 0) {
        state.SkipWithError("read");
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(memory.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.fileBytes.size()));
}

// The same read into memory that is already mapped and touched: the copy out
// of the page cache alone, a stricter floor than any load can reach, shown
// to tell the system's copy from the cost of fresh memory.
void BM_PlainReadIntoWarmMemory(benchmark::State& state) {
  Setting& s = setting();
  std::vector<std::byte> memory(s.fileBytes.size());
  for (auto _ : state) {
    const int fd = ::open(s.loaded.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) state.SkipWithError("open");
    std::size_t done = 0;
    while (done < memory.size()) {
      const ssize_t got = ::read(fd, memory.data() + done, memory.size() - done);
      if (got <= 0) {
        state.SkipWithError("read");
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(memory.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.fileBytes.size()));
}

void BM_LoadBmp(benchmark::State& state) {
  Setting& s = setting();
  for (auto _ : state) {
    LoadResult result = loadPictureFile(s.loaded);
    if (!result) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(result.picture->bytes().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.fileBytes.size()));
}

// The load as the command-line tool makes it: the rows read by a team of
// threads, one per core, each faulting in the memory it fills.
void BM_LoadBmpOnTeam(benchmark::State& state) {
  Setting& s = setting();
  static ParallelRows team(std::max(1u, std::thread::hardware_concurrency()));
  for (auto _ : state) {
    LoadResult result = loadPictureFile(s.loaded, &team);
    if (!result) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(result.picture->bytes().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.fileBytes.size()));
}

BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadIntoWarmMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBmpOnTeam)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zub::test

BENCHMARK_MAIN();
