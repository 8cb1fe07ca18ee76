// A whole run of the tool, in this process, counted in threads while it goes
// on: its pool's threads and the background writers, nothing more (the
// restoration and the measures start no threads of their own).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "cli/background_writer.h"
#include "cli/options.h"
#include "cli/run_stages.h"
#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

unsigned threadsOfThisProcess() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<unsigned>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

// Counts the process's threads again and again on a thread of its own until
// it ends, keeping the most it saw (itself left out).
class ThreadSampler {
 public:
  ThreadSampler()
      : sampler_([this](std::stop_token stop) {
          while (!stop.stop_requested()) {
            const unsigned now = threadsOfThisProcess() - 1;
            most_.store(std::max(most_.load(), now));
            std::this_thread::yield();
          }
        }) {}
  unsigned most() {
    sampler_.request_stop();
    sampler_.join();
    return most_.load();
  }

 private:
  std::atomic<unsigned> most_{0};
  std::jthread sampler_;
};

// The writer threads the tool keeps for its stage pictures.
constexpr unsigned kWriterThreads = cli::BackgroundWriter::defaultThreads;

struct ThreadsCase {
  const char* name;
  unsigned threads;  // --hilos
};

class CliThreads : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(CliThreads, ARunHasItsPoolsThreadsAndTheWritersAndNoMore) {
  const unsigned asked = GetParam().threads;
  TempFolder folder;
  ASSERT_FALSE(savePictureBmp(patternPicture(256, 200), folder / "entrada.bmp"));
  cli::Options options;
  options.picture = folder / "entrada.bmp";
  options.outputFolder = folder / "etapas";
  options.seed = 1;
  options.threads = asked;
  options.quiet = true;
  options.report = folder / "informe.json";  // the measures run too
  // A thread started and ended first: a tool of the build's own that starts
  // its helper with the first thread (ThreadSanitizer) has it counted before.
  std::thread([] {}).join();
  const unsigned before = threadsOfThisProcess();
  ThreadSampler sampler;
  EXPECT_EQ(cli::runStages(options), 0);
  const unsigned most = sampler.most();
  // The pool is as large as the cores allow, the calling thread among them.
  const unsigned pool = std::clamp(std::thread::hardware_concurrency(), 1u, asked);
  EXPECT_LE(most, before + (pool - 1) + kWriterThreads);
  EXPECT_EQ(threadsOfThisProcess(), before) << "every thread of the run ended with it";
}

INSTANTIATE_TEST_SUITE_P(Hilos, CliThreads,
                         ::testing::Values(ThreadsCase{"One", 1}, ThreadsCase{"Four", 4},
                                           ThreadsCase{"MoreThanCores", 64}),
                         CaseName());

}  // namespace
}  // namespace zub::test
