#include "ordenacion.h"

#include <array>
#include <cstdint>
#include <utility>

#include "transforms/failure.h"

namespace zub {
namespace {

// (lo + hi) / 2 rounded half to even, for lo + hi >= 0: 0..3 gives 2, 1..2 gives 2.
int pivotRow(int lo, int hi) {
  const int sum = lo + hi;
  return (sum + ((sum >> 1) & 1)) >> 1;
}

// The partition sort's steps, one for one.
void sortStepByStep(RankRow* table, int lo, int hi);

// Where rows of 2 to 4 end up depends only on which of their fitness values
// are lower than which, and on whether the range starts at an even row (the
// pivot row rounds half to even), so the steps are run once for every such
// pattern and their outcome kept. Most of the sort's calls are this small, and
// their comparisons are the ones a processor mispredicts most.
constexpr int kSmallest = 2, kLargest = 4;

// The pattern: for each row the number of rows with a lower fitness (0..size-1),
// as the digits of a number in base `size`, row 0 lowest.
template <int Size>
int patternOf(const RankRow* rows) {
  int key = 0;
  for (int r = Size - 1; r >= 0; --r) {
    int below = 0;
    for (int q = 0; q < Size; ++q) below += rows[q].fitness < rows[r].fitness ? 1 : 0;
    key = key * Size + below;
  }
  return key;
}

constexpr int power(int base, int exponent) { return exponent == 0 ? 1 : base * power(base, exponent - 1); }

template <int Size>
struct Outcomes {
  // For a range starting at an even (odd) row and each pattern, which of its
  // rows lands in each place.
  using Places = std::array<std::uint8_t, Size>;
  std::array<std::array<Places, power(Size, Size)>, 2> source{};

  Outcomes() {
    // Every table of fitness values 0..Size-1 covers every pattern.
    std::array<int, Size> values{};
    for (;;) {
      for (int parity = 0; parity < 2; ++parity) {
        std::array<RankRow, Size + 1> rows{};
        RankRow* range = rows.data() + parity;
        for (int r = 0; r < Size; ++r) range[r] = RankRow{values[static_cast<std::size_t>(r)], r};
        const int key = patternOf<Size>(range);
        sortStepByStep(rows.data(), parity, parity + Size - 1);
        for (int r = 0; r < Size; ++r)
          source[static_cast<std::size_t>(parity)][static_cast<std::size_t>(key)][static_cast<std::size_t>(r)] =
              static_cast<std::uint8_t>(range[r].index);
      }
      int digit = 0;
      while (digit < Size && ++values[static_cast<std::size_t>(digit)] == Size) values[static_cast<std::size_t>(digit++)] = 0;
      if (digit == Size) break;
    }
  }
};

template <int Size>
void sortSmall(RankRow* table, int lo) {
  static const Outcomes<Size> outcomes;
  RankRow* rows = table + lo;
  const auto& source = outcomes.source[static_cast<std::size_t>(lo & 1)][static_cast<std::size_t>(patternOf<Size>(rows))];
  std::array<RankRow, Size> before;
  for (int r = 0; r < Size; ++r) before[static_cast<std::size_t>(r)] = rows[r];
  for (int r = 0; r < Size; ++r) rows[r] = before[source[static_cast<std::size_t>(r)]];
}

struct Split {
  int i;
  int j;
};

// One partition step around the middle row's fitness; rows lo..j and i..hi
// are left to sort.
[[gnu::always_inline]] inline Split partition(RankRow* table, int lo, int hi) {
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
  return {i, j};
}

void sortStepByStep(RankRow* table, int lo, int hi) {
  const auto [i, j] = partition(table, lo, hi);
  if (lo < j) sortStepByStep(table, lo, j);
  if (i < hi) sortStepByStep(table, i, hi);
}

// The steps again, with the small ranges taken from their kept outcomes.
void sortRows(RankRow* table, int lo, int hi) {
  switch (hi - lo + 1) {
    case 2: return sortSmall<2>(table, lo);
    case 3: return sortSmall<3>(table, lo);
    case 4: return sortSmall<4>(table, lo);
    default: break;
  }
  static_assert(kSmallest == 2 && kLargest == 4);
  const auto [i, j] = partition(table, lo, hi);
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
