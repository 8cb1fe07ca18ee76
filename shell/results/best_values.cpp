/*
 * Finds the best present value in one pass and marks by exact equality in a second, since ties are
 * known only after the whole column is read.
 */
#include "best_values.h"

namespace zub::shell {

std::vector<bool> bestEntries(std::span<const std::optional<double>> column, Better better) {
  std::optional<double> best;
  for (const auto& value : column)
    if (value && (!best || (better == Better::Lower ? *value < *best : *value > *best))) best = value;
  std::vector<bool> marked(column.size(), false);
  for (std::size_t k = 0; k < column.size(); ++k) marked[k] = best && column[k] && *column[k] == *best;
  return marked;
}

}  // namespace zub::shell
