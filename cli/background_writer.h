#pragma once
// Stage pictures written on a thread of the tool's own while the run goes on,
// one after another in the order they were asked for. A write that fails
// stops the writing there: nothing asked for after it is written, as nothing
// would have been had each write been waited for. The failure waits, as the
// exception the write threw, until the run asks for it.
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/picture.h"

namespace zub::cli {

class BackgroundWriter {
 public:
  // Whose write it is: an operation's (its failure ends that operation on the
  // error path) or the run's own (the tool tells its reason and stops).
  enum class Owner { Operation, Run };
  struct Failure {
    Owner owner;
    std::exception_ptr error;  // what writing the file in the foreground would have thrown
  };

  BackgroundWriter();
  // Waits for every write asked for: the files are whole when the tool exits.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Asks for picture to be written to file; the picture is kept, unchanged,
  // until it is.
  void write(std::shared_ptr<const Picture> picture, std::filesystem::path file, Owner owner);
  // Whether every write asked for has ended.
  bool idle();
  // Waits until no write waiting or running holds picture.
  void waitForPicture(const Picture* picture);
  // Waits until no write waiting or running goes to file.
  void waitForFile(const std::filesystem::path& file);
  // Waits for every write asked for; the first failure, handed out once.
  std::optional<Failure> settle();

 private:
  struct Job {
    std::shared_ptr<const Picture> picture;
    std::filesystem::path file;
    Owner owner;
  };
  void serve();
  template <class Holds>
  void waitUntilNone(Holds holds);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;  // the first one is being written
  bool quit_ = false;
  std::optional<Failure> failure_;
  std::thread thread_;
};

}  // namespace zub::cli
