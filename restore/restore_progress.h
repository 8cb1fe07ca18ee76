#pragma once
// What the restoration tells its caller while it runs, and the one thing it
// asks. Every call comes on the thread that called inicbloques.
#include <stdexcept>

namespace zub {

class RestoreProgress {
 public:
  virtual ~RestoreProgress() = default;
  // Before the first block: how many rows of blocks the run has.
  virtual void started(int rowsOfBlocks) { (void)rowsOfBlocks; }
  // After every row of blocks, in order, whichever thread restored it.
  virtual void rowFinished(int row) { (void)row; }
  // After the last row, when the whole picture is restored.
  virtual void finished() {}
  // Asked after every finished row: true ends the run there.
  virtual bool stopRequested() { return false; }
  // A caller that must answer its user while a row is restored (a window's
  // input, a signal) says so here. It is then asked stopRequestedDuringRow()
  // every few tens of milliseconds, between two generations of a block it
  // restores itself or while it waits for the other threads' rows: true ends
  // the run at once, the rows in progress given up and not reported.
  virtual bool asksDuringRows() const { return false; }
  virtual bool stopRequestedDuringRow() { return false; }
};

// Thrown by inicbloques when stopRequested() or stopRequestedDuringRow() said
// so; no later row is reported.
class RestorationStopped : public std::runtime_error {
 public:
  explicit RestorationStopped(int rowsFinished)
      : std::runtime_error("restauración detenida"), rowsFinished_(rowsFinished) {}
  int rowsFinished() const noexcept { return rowsFinished_; }

 private:
  int rowsFinished_;
};

}  // namespace zub
