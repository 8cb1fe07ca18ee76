/*
 * Turns summed squared errors into a mean and a decibel figure per point, and merges records by
 * adding their sums and pixel counts.
 */
#include "quality_record.h"

#include <algorithm>

#include "convergence.h"
#include "transforms/quality_measures.h"

namespace zub {

double QualityRecord::mse(std::size_t point) const {
  if (empty() || point >= squaredErrors.size()) return 0.0;
  return static_cast<double>(squaredErrors[point]) / static_cast<double>(pixels);
}

std::optional<double> QualityRecord::psnrDb(std::size_t point) const {
  if (empty() || point >= squaredErrors.size()) return std::nullopt;
  return psnrFromMse(mse(point));
}

void QualityRecord::add(const QualityRecord& other) {
  pixels = saturatingAdd(pixels, other.pixels);
  // A shorter record grows with zeros first, so an empty one can be the start of a merge.
  squaredErrors.resize(std::max(squaredErrors.size(), other.squaredErrors.size()), 0);
  for (std::size_t p = 0; p < other.squaredErrors.size(); ++p)
    squaredErrors[p] = saturatingAdd(squaredErrors[p], other.squaredErrors[p]);
}

}  // namespace zub
