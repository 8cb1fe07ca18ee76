#pragma once
// The rows of one of the restoration's arrays (its restored levels, or its
// blocks' best before the final smoothing), handed out while it runs: a row of
// pixels is final once its row of blocks has been reported finished, and one
// reader (a file being written) may follow them, waiting when it catches up.
// The restoration reports on its calling thread; the reader is on a thread of
// its own. Each array has a FinishedRows of its own for each of its readers.
//
// The array lives inside the restoration: the reader reads it only while the
// restoration runs. On a stop or a failure the restoration waits until the
// reader is out of its rows before the array goes, and the reader is told no
// more rows will come; at the end it waits until the reader has read the last
// row. A reader that has not come by then is shut out, and the array is left
// for the caller to write as before.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "transforms/gray_image.h"

namespace zub {

// Thrown to the reader when the rows it waits for will never be final.
class RowsNotFinished : public std::runtime_error {
 public:
  RowsNotFinished() : std::runtime_error("las filas no llegaron a terminarse") {}
};

class FinishedRows {
 public:
  struct Shape {
    int rows = 0;
    int columns = 0;
  };

  // The restoration's side, on its calling thread.
  // Before the first row: the array the rows will be final in.
  void begin(const GrayImage& levels);
  // Rows 0 .. rows - 1 are final.
  void publish(int rows);
  // Every row is final; returns once the reader has read them all, or left,
  // or was shut out for not having come.
  void finish();
  // No more rows will be final; returns once the reader reads none.
  void abandon();

  // The caller's side: whatever happened, no more rows will come (a
  // restoration that never started, a window going away). Idempotent.
  void close();
  // Whether the reader came before the restoration ended, which had begun:
  // its file is then what it would be made from the final array, or failed
  // as that write would have.
  bool followed();

  // The reader's side, called first. Waits until the restoration has begun,
  // and gives the array's size; throws RowsNotFinished when it never will.
  Shape follow();
  // Waits until rows 0 .. end - 1 are final; throws RowsNotFinished when they
  // never will be. Until done() the rows may be read.
  const GrayImage& read(int end);
  void done();
  // The reader is gone (its file written, or failed); it reads nothing more.
  void leave();

 private:
  enum class Reader { NotYet, Following, Left };

  std::mutex mutex_;
  std::condition_variable changed_;
  const GrayImage* levels_ = nullptr;
  Shape shape_{};
  int final_ = 0;
  bool begun_ = false;
  bool over_ = false;  // no more rows will come
  bool shutOut_ = false;
  Reader reader_ = Reader::NotYet;
  bool reading_ = false;
  bool readAll_ = false;
};

// The reader's side for one file: it follows the rows once this is made (the
// restoration has begun), and has left them once this goes, however the file
// ends. Throws RowsNotFinished, as follow() does.
class FollowingRows {
 public:
  explicit FollowingRows(FinishedRows& rows) : rows_(rows) {
    try {
      shape_ = rows.follow();
    } catch (...) {
      rows.leave();
      throw;
    }
  }
  ~FollowingRows() { rows_.leave(); }
  FollowingRows(const FollowingRows&) = delete;
  FollowingRows& operator=(const FollowingRows&) = delete;

  FinishedRows::Shape shape() const noexcept { return shape_; }
  // use(levels) once the array's rows up to end (or its last) are final;
  // rows past them may not be read. Throws RowsNotFinished when they never
  // will be.
  template <class Use>
  void read(int end, Use&& use) {
    const GrayImage& levels = rows_.read(std::min(end, shape_.rows));
    struct Done {
      FinishedRows& rows;
      ~Done() { rows.done(); }
    } done{rows_};
    use(levels);
  }

 private:
  FinishedRows& rows_;
  FinishedRows::Shape shape_{};
};

// The readers a restoration hands its rows out to: of the restored levels,
// and of the blocks' best before the final smoothing (when the run keeps it).
struct RowFollowers {
  std::vector<FinishedRows*> restored;
  std::vector<FinishedRows*> unsmoothed;
};

// The restoration's side for every reader at once: each has begun on its
// array once this is made, and has been abandoned once it goes unless
// finish() came first. Readers of an array the run does not keep are told
// at once that no rows will come.
class RowsHandedOut {
 public:
  RowsHandedOut(const RowFollowers* followers, const GrayImage& restored, const GrayImage* unsmoothed);
  ~RowsHandedOut();
  RowsHandedOut(const RowsHandedOut&) = delete;
  RowsHandedOut& operator=(const RowsHandedOut&) = delete;

  void publish(int rows);
  void finish();

 private:
  std::vector<FinishedRows*> begun_;
  bool finished_ = false;
};

}  // namespace zub
