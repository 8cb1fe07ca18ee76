#pragma once
// How close the populations' best came to the original picture at every
// point where the convergence is recorded: after the first sort of the
// ranking table and after each generation's. At each point the row-0
// chromosome of every block, decoded, is compared with the original's pixels
// under that block; the squared differences are summed as integers over every
// block of the grid, so the record is the same for any number of threads and
// any order of the blocks. Nothing here changes what a block run does.
#include <cstdint>
#include <optional>
#include <vector>

namespace zub {

struct QualityRecord {
  std::int64_t pixels = 0;                  // 16 per block measured
  std::vector<std::int64_t> squaredErrors;  // G + 1 points, summed over the blocks

  bool empty() const noexcept { return pixels == 0 || squaredErrors.empty(); }
  // squaredErrors[point] / pixels; 0 for an empty record or a point past the end.
  double mse(std::size_t point) const;
  // 10 log10(255^2 / mse); none where the mse is 0 or nothing was measured.
  std::optional<double> psnrDb(std::size_t point) const;

  // Adds another record of the same run's shape (sums saturate, as the
  // convergence's do).
  void add(const QualityRecord& other);

  friend bool operator==(const QualityRecord&, const QualityRecord&) = default;
};

}  // namespace zub
