/*
 * Lets a reader follow a picture while it is still being restored. The writer begins, publishes a
 * growing count of final rows, then finishes or abandons; the reader follows, then brackets each
 * use of the picture with read and done, or leaves. One mutex guards the shared state, and each
 * change wakes the waiters on one condition variable. The picture is only borrowed, so the
 * writer's closing calls wait until the reader has let go.
 */
#include "finished_rows.h"

namespace zub {

void FinishedRows::begin(const GrayImage& levels) {
  {
    std::lock_guard lock(mutex_);
    if (over_) return;
    levels_ = &levels;
    shape_ = {levels.rows(), levels.columns()};
    begun_ = true;
  }
  changed_.notify_all();
}

void FinishedRows::publish(int rows) {
  {
    std::lock_guard lock(mutex_);
    // The count never goes down, so a late call with a smaller number takes back no row.
    if (rows > final_) final_ = rows;
  }
  changed_.notify_all();
}

void FinishedRows::finish() {
  std::unique_lock lock(mutex_);
  final_ = shape_.rows;
  // A reader that has not asked by now is refused in follow, so finish need not wait for it.
  if (reader_ == Reader::NotYet) shutOut_ = true;
  over_ = true;
  changed_.notify_all();
  // Blocks until the reader has read through the last row or left, and holds no reference.
  changed_.wait(lock, [&] { return !reading_ && (readAll_ || reader_ == Reader::Left || shutOut_); });
  levels_ = nullptr;
}

void FinishedRows::abandon() {
  std::unique_lock lock(mutex_);
  over_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !reading_; });
  levels_ = nullptr;
}

void FinishedRows::close() {
  {
    std::lock_guard lock(mutex_);
    over_ = true;
  }
  changed_.notify_all();
}

bool FinishedRows::followed() {
  std::lock_guard lock(mutex_);
  return begun_ && !shutOut_ && reader_ != Reader::NotYet;
}

// A reader counts from the moment it asks: one waiting here when the
// restoration ends still reads every row before the array goes.
FinishedRows::Shape FinishedRows::follow() {
  std::unique_lock lock(mutex_);
  if (shutOut_) throw RowsNotFinished();
  reader_ = Reader::Following;
  changed_.wait(lock, [&] { return levels_ != nullptr || over_; });
  if (!levels_) throw RowsNotFinished();
  return shape_;
}

const GrayImage& FinishedRows::read(int end) {
  std::unique_lock lock(mutex_);
  // Wakes when the rows are final, the picture is gone, or the run ended short. With 40 rows
  // final, a call for 60 sleeps until one of these holds.
  changed_.wait(lock, [&] { return final_ >= end || !levels_ || (over_ && final_ < shape_.rows); });
  if (!levels_ || final_ < end) throw RowsNotFinished();
  // Keeps the picture alive after the lock is released, until done or leave clears it.
  reading_ = true;
  if (end >= shape_.rows) readAll_ = true;
  return *levels_;
}

void FinishedRows::done() {
  {
    std::lock_guard lock(mutex_);
    reading_ = false;
  }
  changed_.notify_all();
}

void FinishedRows::leave() {
  {
    std::lock_guard lock(mutex_);
    reading_ = false;
    if (reader_ == Reader::Following) reader_ = Reader::Left;
  }
  changed_.notify_all();
}

RowsHandedOut::RowsHandedOut(const RowFollowers* followers, const GrayImage& restored,
                             const GrayImage* unsmoothed) {
  if (!followers) return;
  for (FinishedRows* rows : followers->restored) {
    begun_.push_back(rows);
    rows->begin(restored);
  }
  for (FinishedRows* rows : followers->unsmoothed) {
    if (!unsmoothed) {
      // No such picture will come, so a reader waiting in follow wakes and gets RowsNotFinished.
      rows->close();
      continue;
    }
    begun_.push_back(rows);
    rows->begin(*unsmoothed);
  }
}

RowsHandedOut::~RowsHandedOut() {
  // Leaving scope without finish, as when an exception passes, withdraws the pictures from their
  // readers.
  if (finished_) return;
  for (FinishedRows* rows : begun_) rows->abandon();
}

void RowsHandedOut::publish(int rows) {
  for (FinishedRows* finished : begun_) finished->publish(rows);
}

void RowsHandedOut::finish() {
  for (FinishedRows* rows : begun_) rows->finish();
  finished_ = true;
}

}  // namespace zub
