#pragma once
// Stage pictures written on threads of the tool's own while the run goes on.
// Files are written side by side, each on a thread; the failure that counts is
// that of the first file asked for among those that failed, as it would have
// been had each write been waited for. Nothing asked for after a failure is
// written: each file is written beside its place at once but put in it only
// once every file asked for before it is, so that a failure leaves the folder
// as if the writes had been waited for one by one. A file is a picture's, a
// gray array's written as the picture of it (gray_bmp_file.h), or the
// magnitude map of a restoration written from the restoration and the
// original in gray (difference_bmp_file.h).
//
// A file may also be written ahead of its turn (writeAhead): beside its place
// at once, while what it is asked after is still running, and given its turn
// later, as if asked for then. Until then nothing of it shows, not even its
// failure; one never given its turn leaves nothing.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/atomic_write.h"
#include "platform/picture.h"
#include "transforms/gray_image.h"

namespace zub {
class ParallelRows;
}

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

  // A file written ahead of its turn. Its gray array is read, not held: it
  // must stay unchanged until takeTurn() or the handle's end returns. The
  // handle must not outlive its writer.
  class Ahead {
   public:
    Ahead() = default;
    Ahead(Ahead&& other) noexcept;
    Ahead& operator=(Ahead&& other) noexcept;
    // Dropped unless given its turn: its file is never seen. Waits until the
    // array is no longer read.
    ~Ahead();

    // Its turn among the writes, as if it were asked for now. Waits until the
    // file is written beside its place (or has failed to be), so that the
    // array is no longer read once this returns. At most once.
    void takeTurn();
    // Never to be given its turn; waits until the array is no longer read.
    void drop();

   private:
    friend class BackgroundWriter;
    Ahead(BackgroundWriter* writer, std::uint64_t id) : writer_(writer), id_(id) {}
    BackgroundWriter* writer_ = nullptr;  // none once given its turn or dropped
    std::uint64_t id_ = 0;
  };

  // Six threads by default: the gray original and the two zooms written
  // while the restoration runs, and the three files that follow its rows, are
  // written all at once.
  static constexpr unsigned defaultThreads = 6;
  explicit BackgroundWriter(unsigned threads = defaultThreads);
  // Waits for every write asked for: the files are whole when the tool exits.
  // A file written ahead and never given its turn is dropped.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Asks for picture to be written to file; the picture is kept, unchanged,
  // until it is.
  void write(std::shared_ptr<const Picture> picture, std::filesystem::path file, Owner owner);
  // The same for the picture of a gray array, which is let go once written.
  void write(std::shared_ptr<const GrayImage> levels, std::filesystem::path file, Owner owner);
  // The same for the magnitude map of restored against original; both are
  // kept, unchanged, until it is written. A team, when given, paints its rows.
  void writeDifference(std::shared_ptr<const Picture> original, std::shared_ptr<const Picture> restored,
                       std::filesystem::path file, Owner owner, ParallelRows* team = nullptr);
  // The picture of a gray array, written ahead of its turn (see Ahead).
  [[nodiscard]] Ahead writeAhead(const GrayImage& levels, std::filesystem::path file, Owner owner);
  // A file made by prepare (which writes it beside its place, as
  // preparePictureFile() does), written ahead of its turn. Whatever prepare
  // reads must stay unchanged until the handle's takeTurn() or end returns.
  using Prepare = std::function<PreparedWrite(const std::filesystem::path& file)>;
  [[nodiscard]] Ahead writeAhead(Prepare prepare, std::filesystem::path file, Owner owner);
  // What the caller holds no more, let go of by a writer thread once one is
  // free, as what ended writes held: freeing a large array then holds up
  // neither the caller nor a write. settle() waits for it to be gone.
  void letGoBehind(std::shared_ptr<const void> held);
  // Whether every write asked for has ended. Files written ahead count once
  // given their turn.
  bool idle();
  // How many writes have been asked for so far.
  std::uint64_t asked();
  // Waits until no write waiting or running holds picture.
  void waitForPicture(const Picture* picture);
  // Waits until no write waiting or running goes to file. A file written
  // ahead is waited for only once given its turn: until then its place holds
  // what it held.
  void waitForFile(const std::filesystem::path& file);
  // Waits for every write asked for, and for every file written ahead and
  // dropped to be gone; the failure that counts, handed out once.
  std::optional<Failure> settle();

 private:
  struct Job {
    // What the file is made from: a picture (or the original a map is made
    // against), the restoration a map is of, a gray array held, or a gray
    // array read in place by a file written ahead.
    std::shared_ptr<const Picture> picture{};
    std::shared_ptr<const Picture> restored{};
    std::shared_ptr<const GrayImage> levels{};
    const GrayImage* aheadLevels = nullptr;
    Prepare aheadPrepare{};
    ParallelRows* team = nullptr;  // what paints a map's rows
    std::filesystem::path file{};
    Owner owner = Owner::Operation;
    std::array<const Picture*, 2> writes{};  // picture and restored, until the job ends
    std::uint64_t number = 0;  // the order it was asked for in
    std::uint64_t aheadId = 0;  // for a file written ahead, what its handle names it by
    bool started = false;  // taken by a thread
    // Written ahead: whether it has its turn yet, or never will.
    bool placed = true;
    bool dropped = false;
    // Written beside its place, or failed to be (error).
    bool made = false;
    std::optional<PreparedWrite> prepared{};
    std::exception_ptr error{};
  };
  using JobPlace = std::list<Job>::iterator;

  void serve();
  void ask(Job job);
  JobPlace nextToStart();
  void make(std::unique_lock<std::mutex>& lock, Job& job);
  std::exception_ptr commitInTurn(std::unique_lock<std::mutex>& lock, JobPlace job);
  void end(std::unique_lock<std::mutex>& lock, JobPlace job, std::exception_ptr error);
  void letGoOfOne(std::unique_lock<std::mutex>& lock);
  template <class Holds>
  void waitUntilNone(Holds holds);
  JobPlace unplaced(std::uint64_t aheadId);
  void giveTurn(std::uint64_t aheadId);
  void drop(std::uint64_t aheadId);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<Job> jobs_;   // waiting or running, in the order asked for
  std::list<Job> ahead_;  // written ahead, not yet given their turn
  std::uint64_t asked_ = 0;
  std::uint64_t aheadIds_ = 0;
  bool quit_ = false;
  // What ended jobs held, to be let go of by whichever thread is free, and
  // how many of those are still being let go of, outside the lock.
  std::vector<std::shared_ptr<const void>> toLetGo_;
  unsigned lettingGo_ = 0;
  std::optional<Failure> failure_;
  std::vector<std::thread> threads_;
};

}  // namespace zub::cli
