#include "background_writer.h"

#include <algorithm>
#include <utility>

#include "gray_bmp_file.h"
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
  const Picture* writes = picture.get();
  ask({std::move(picture), nullptr, std::move(file), owner, writes});
}

void BackgroundWriter::write(std::shared_ptr<const GrayImage> levels, std::filesystem::path file, Owner owner) {
  ask({nullptr, std::move(levels), std::move(file), owner, nullptr});
}

void BackgroundWriter::ask(Job job) {
  {
    std::lock_guard lock(mutex_);
    job.number = asked_++;
    jobs_.push_back(std::move(job));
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
  waitUntilNone([picture](const Job& job) { return job.writes == picture; });
}

void BackgroundWriter::waitForFile(const std::filesystem::path& file) {
  waitUntilNone([&file](const Job& job) { return job.file == file; });
}

// Settled once every write has ended and let go of what it held: what the
// caller handed over is gone by then.
std::optional<BackgroundWriter::Failure> BackgroundWriter::settle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && lettingGo_ == 0; });
  return std::exchange(failure_, std::nullopt);
}

// The first write not started. Whatever it follows, it is only written beside
// its place until every file asked for before it is in its own: should one of
// those fail, the run ends there, and this one is dropped unseen.
std::list<BackgroundWriter::Job>::iterator BackgroundWriter::nextToStart() {
  return std::find_if(jobs_.begin(), jobs_.end(), [](const Job& job) { return !job.started; });
}

// Every file is written beside its place at once, but put there only once
// every file asked for before it has been: should one of them fail, it is
// dropped unseen, and whatever the folder held under its name stays. What it
// replaced is let go of with `prepared`, after the job.
std::exception_ptr BackgroundWriter::write(std::unique_lock<std::mutex>& lock, std::list<Job>::iterator job,
                                           std::optional<PreparedWrite>& prepared) {
  lock.unlock();
  std::exception_ptr error;
  try {
    prepared.emplace(job->picture ? preparePictureFile(*job->picture, job->file)
                                  : prepareGrayBmpFile(*job->levels, job->file));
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

// What a job held is let go of without the lock and once the job has ended,
// so that freeing a large array or dropping the pages of a replaced file holds
// up no other write. A picture someone else still holds is let go of before,
// so that whoever waited for it holds it alone once the wait is over.
void BackgroundWriter::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto job = jobs_.end();
    changed_.wait(lock, [&] { return quit_ || (job = nextToStart()) != jobs_.end(); });
    if (job == jobs_.end()) return;
    job->started = true;
    std::optional<PreparedWrite> prepared;
    // Asked for after a failure: dropped unwritten.
    const bool dropped = failure_ && failure_->asked < job->number;
    const std::exception_ptr error = dropped ? nullptr : write(lock, job, prepared);
    if (error && (!failure_ || job->number < failure_->asked)) failure_ = Failure{job->owner, error, job->number};
    std::shared_ptr<const Picture> picture = std::move(job->picture);
    std::shared_ptr<const GrayImage> levels = std::move(job->levels);
    if (picture.use_count() > 1) {
      lock.unlock();
      picture.reset();
      lock.lock();
    }
    jobs_.erase(job);
    ++lettingGo_;
    changed_.notify_all();
    lock.unlock();
    picture.reset();
    levels.reset();
    prepared.reset();
    lock.lock();
    --lettingGo_;
    changed_.notify_all();
  }
}

}  // namespace zub::cli
