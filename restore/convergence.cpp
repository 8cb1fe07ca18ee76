#include "convergence.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace zub {

double ConvergenceRecord::mean(std::size_t at) const {
  if (blocks == 0 || population <= 0 || at >= total.size()) return 0.0;
  return static_cast<double>(total[at]) / (static_cast<double>(blocks) * population);
}

void ConvergenceRecord::add(const ConvergenceRecord& other) {
  blocks = saturatingAdd(blocks, other.blocks);
  for (std::size_t k = 0; k < seeds.size(); ++k) seeds[k] = saturatingAdd(seeds[k], other.seeds[k]);
  const std::size_t points = std::max(best.size(), other.best.size());
  // The shorter record grows with zeros first, so an empty one simply takes on the other's sums.
  best.resize(points, 0);
  total.resize(points, 0);
  for (std::size_t p = 0; p < other.best.size(); ++p) {
    best[p] = saturatingAdd(best[p], other.best[p]);
    total[p] = saturatingAdd(total[p], other.total[p]);
  }
}

// G = 3 gives 4 points: 8 sums between two paddings of 8, 24 entries in all.
ConvergenceTally::ConvergenceTally(int16 generations, int16 population)
    : sums_(2 * (static_cast<std::size_t>(std::max<int>(generations, 0)) + 1) + 2 * kPadding, 0),
      points_(static_cast<std::size_t>(std::max<int>(generations, 0)) + 1),
      population_(population) {}

void ConvergenceTally::firstSort(std::span<const RankRow> table) {
  ++blocks_;
  // The seeds score well and sort near the top: stop once all three are seen.
  int found = 0;
  for (auto row = table.begin(); row != table.end() && found < 3; ++row)
    if (row->index >= 0 && row->index < 3) {
      // The slot follows the chromosome's index, not its rank, so each seed keeps its own sum
      // wherever it sorted.
      auto& seed = seeds_[static_cast<std::size_t>(row->index)];
      seed = saturatingAdd(seed, row->fitness);
      ++found;
    }
  point(0, table);
}

// One block's population sums to below 2^15 x 2^31: exact in 64 bits, in
// any order.
std::int64_t sumOfFitness(std::span<const RankRow> table) noexcept {
  std::size_t n = 0;
  std::int64_t sum = 0;
#if defined(__SSE2__)
  static_assert(sizeof(RankRow) == 8 && offsetof(RankRow, fitness) == 0, "rows are (fitness, index) pairs");
  // Four rows at a time: their fitness values gathered into one register and
  // widened to 64 bits with their signs, in two sums that do not wait on each
  // other. A single running sum would take a cycle a row.
  __m128i low = _mm_setzero_si128(), high = _mm_setzero_si128();
  const auto* rows = reinterpret_cast<const std::uint8_t*>(table.data());
  for (; n + 4 <= table.size(); n += 4) {
    const __m128 x = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + 8 * n)));
    const __m128 y = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + 8 * n + 16)));
    const __m128i fitness = _mm_castps_si128(_mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i signs = _mm_srai_epi32(fitness, 31);
    low = _mm_add_epi64(low, _mm_unpacklo_epi32(fitness, signs));
    high = _mm_add_epi64(high, _mm_unpackhi_epi32(fitness, signs));
  }
  const __m128i both = _mm_add_epi64(low, high);
  std::int64_t lanes[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), both);
  sum = lanes[0] + lanes[1];
#endif
  for (; n < table.size(); ++n) sum += table[n].fitness;
  return sum;
}

ConvergenceRecord ConvergenceTally::record() const {
  ConvergenceRecord record;
  record.blocks = blocks_;
  record.population = population_;
  record.seeds = seeds_;
  record.best.resize(points_);
  record.total.resize(points_);
  for (std::size_t p = 0; p < points_; ++p) {
    record.best[p] = sums_[kPadding + 2 * p];
    record.total[p] = sums_[kPadding + 2 * p + 1];
  }
  return record;
}

}  // namespace zub
