#pragma once
// Stage pictures written on threads of the tool's own while the run goes on.
// Files are written side by side, each on a thread; the failure that counts is
// that of the first file asked for among those that failed, as it would have
// been had each write been waited for. Nothing asked for after a failure is
// written: each file is written beside its place at once but put in it only
// once every file asked for before it is, so that a failure leaves the folder
// as if the writes had been waited for one by one. A file is a picture's, or a
// gray array's written as the picture of it (gray_bmp_file.h).
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/atomic_write.h"
#include "platform/picture.h"
#include "transforms/gray_image.h"

namespace zub::cli {

class BackgroundWriter {
 public:
  // Whose write it is: an operation's (its failure ends that operation on the
  // error path) or the run's own (the tool tells its reason and stops).
  enum class Owner { Operation, Run };
  struct Failure {
    Owner owner;
    std::exception_ptr error;  // what writing the file in the foreground would have thrown
    std::uint64_t asked;       // how many writes had been asked for before this one
  };

  // Five threads by default: the files a run asks for once its restoration
  // is over are written all at once.
  static constexpr unsigned defaultThreads = 5;
  explicit BackgroundWriter(unsigned threads = defaultThreads);
  // Waits for every write asked for: the files are whole when the tool exits.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Asks for picture to be written to file; the picture is kept, unchanged,
  // until it is.
  void write(std::shared_ptr<const Picture> picture, std::filesystem::path file, Owner owner);
  // The same for the picture of a gray array, which is let go once written.
  void write(std::shared_ptr<const GrayImage> levels, std::filesystem::path file, Owner owner);
  // Whether every write asked for has ended.
  bool idle();
  // How many writes have been asked for so far.
  std::uint64_t asked();
  // Waits until no write waiting or running holds picture.
  void waitForPicture(const Picture* picture);
  // Waits until no write waiting or running goes to file.
  void waitForFile(const std::filesystem::path& file);
  // Waits for every write asked for; the failure that counts, handed out once.
  std::optional<Failure> settle();

 private:
  struct Job {
    std::shared_ptr<const Picture> picture;  // or, for a gray array's file, levels
    std::shared_ptr<const GrayImage> levels;
    std::filesystem::path file;
    Owner owner;
    const Picture* writes;    // picture, until the job ends (it is let go of a moment before)
    std::uint64_t number = 0;  // the order it was asked for in
    bool started = false;
  };
  void serve();
  void ask(Job job);
  std::list<Job>::iterator nextToStart();
  // Writes the job's file with the lock released; what the write threw.
  std::exception_ptr write(std::unique_lock<std::mutex>& lock, std::list<Job>::iterator job,
                           std::optional<PreparedWrite>& prepared);
  template <class Holds>
  void waitUntilNone(Holds holds);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<Job> jobs_;  // waiting or running, in the order asked for
  std::uint64_t asked_ = 0;
  bool quit_ = false;
  // Ended jobs still letting go of what they held, outside the lock.
  unsigned lettingGo_ = 0;
  std::optional<Failure> failure_;
  std::vector<std::thread> threads_;
};

}  // namespace zub::cli
