#pragma once
// Rows of independent work shared out on the team in blocks. Each row's
// result goes to a place of its own, so what comes out does not depend on
// which thread worked on which row, nor on how many there were.
#include <functional>

namespace zub {

class ParallelRows;

// Calls work(first, end, worker) for blocks of consecutive rows that together
// cover 0..rows-1 once, each block at most blockRows rows. worker (0 up to the
// number of threads used) names the thread, for its own scratch memory.
// Without a team the calling thread does it all; with one, its threads and
// the calling thread (worker 0), no more of them than there are blocks. Free
// threads take the next block, lowest first. A run that finds the team held
// (from inside a block, or from another thread) runs on its caller alone.
//
// A block that throws stops the taking of further blocks; once every thread
// has returned, the failure of the lowest failing block is rethrown.
void forEachRowBlock(ParallelRows* team, int rows, int blockRows,
                     const std::function<void(int first, int end, unsigned worker)>& work);

// How many workers forEachRowBlock uses at most for these arguments, on a
// team of `threads` threads.
unsigned rowBlockWorkers(int rows, int blockRows, unsigned threads);

}  // namespace zub
