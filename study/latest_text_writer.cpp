/*
 * Hands the newest text from its callers to one writing thread through a single slot guarded by a
 * mutex. One condition variable serves both directions: it wakes the thread when there is work and
 * settle() when the work is done. The first failure is kept and closes the slot for good.
 */
#include "latest_text_writer.h"

#include <cerrno>
#include <new>
#include <utility>

namespace zub::study {

LatestTextWriter::LatestTextWriter(std::filesystem::path file, WriteFunction write)
    : file_(std::move(file)),
      write_(write ? std::move(write)
                   : WriteFunction([](const std::filesystem::path& to, std::span<const std::byte> bytes) {
                       return writeFileAtomically(to, bytes);
                     })),
      thread_([this] { serve(); }) {}

LatestTextWriter::~LatestTextWriter() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::optional<WriteError> LatestTextWriter::write(std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (failure_) return failure_;
    waiting_ = std::move(text);
  }
  changed_.notify_all();
  return std::nullopt;
}

std::optional<WriteError> LatestTextWriter::settle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !waiting_ && !writing_; });
  return failure_;
}

// The thread quits only once nothing waits: the destructor's wait for the
// newest text.
void LatestTextWriter::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return waiting_ || quit_; });
    if (!waiting_) return;
    const std::string text = std::move(*waiting_);
    // A moved-from optional still holds a value, so without this reset the loop would go on to
    // write an emptied text.
    waiting_.reset();
    writing_ = true;
    // Unlocked during the write, so write() can replace the waiting text meanwhile; writing_ keeps
    // settle() from returning early.
    lock.unlock();
    std::optional<WriteError> failure;
    try {
      failure = write_(file_, std::as_bytes(std::span(text.data(), text.size())));
    } catch (const std::bad_alloc&) {
      failure = WriteError{WriteFailure::DataNotSaved, ENOMEM};
    }
    lock.lock();
    writing_ = false;
    if (failure) {
      failure_ = failure;
      waiting_.reset();  // nothing after a failure is written
    }
    changed_.notify_all();
  }
}

}  // namespace zub::study
