#pragma once
// Rows of work spread over a plain pool of threads, reported in order on the
// calling thread.
#include <functional>

namespace zub {

// How many threads work on `rows` rows when `threads` are asked for: 0 or 1
// means the calling thread alone, and no more threads than rows.
unsigned rowWorkers(int rows, unsigned threads);

// Runs work(row, worker) for rows 0..rows-1, worker in 0..workers-1 naming the
// thread (for its own scratch state), and calls rowDone(row) on the calling
// thread for every row in order once it is finished. With workers <= 1 all of
// it runs on the calling thread.
//
// A failure in a row ends the run exactly as it would on one thread: the rows
// before it still finish and are reported, no row after it is, and once every
// thread has been joined the failure of the lowest failing row is rethrown.
void runRowsInOrder(int rows, unsigned workers, const std::function<void(int, unsigned)>& work,
                    const std::function<void(int)>& rowDone);

}  // namespace zub
