// One bilinear sample: the four neighbours always read, the value rounded
// half to even.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "case_name.h"
#include "failure_of.h"
#include "gray_fixtures.h"
#include "transforms/zoom.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct SampleCase {
  const char* name;
  double y;
  double x;
  std::optional<FailureKind> failure;
  int level;  // when it succeeds
};

class InterpolateBilinearTest : public ::testing::TestWithParam<SampleCase> {
 protected:
  // With 3 rows and 3 columns, a position has all four neighbours only from 0 up to, but not
  // including, 2 on each axis. The level 41 puts the midpoints beside it on ties: (20 + 41) / 2 =
  // 30.5 and (30 + 41) / 2 = 35.5.
  const GrayImage source = imageOf({{10, 20, 30}, {30, 41, 50}, {60, 70, 81}});
};

TEST_P(InterpolateBilinearTest, SamplesOrFails) {
  const SampleCase& c = GetParam();
  EXPECT_EQ(failureOf([&] { (void)InterpolateBilinear(source, c.y, c.x); }), c.failure);
  // The 0 given as level in the failing rows is never compared.
  if (!c.failure) {
    EXPECT_EQ(InterpolateBilinear(source, c.y, c.x), c.level);
  }
}

constexpr std::optional<FailureKind> kSamples = std::nullopt;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The failure kind depends on whether the next index can still be formed: row 32766 needs row
// 32767, which fits 16 bits but lies outside the image, while row 32767 needs 32768, which
// overflows. Row -0.5 must not be truncated to 0, where all four neighbours exist and the sample
// would succeed. The ties go both ways, 12.5 down to 12 and 17.5 up to 18.
INSTANTIATE_TEST_SUITE_P(
    Positions, InterpolateBilinearTest,
    ::testing::Values(
        SampleCase{"Corner", 0.0, 0.0, kSamples, 10},
        SampleCase{"HalfAlongRow", 0.0, 0.5, kSamples, 15},
        SampleCase{"HalfDownColumn", 0.5, 0.0, kSamples, 20},
        SampleCase{"CentreOfFour", 0.5, 0.5, kSamples, 25},        // 25.25
        SampleCase{"TieDownColumnToEven", 0.5, 1.0, kSamples, 30},  // 30.5
        SampleCase{"TieAlongRowToEven", 1.0, 0.5, kSamples, 36},    // 35.5
        SampleCase{"CentreTieToEven", 1.5, 1.5, kSamples, 60},      // 60.5
        SampleCase{"QuarterTieToEven", 0.0, 0.25, kSamples, 12},    // 12.5
        SampleCase{"ThreeQuartersTieToEven", 0.0, 0.75, kSamples, 18},  // 17.5
        SampleCase{"InnerWholePosition", 1.0, 1.0, kSamples, 41},
        // Weight 0 still reads the next row or column.
        SampleCase{"LastRowReadsBeyond", 2.0, 0.0, FailureKind::OutOfRange, 0},
        SampleCase{"LastColumnReadsBeyond", 0.0, 2.0, FailureKind::OutOfRange, 0},
        SampleCase{"NegativeRow", -0.5, 0.0, FailureKind::OutOfRange, 0},
        SampleCase{"FarRowInRange", 32766.0, 0.0, FailureKind::OutOfRange, 0},
        SampleCase{"NextRowPastHighest", 32767.0, 0.0, FailureKind::Overflow, 0},
        SampleCase{"RowPastHighest", 40000.0, 0.0, FailureKind::Overflow, 0},
        SampleCase{"RowNotANumber", kNaN, 0.0, FailureKind::Overflow, 0},
        SampleCase{"ColumnNotANumber", 0.0, kNaN, FailureKind::Overflow, 0}),
    CaseName());

}  // namespace
}  // namespace zub::test
