// Making a GrayImage: the sizes that can be made, zeroed or left for the caller
// to fill, and the same failure either way for those that cannot.
#include "transforms/gray_image.h"

#include <gtest/gtest.h>

#include <optional>

#include "case_name.h"
#include "failure_of.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct SizeCase {
  const char* name;
  int rows, columns;
  // Empty for a size that can be made.
  std::optional<FailureKind> failure;
};

class GrayImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GrayImageSizeTest, ZeroedAndUnfilledAcceptTheSameSizes) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(failureOf([&] { GrayImage(c.rows, c.columns); }), c.failure);
  EXPECT_EQ(failureOf([&] { (void)GrayImage::unfilled(c.rows, c.columns); }), c.failure);
  // A size that cannot be made ends here, because constructing it again below would fail outside
  // failureOf.
  if (c.failure) return;
  const GrayImage zeroed(c.rows, c.columns);
  for (std::uint8_t level : zeroed.levels()) ASSERT_EQ(level, 0);
  // Only the shape and the number of levels are checked, since nothing has written to this image
  // yet.
  const GrayImage unfilled = GrayImage::unfilled(c.rows, c.columns);
  EXPECT_EQ(unfilled.rows(), c.rows);
  EXPECT_EQ(unfilled.columns(), c.columns);
  EXPECT_EQ(unfilled.levels().size(), zeroed.levels().size());
}

// 32767, the highest signed 16-bit value, is accepted on either axis, while 32768 rows fail. That
// failure is OutOfRange, the same kind as for zero or negative sizes, and not Overflow.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GrayImageSizeTest,
    ::testing::Values(SizeCase{"OneByOne", 1, 1, std::nullopt}, SizeCase{"Widest", 1, 32767, std::nullopt},
                      SizeCase{"Tallest", 32767, 1, std::nullopt}, SizeCase{"NoRows", 0, 4, FailureKind::OutOfRange},
                      SizeCase{"NoColumns", 4, 0, FailureKind::OutOfRange},
                      SizeCase{"NegativeRows", -1, 4, FailureKind::OutOfRange},
                      SizeCase{"PastSixteenBits", 32768, 1, FailureKind::OutOfRange}),
    CaseName());

}  // namespace
}  // namespace zub::test
