#include "background_writer.h"

#include <utility>

#include "pipeline/frame_store.h"

namespace zub::cli {

BackgroundWriter::BackgroundWriter() : thread_([this] { serve(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty(); });
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::write(std::shared_ptr<const Picture> picture, std::filesystem::path file, Owner owner) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(picture), std::move(file), owner});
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
  changed_.wait(lock, [&] {
    for (const Job& job : jobs_)
      if (holds(job)) return false;
    return true;
  });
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

void BackgroundWriter::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    // After a failure the rest is dropped unwritten.
    const bool stopped = failure_.has_value();
    const Job job = jobs_.front();
    lock.unlock();
    std::exception_ptr error;
    if (!stopped) {
      try {
        savePictureFile(*job.picture, job.file);
      } catch (...) {
        error = std::current_exception();
      }
    }
    lock.lock();
    if (error && !failure_) failure_ = Failure{job.owner, error};
    jobs_.pop_front();
    changed_.notify_all();
  }
}

}  // namespace zub::cli
