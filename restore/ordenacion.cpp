#include "ordenacion.h"

#include <utility>

#include "transforms/failure.h"

namespace zub {
namespace {

// (lo + hi) / 2 rounded half to even, for lo + hi >= 0: 0..3 gives 2, 1..2 gives 2.
int pivotRow(int lo, int hi) {
  const int sum = lo + hi;
  return (sum + ((sum >> 1) & 1)) >> 1;
}

void sortRows(RankRow* table, int lo, int hi) {
  int i = lo;
  int j = hi;
  const std::int32_t pivot = table[pivotRow(lo, hi)].fitness;
  while (i <= j) {
    while (table[i].fitness < pivot && i < hi) ++i;
    while (pivot < table[j].fitness && j > lo) --j;
    if (i <= j) {
      std::swap(table[i], table[j]);
      ++i;
      --j;
    }
  }
  if (lo < j) sortRows(table, lo, j);
  if (i < hi) sortRows(table, i, hi);
}

}  // namespace

void ordenacion(std::span<RankRow> table, int lo, int hi) {
  if (lo > hi) return;
  if (lo < 0 || static_cast<std::size_t>(hi) >= table.size())
    failOutOfRange("ordenación fuera de la tabla");
  sortRows(table.data(), lo, hi);
}

}  // namespace zub
