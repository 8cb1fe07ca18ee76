#include "background_writer.h"

#include <algorithm>
#include <utility>

#include "difference_bmp_file.h"
#include "gray_bmp_file.h"
#include "pipeline/frame_store.h"

namespace zub::cli {

BackgroundWriter::Ahead::Ahead(Ahead&& other) noexcept
    : writer_(std::exchange(other.writer_, nullptr)), id_(other.id_) {}

BackgroundWriter::Ahead& BackgroundWriter::Ahead::operator=(Ahead&& other) noexcept {
  if (this != &other) {
    drop();
    writer_ = std::exchange(other.writer_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

BackgroundWriter::Ahead::~Ahead() { drop(); }

void BackgroundWriter::Ahead::takeTurn() {
  if (BackgroundWriter* writer = std::exchange(writer_, nullptr)) writer->giveTurn(id_);
}

void BackgroundWriter::Ahead::drop() {
  if (BackgroundWriter* writer = std::exchange(writer_, nullptr)) writer->drop(id_);
}

BackgroundWriter::BackgroundWriter(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { serve(); });
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::unique_lock lock(mutex_);
    for (auto job = ahead_.begin(); job != ahead_.end();) {
      if (!job->started && !job->made) {
        job = ahead_.erase(job);
      } else {
        job->dropped = true;
        ++job;
      }
    }
    changed_.notify_all();
    changed_.wait(lock, [this] { return jobs_.empty() && ahead_.empty(); });
    quit_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BackgroundWriter::write(std::shared_ptr<const Picture> picture, std::filesystem::path file, Owner owner) {
  Job job{.picture = std::move(picture), .file = std::move(file), .owner = owner};
  job.writes = {job.picture.get(), nullptr};
  ask(std::move(job));
}

void BackgroundWriter::write(std::shared_ptr<const GrayImage> levels, std::filesystem::path file, Owner owner) {
  ask({.levels = std::move(levels), .file = std::move(file), .owner = owner});
}

void BackgroundWriter::writeDifference(std::shared_ptr<const Picture> original,
                                       std::shared_ptr<const Picture> restored, std::filesystem::path file,
                                       Owner owner, ParallelRows* team) {
  Job job{.picture = std::move(original), .restored = std::move(restored), .team = team, .file = std::move(file),
          .owner = owner};
  job.writes = {job.picture.get(), job.restored.get()};
  ask(std::move(job));
}

BackgroundWriter::Ahead BackgroundWriter::writeAhead(const GrayImage& levels, std::filesystem::path file,
                                                     Owner owner) {
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = ++aheadIds_;
    ahead_.push_back({.aheadLevels = &levels, .file = std::move(file), .owner = owner, .aheadId = id, .placed = false});
  }
  changed_.notify_all();
  return Ahead(this, id);
}

BackgroundWriter::Ahead BackgroundWriter::writeAhead(Prepare prepare, std::filesystem::path file, Owner owner) {
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = ++aheadIds_;
    ahead_.push_back(
        {.aheadPrepare = std::move(prepare), .file = std::move(file), .owner = owner, .aheadId = id, .placed = false});
  }
  changed_.notify_all();
  return Ahead(this, id);
}

void BackgroundWriter::ask(Job job) {
  {
    std::lock_guard lock(mutex_);
    job.number = asked_++;
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void BackgroundWriter::letGoBehind(std::shared_ptr<const void> held) {
  if (!held) return;
  {
    std::lock_guard lock(mutex_);
    toLetGo_.push_back(std::move(held));
    ++lettingGo_;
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
  if (!picture) return;
  waitUntilNone([picture](const Job& job) { return job.writes[0] == picture || job.writes[1] == picture; });
}

void BackgroundWriter::waitForFile(const std::filesystem::path& file) {
  waitUntilNone([&file](const Job& job) { return job.file == file; });
}

// Settled once every write has ended and let go of what it held: what the
// caller handed over is gone by then, and so is every file dropped beside its
// place.
std::optional<BackgroundWriter::Failure> BackgroundWriter::settle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] {
    return jobs_.empty() && lettingGo_ == 0 &&
           std::none_of(ahead_.begin(), ahead_.end(), [](const Job& job) { return job.dropped; });
  });
  return std::exchange(failure_, std::nullopt);
}

BackgroundWriter::JobPlace BackgroundWriter::unplaced(std::uint64_t aheadId) {
  return std::find_if(ahead_.begin(), ahead_.end(), [aheadId](const Job& job) { return job.aheadId == aheadId; });
}

// Numbered as if asked for now. The job may end and go as soon as the lock is
// let go of, so the wait looks it up by its name rather than holding on to it.
void BackgroundWriter::giveTurn(std::uint64_t aheadId) {
  std::unique_lock lock(mutex_);
  const JobPlace job = unplaced(aheadId);
  if (job == ahead_.end()) return;
  job->number = asked_++;
  job->placed = true;
  jobs_.splice(jobs_.end(), ahead_, job);
  changed_.notify_all();
  changed_.wait(lock, [&] {
    return std::none_of(jobs_.begin(), jobs_.end(),
                        [aheadId](const Job& waiting) { return waiting.aheadId == aheadId && !waiting.made; });
  });
}

// Not yet taken by a thread, it has read nothing and goes at once; being
// made, it is waited for and then ended on its thread, its file dropped.
void BackgroundWriter::drop(std::uint64_t aheadId) {
  std::unique_lock lock(mutex_);
  const JobPlace job = unplaced(aheadId);
  if (job == ahead_.end()) return;
  if (!job->started && !job->made) {
    ahead_.erase(job);
    changed_.notify_all();
    return;
  }
  job->dropped = true;
  changed_.notify_all();
  changed_.wait(lock, [&] {
    const JobPlace dropped = unplaced(aheadId);
    return dropped == ahead_.end() || dropped->made;
  });
}

// The first write not started, in the order asked for; else a file written
// ahead still to be made, or one dropped to be ended. Whatever it follows, a
// write is only made beside its place until every file asked for before it is
// in its own: should one of those fail, the run ends there, and this one is
// dropped unseen.
BackgroundWriter::JobPlace BackgroundWriter::nextToStart() {
  const auto inOrder = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& job) { return !job.started; });
  if (inOrder != jobs_.end()) return inOrder;
  const auto ahead = std::find_if(ahead_.begin(), ahead_.end(),
                                  [](const Job& job) { return !job.started && (job.dropped || !job.made); });
  return ahead != ahead_.end() ? ahead : jobs_.end();
}

