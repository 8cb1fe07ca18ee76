#include "background_writer.h"

#include <algorithm>
#include <utility>

#include "pipeline/frame_store.h"

namespace zub::cli {

BackgroundWriter::BackgroundWriter(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { serve(); });
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty(); });
    quit_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BackgroundWriter::write(std::shared_ptr<const Picture> picture, std::filesystem::path file, Owner owner) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(picture), std::move(file), owner, asked_++});
  }
  changed_.notify_all();
}

bool BackgroundWriter::idle() {
  std::lock_guard lock(mutex_);
  return jobs_.empty();
}

template <class Holds>
void BackgroundWriter::waitUntilNone(Holds holds) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return std::none_of(jobs_.begin(), jobs_.end(), holds); });
}

void BackgroundWriter::waitForPicture(const Picture* picture) {
  waitUntilNone([picture](const Job& job) { return job.picture.get() == picture; });
}

void BackgroundWriter::waitForFile(const std::filesystem::path& file) {
  waitUntilNone([&file](const Job& job) { return job.file == file; });
}

std::optional<BackgroundWriter::Failure> BackgroundWriter::settle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty(); });
  return std::exchange(failure_, std::nullopt);
}

// The first write not started that may start: the run's own file only once
// every file asked for before it has been written.
std::list<BackgroundWriter::Job>::iterator BackgroundWriter::nextToStart() {
  for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
    if (job->started) continue;
    if (job->owner == Owner::Run && job != jobs_.begin()) return jobs_.end();
    return job;
  }
  return jobs_.end();
}

void BackgroundWriter::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto job = jobs_.end();
    changed_.wait(lock, [&] { return quit_ || (job = nextToStart()) != jobs_.end(); });
    if (job == jobs_.end()) return;
    job->started = true;
    // Asked for after a failure: dropped unwritten.
    const bool dropped = failure_ && failedNumber_ < job->number;
    std::exception_ptr error;
    if (!dropped) {
      lock.unlock();
      try {
        savePictureFile(*job->picture, job->file);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
    }
    if (error && (!failure_ || job->number < failedNumber_)) {
      failure_ = Failure{job->owner, error};
      failedNumber_ = job->number;
    }
    jobs_.erase(job);
    changed_.notify_all();
  }
}

}  // namespace zub::cli
