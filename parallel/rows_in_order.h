#pragma once
// Rows of work shared out on the team, reported in order on the calling
// thread.
#include <chrono>
#include <functional>

namespace zub {

class ParallelRows;

// How many workers runRowsInOrder uses for `rows` rows when `threads` are
// asked for: 0 or 1 means the calling thread alone, and no more threads than
// rows.
unsigned rowWorkers(int rows, unsigned threads);

// Runs work(row, worker) for rows 0..rows-1, worker in 0..workers-1 naming the
// worker (for its own scratch state; no two run at once), and calls rowDone(row) on the calling
// thread for every row in order once it is finished. Without a team, or with
// workers <= 1, all of it runs on the calling thread.
//
// A failure in a row ends the run exactly as it would on one thread: the rows
// before it still finish and are reported, no row after it is, and once every
// worker has returned the failure of the lowest failing row is rethrown. A
// rowDone that throws ends the run the same way after its row: no row after
// it is reported, and its exception comes through once every worker has
// returned.
//
// The workers are the team's threads and the calling thread, which works on
// rows between its reports (at most team->threads() workers in all). A run
// that starts while another holds the team (from another thread, or from
// inside a row) starts threads of its own for its workers, and the calling
// thread only reports.
void runRowsInOrder(ParallelRows* team, int rows, unsigned workers,
                    const std::function<void(int row, unsigned worker)>& work,
                    const std::function<void(int row)>& rowDone);

// For a calling thread that must keep answering while it waits for the rows
// of others: waiting() is called on it at least every `interval` while it
// waits for a row. A waiting() that throws ends the run as a throwing rowDone
// does.
struct CallerWait {
  std::chrono::milliseconds interval{0};
  std::function<void()> waiting;  // empty: the calling thread just waits
};

void runRowsInOrder(ParallelRows* team, int rows, unsigned workers,
                    const std::function<void(int row, unsigned worker)>& work,
                    const std::function<void(int row)>& rowDone, const CallerWait& wait);

}  // namespace zub