// Written beside its place with the lock released: only this thread touches
// what the job is made from and its prepared file until it is made.
void BackgroundWriter::make(std::unique_lock<std::mutex>& lock, Job& job) {
  lock.unlock();
  std::optional<PreparedWrite> prepared;
  std::exception_ptr error;
  try {
    if (job.levels)
      prepared.emplace(prepareGrayBmpFile(*job.levels, job.file));
    else if (job.aheadLevels)
      prepared.emplace(prepareGrayBmpFile(*job.aheadLevels, job.file));
    else if (job.aheadPrepare)
      prepared.emplace(job.aheadPrepare(job.file));
    else if (job.restored)
      prepared.emplace(prepareDifferenceBmpFile(*job.picture, *job.restored, job.file, job.team));
    else
      prepared.emplace(preparePictureFile(*job.picture, job.file));
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  job.prepared = std::move(prepared);
  job.error = error;
  job.made = true;
  changed_.notify_all();
}

// Put in its place only once every file asked for before it has been: should
// one of them fail, it is dropped unseen, and whatever the folder held under
// its name stays. What it threw.
std::exception_ptr BackgroundWriter::commitInTurn(std::unique_lock<std::mutex>& lock, JobPlace job) {
  changed_.wait(lock, [&] { return jobs_.begin() == job; });
  if (failure_ && failure_->asked < job->number) return nullptr;  // dropped
  if (job->error || !job->prepared) return job->error;
  lock.unlock();
  std::exception_ptr error;
  try {
    commitPictureFile(*job->prepared, job->file);
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  return error;
}

// What a job held is let go of without the lock and once the job has ended,
// so that freeing a large array or dropping the pages of a replaced file (or
// the bytes of a file never put in place) holds up no other write; each is
// let go of by whichever thread is free first, so that the large ones of one
// job (the map's two pictures and the file it replaced) go side by side. A
// picture someone else still holds is let go of before, so that whoever
// waited for it holds it alone once the wait is over.
void BackgroundWriter::end(std::unique_lock<std::mutex>& lock, JobPlace job, std::exception_ptr error) {
  if (error && (!failure_ || job->number < failure_->asked)) failure_ = Failure{job->owner, error, job->number};
  std::shared_ptr<const Picture> pictures[] = {std::move(job->picture), std::move(job->restored)};
  if (std::any_of(std::begin(pictures), std::end(pictures), [](const auto& p) { return p.use_count() > 1; })) {
    lock.unlock();
    for (auto& picture : pictures)
      if (picture.use_count() > 1) picture.reset();
    lock.lock();
  }
  const auto letGoLater = [this](std::shared_ptr<const void> held) {
    if (!held) return;
    toLetGo_.push_back(std::move(held));
    ++lettingGo_;
  };
  for (auto& picture : pictures) letGoLater(std::move(picture));
  letGoLater(std::move(job->levels));
  if (job->prepared) letGoLater(std::make_shared<const PreparedWrite>(std::move(*job->prepared)));
  (job->placed ? jobs_ : ahead_).erase(job);
  changed_.notify_all();
}

void BackgroundWriter::letGoOfOne(std::unique_lock<std::mutex>& lock) {
  std::shared_ptr<const void> held = std::move(toLetGo_.back());
  toLetGo_.pop_back();
  lock.unlock();
  held.reset();
  lock.lock();
  --lettingGo_;
  changed_.notify_all();
}

// A file written ahead waits for its turn holding no thread: once made it is
// taken again, in its order, when it has its turn. A write to start comes
// before what ended ones held.
void BackgroundWriter::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto job = jobs_.end();
    changed_.wait(lock, [&] { return quit_ || (job = nextToStart()) != jobs_.end() || !toLetGo_.empty(); });
    if (job == jobs_.end()) {
      if (toLetGo_.empty()) return;
      letGoOfOne(lock);
      continue;
    }
    job->started = true;
    // Dropped, or asked for after a failure: ended unwritten.
    if (job->dropped || (job->placed && failure_ && failure_->asked < job->number)) {
      end(lock, job, nullptr);
      continue;
    }
    if (!job->made) {
      make(lock, *job);
      if (job->aheadId != 0 && !job->dropped) {
        job->started = false;
        changed_.notify_all();
        continue;
      }
      if (job->dropped) {
        end(lock, job, nullptr);
        continue;
      }
    }
    end(lock, job, commitInTurn(lock, job));
  }
}

}  // namespace zub::cli
