// The ranking table's sort: the worked examples, the exact exchanges of equal
// rows, and the library form against the sort's steps written out plainly.
#include "restore/ordenacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "case_name.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

// The steps of the partition sort, one for one.
void stepsAsWritten(std::vector<RankRow>& t, int lo, int hi) {
  int i = lo, j = hi;
  const int k = static_cast<int>(std::nearbyint((lo + hi) / 2.0));
  const std::int32_t pivot = t[static_cast<std::size_t>(k)].fitness;
  while (i <= j) {
    while (t[static_cast<std::size_t>(i)].fitness < pivot && i < hi) i = i + 1;
    while (pivot < t[static_cast<std::size_t>(j)].fitness && j > lo) j = j - 1;
    if (i <= j) {
      std::swap(t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>(j)]);
      i = i + 1;
      j = j - 1;
    }
  }
  if (lo < j) stepsAsWritten(t, lo, j);
  if (i < hi) stepsAsWritten(t, i, hi);
}

std::vector<RankRow> tableOf(const std::vector<std::int32_t>& fitness) {
  std::vector<RankRow> table;
  for (std::size_t n = 0; n < fitness.size(); ++n) table.push_back({fitness[n], static_cast<std::int32_t>(n)});
  return table;
}

std::vector<std::int32_t> indicesOf(const std::vector<RankRow>& table) {
  std::vector<std::int32_t> indices;
  for (const RankRow& row : table) indices.push_back(row.index);
  return indices;
}

struct SortCase {
  const char* name;
  std::vector<std::int32_t> fitness;
  std::vector<std::int32_t> indices;  // after the sort
};

class Ordenacion : public ::testing::TestWithParam<SortCase> {};

TEST_P(Ordenacion, ExchangesRowsAsTheSchemeDictates) {
  std::vector<RankRow> table = tableOf(GetParam().fitness);
  ordenacion(table, 0, static_cast<int>(table.size()) - 1);
  EXPECT_EQ(indicesOf(table), GetParam().indices);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const RankRow& x, const RankRow& y) { return x.fitness < y.fitness; }));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Ordenacion,
    ::testing::Values(SortCase{"FourEqual", {7, 7, 7, 7}, {2, 3, 0, 1}},
                      SortCase{"FiveThreeFiveOne", {5, 3, 5, 1}, {3, 1, 2, 0}},
                      SortCase{"ThreeEqual", {4, 4, 4}, {2, 1, 0}},
                      SortCase{"TwoEqualAreExchanged", {4, 4}, {1, 0}},
                      SortCase{"TwoInOrderStay", {1, 2}, {0, 1}},
                      SortCase{"TwoOutOfOrder", {2, 1}, {1, 0}},
                      SortCase{"One", {9}, {0}},
                      SortCase{"ThirtyFlat", std::vector<std::int32_t>(30, 0),
                               {19, 20, 21, 18, 15, 16, 17, 22, 27, 28, 29, 26, 23, 24, 25,
                                4, 5, 6, 3, 0, 1, 2, 7, 12, 13, 14, 11, 8, 9, 10}}),
    CaseName());

TEST(OrdenacionRange, SortsOnlyRowsLoToHi) {
  std::vector<RankRow> table = tableOf({9, 8, 7, 6, 5});
  ordenacion(table, 1, 3);
  EXPECT_EQ(indicesOf(table), (std::vector<std::int32_t>{0, 3, 2, 1, 4}));
  EXPECT_EQ(failureOf([&] { ordenacion(table, 0, 5); }), FailureKind::OutOfRange);
  EXPECT_EQ(failureOf([&] { ordenacion(table, -1, 2); }), FailureKind::OutOfRange);
}

TEST(OrdenacionRange, MatchesTheStepsForEveryTableWithManyTies) {
  std::mt19937 engine(17);
  for (int n = 0; n < 20000; ++n) {
    const int size = 1 + n % 150;
    std::uniform_int_distribution<std::int32_t> value(0, n % 3 == 0 ? 2 : n % 3 == 1 ? 6 : 100000);
    std::vector<std::int32_t> fitness;
    for (int q = 0; q < size; ++q) fitness.push_back(value(engine));
    std::vector<RankRow> fast = tableOf(fitness), plain = tableOf(fitness);
    // Half of them start partly sorted, as a block run's table does.
    if (n % 2 == 0) {
      std::sort(fast.begin(), fast.begin() + size / 2,
                [](const RankRow& x, const RankRow& y) { return x.fitness < y.fitness; });
      plain = fast;
    }
    ordenacion(fast, 0, size - 1);
    stepsAsWritten(plain, 0, size - 1);
    ASSERT_EQ(fast, plain) << "size " << size;
  }
}

// Every tie pattern of up to 6 rows (all tables of values 0..size-1), as a
// whole table and as a range starting at an odd row.
TEST(OrdenacionRange, MatchesTheStepsForEveryPatternOfSmallTables) {
  for (int size = 1; size <= 6; ++size) {
    std::vector<std::int32_t> fitness(static_cast<std::size_t>(size), 0);
    for (;;) {
      std::vector<RankRow> fast = tableOf(fitness), plain = tableOf(fitness);
      ordenacion(fast, 0, size - 1);
      stepsAsWritten(plain, 0, size - 1);
      ASSERT_EQ(fast, plain);
      // The same rows as the range 1..size of a longer table: the pivot row
      // then rounds the other way for even sizes.
      std::vector<std::int32_t> shifted{-5};
      shifted.insert(shifted.end(), fitness.begin(), fitness.end());
      shifted.push_back(-5);
      fast = tableOf(shifted);
      plain = tableOf(shifted);
      ordenacion(fast, 1, size);
      stepsAsWritten(plain, 1, size);
      ASSERT_EQ(fast, plain);
      int q = 0;
      while (q < size && ++fitness[static_cast<std::size_t>(q)] == size) fitness[static_cast<std::size_t>(q++)] = 0;
      if (q == size) break;
    }
  }
}

}  // namespace
}  // namespace zub::test
