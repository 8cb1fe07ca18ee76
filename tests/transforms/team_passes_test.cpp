// The zooms and the gray conversion on a team of threads: the same levels as
// on the calling thread alone, for sizes that the team cuts into many ranges,
// into a few, or not at all; and the conversion's failures are the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "gray_fixtures.h"
#include "parallel/parallel_rows.h"
#include "transforms/gray_conversion.h"
#include "transforms/zoom.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct TeamCase {
  const char* name;
  int rows;
  int columns;
};

class OnATeam : public ::testing::TestWithParam<TeamCase> {
 protected:
  ParallelRows team{5};
};

TEST_P(OnATeam, ZoomsGiveTheLevelsOfTheCallingThreadAlone) {
  const TeamCase& c = GetParam();
  const auto rows = static_cast<int16>(c.rows), columns = static_cast<int16>(c.columns);
  const GrayImage source = test::randomImage(c.rows / 2 + 2, c.columns / 2 + 2, static_cast<std::uint32_t>(c.rows));
  EXPECT_EQ(ZoomLinear(source, rows, columns, &team), ZoomLinear(source, rows, columns));
  const auto noMessage = [] { ADD_FAILURE() << "unexpected message"; };
  EXPECT_EQ(ZoomBilinear(source, rows, columns, noMessage, &team), ZoomBilinear(source, rows, columns, noMessage));
}

// Rows of random pixels with their alignment bytes, read through a checked view.
class RowView {
 public:
  RowView(int rows, int columns, std::uint32_t seed)
      : stride_(3 * columns + 3), rows_(rows), bytes_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(rows)) {
    std::mt19937 generator(seed);
    for (auto& b : bytes_) b = static_cast<std::uint8_t>(generator());
  }
  std::span<std::uint8_t> bytes(int row, int first, int count) const {
    if (row < 0 || row >= rows_ || first + count > stride_) failOutOfRange("fuera de la vista");
    return {const_cast<std::uint8_t*>(bytes_.data()) + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) +
                static_cast<std::size_t>(first),
            static_cast<std::size_t>(count)};
  }

 private:
  int stride_, rows_;
  std::vector<std::uint8_t> bytes_;
};

TEST_P(OnATeam, GrayConversionGivesTheLevelsOfTheCallingThreadAlone) {
  const TeamCase& c = GetParam();
  const RowView view(c.rows, c.columns, static_cast<std::uint32_t>(c.columns));
  const auto rows = static_cast<int16>(c.rows), columns = static_cast<int16>(c.columns);
  EXPECT_EQ(GrayFromPictureBits(rows, columns, view, &team), GrayFromPictureBits(rows, columns, view));
  // One row more than the view has fails the same way, before any level is made.
  const auto tooMany = static_cast<int16>(c.rows + 1);
  EXPECT_EQ(test::failureOf([&] { (void)GrayFromPictureBits(tooMany, columns, view, &team); }),
            test::failureOf([&] { (void)GrayFromPictureBits(tooMany, columns, view); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnATeam,
                         ::testing::Values(TeamCase{"Smallest", 2, 2}, TeamCase{"OddAndSmall", 7, 5},
                                           TeamCase{"FewRanges", 400, 2000},
                                           TeamCase{"OddRowsManyRanges", 1201, 2001},
                                           TeamCase{"EvenRowsManyRanges", 3000, 300},
                                           TeamCase{"WideRows", 64, 10920}),
                         test::CaseName());

}  // namespace
}  // namespace zub::test
