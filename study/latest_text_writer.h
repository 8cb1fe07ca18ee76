#pragma once
// One file rewritten whole, atomically (platform/atomic_write.h), on a thread
// of its own, so that whoever hands it the texts goes on meanwhile. Each text
// is the file's whole new contents; only the newest matters, so a text handed
// over while an older one still waits replaces it, and the file always holds
// one whole text that was handed over.
//
// A failed write is kept and told by every later call: after it nothing more
// is written, and the file holds the last text that was written, as it would
// had each write been waited for and the writing ended at the first failure.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "platform/atomic_write.h"

namespace zub::study {

class LatestTextWriter {
 public:
  // How a text is written: writeFileAtomically, or a stand-in for a test.
  using WriteFunction =
      std::function<std::optional<WriteError>(const std::filesystem::path&, std::span<const std::byte>)>;

  explicit LatestTextWriter(std::filesystem::path file, WriteFunction write = {});
  // Waits for the text being written and the one waiting: the file is whole
  // and holds the newest text when this returns (unless a write failed).
  ~LatestTextWriter();
  LatestTextWriter(const LatestTextWriter&) = delete;
  LatestTextWriter& operator=(const LatestTextWriter&) = delete;

  // Hands text over to be written; the failure of an earlier write, if one
  // failed (then text is dropped).
  std::optional<WriteError> write(std::string text);
  // Waits until every text handed over is written; the failure, if one
  // failed.
  std::optional<WriteError> settle();

  const std::filesystem::path& file() const noexcept { return file_; }

 private:
  void serve();

  const std::filesystem::path file_;
  const WriteFunction write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> waiting_;  // the newest text, not yet started
  bool writing_ = false;
  bool quit_ = false;
  std::optional<WriteError> failure_;
  std::thread thread_;  // last: started once the rest is in place
};

}  // namespace zub::study
