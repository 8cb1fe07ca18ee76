#pragma once
// Rows of independent work spread over a few threads. Each row's result goes
// to a place of its own, so what comes out does not depend on which thread
// worked on which row, nor on how many there were.
#include <functional>

namespace zub {

// Calls work(first, end, worker) for blocks of consecutive rows that together
// cover 0..rows-1 once, each block at most blockRows rows. worker (0 up to the
// number of threads used) names the thread, for its own scratch memory.
// threads 0 or 1 means the calling thread alone; no more threads are used
// than there are blocks. Free threads take the next block, lowest first.
//
// A block that throws stops the taking of further blocks; once every thread
// has been joined, the failure of the lowest failing block is rethrown.
void forEachRowBlock(int rows, int blockRows, unsigned threads,
                     const std::function<void(int first, int end, unsigned worker)>& work);

// How many workers forEachRowBlock uses for these arguments.
unsigned rowBlockWorkers(int rows, int blockRows, unsigned threads);

}  // namespace zub
