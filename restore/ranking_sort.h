#pragma once
// The ranking table of a block run sorted as ordenacion sorts it, as far as
// the run can tell, without its exchanges: a sorting network on 32 keys of
// fitness and chromosome index. Rows of equal fitness may then come out in
// another order than ordenacion's, which the run cannot tell when those rows
// hold identical chromosomes or lie where it overwrites them before reading
// them. Where neither holds, ordenacion's own steps sort the ranges that hold
// such rows.
#include <span>

#include "restore/ordenacion.h"
#include "restore/packed_chromosome.h"
#include "cpu/cpu_features.h"

namespace zub {

// Table rows first..last, which the run overwrites before it next reads
// them; none when first > last.
struct UnreadRows {
  int first;
  int last;
};

// Sorts all of `table`; each index names a chromosome of `members`. The
// portable path, tables of more than 32 rows and fitness values beyond 26 bits
// go through ordenacion.
void sortRanking(std::span<RankRow> table, const PackedChromosome* members, UnreadRows unread,
                 VectorPath path);

// For a table of which only the first row is read: that row as the sort
// would leave it, the others in any order.
void bestRowFirst(std::span<RankRow> table, const PackedChromosome* members, VectorPath path);

}  // namespace zub
