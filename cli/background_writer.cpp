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

std::uint64_t BackgroundWriter::asked() {
  std::lock_guard lock(mutex_);
  return asked_;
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

// The first write not started, unless a file of the run's own asked for
// before it is still on its way: a failure of that file ends the run, so
// nothing after it is begun, not even beside its place, before it has ended.
std::list<BackgroundWriter::Job>::iterator BackgroundWriter::nextToStart() {
  for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
    if (!job->started) return job;
    if (job->owner == Owner::Run) break;
  }
  return jobs_.end();
}

// Every file is written beside its place at once, but put there only once
// every file asked for before it has been: should one of them fail, it is
// dropped unseen, and whatever the folder held under its name stays.
std::exception_ptr BackgroundWriter::write(std::unique_lock<std::mutex>& lock, std::list<Job>::iterator job) {
  lock.unlock();
  std::exception_ptr error;
  std::optional<PreparedWrite> prepared;
  try {
    prepared.emplace(preparePictureFile(*job->picture, job->file));
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  changed_.wait(lock, [&] { return jobs_.begin() == job; });
  if (failure_ && failure_->asked < job->number) return nullptr;  // dropped
  if (error || !prepared) return error;
  lock.unlock();
  try {
    commitPictureFile(*prepared, job->file);
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  return error;
}

void BackgroundWriter::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto job = jobs_.end();
    changed_.wait(lock, [&] { return quit_ || (job = nextToStart()) != jobs_.end(); });
    if (job == jobs_.end()) return;
    job->started = true;
    // Asked for after a failure: dropped unwritten.
    const bool dropped = failure_ && failure_->asked < job->number;
    const std::exception_ptr error = dropped ? nullptr : write(lock, job);
    if (error && (!failure_ || job->number < failure_->asked)) failure_ = Failure{job->owner, error, job->number};
    jobs_.erase(job);
    changed_.notify_all();
  }
}

}  // namespace zub::cli
