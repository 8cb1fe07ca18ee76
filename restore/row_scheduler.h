#pragma once
// Rows of work spread over threads, reported in order on the calling thread.
// The threads are kept from one run to the next.
#include <functional>

namespace zub {

// How many threads work on `rows` rows when `threads` are asked for: 0 or 1
// means the calling thread alone, and no more threads than rows.
unsigned rowWorkers(int rows, unsigned threads);

// Runs work(row, worker) for rows 0..rows-1, worker in 0..workers-1 naming the
// worker (for its own scratch state; no two run at once), and calls rowDone(row) on the calling
// thread for every row in order once it is finished. With workers <= 1 all of
// it runs on the calling thread.
//
// A failure in a row ends the run exactly as it would on one thread: the rows
// before it still finish and are reported, no row after it is, and once every
// worker has returned the failure of the lowest failing row is rethrown.
//
// The workers run on threads kept between runs (started on first need), one
// run at a time; a run that starts while another holds them (from another
// thread, or from inside a row) starts threads of its own.
void runRowsInOrder(int rows, unsigned workers, const std::function<void(int, unsigned)>& work,
                    const std::function<void(int)>& rowDone);

// What tests can see of the kept threads: how many there are, and whether
// the calling thread is one of them.
unsigned standingRowThreads();
bool onStandingRowThread();

}  // namespace zub
