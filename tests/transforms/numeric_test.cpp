// The 16-bit and rounding rules every stage relies on.
#include "transforms/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "case_name.h"
#include "failure_of.h"

namespace zub::test {
namespace {

using test::PrintTo;

// An empty optional marks a call that must not fail, so one table can hold both the values that
// fit and those that overflow.
constexpr std::optional<FailureKind> kFits = std::nullopt;
constexpr std::optional<FailureKind> kOverflows = FailureKind::Overflow;

// ---- roundHalfEven / roundToByte ------------------------------------------

struct RoundCase {
  const char* name;
  double value;
  double rounded;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsToNearestWithTiesToEven) {
  // The comparison is exact, yet -0.0 equals 0.0 as a double, so the NegativeHalf row accepts a
  // zero of either sign.
  EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().rounded);
}

// Ties are tried on both sides of an even number: 1.5 and 2.5 both give 2, and -1.5 and -2.5 both
// give -2, so rounding ties away from zero would fail at 2.5. JustBelowHalf and JustAboveHalf hold
// the doubles next to 2.5, which must not be taken for ties.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundHalfEvenTest,
    ::testing::Values(RoundCase{"HalfToZero", 0.5, 0.0}, RoundCase{"OneAndHalfUp", 1.5, 2.0},
                      RoundCase{"TwoAndHalfDown", 2.5, 2.0}, RoundCase{"TwentyFiveAndHalf", 25.5, 26.0},
                      RoundCase{"ThirtyAndHalf", 30.5, 30.0},
                      RoundCase{"JustBelowHalf", 2.4999999999999996, 2.0},
                      RoundCase{"JustAboveHalf", 2.5000000000000004, 3.0},
                      RoundCase{"NegativeHalf", -0.5, 0.0}, RoundCase{"NegativeOneAndHalf", -1.5, -2.0},
                      RoundCase{"NegativeTwoAndHalf", -2.5, -2.0}),
    CaseName());

struct ByteCase {
  const char* name;
  double value;
  int level;
};

class RoundToByteTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(RoundToByteTest, RoundsHalfToEven) {
  EXPECT_EQ(roundToByte(GetParam().value), GetParam().level);
}

// These values all lie within 0..255, so the rows test the rounding alone: 254.5 ties down to the
// even 254, while 254.6 is past the tie and gives 255.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToByteTest,
    ::testing::Values(ByteCase{"Zero", 0.0, 0}, ByteCase{"HalfToZero", 0.5, 0},
                      ByteCase{"TwentyEightAndHalf", 28.5, 28}, ByteCase{"Top", 255.0, 255},
                      ByteCase{"TopTieStaysBelow", 254.5, 254}, ByteCase{"BelowTop", 254.6, 255}),
    CaseName());

// ---- toInt16 / roundToInt16 -----------------------------------------------

struct WholeCase {
  const char* name;
  // A long long, so that a value beyond 16 or even 32 bits reaches toInt16 without being narrowed
  // in the table.
  long long value;
  std::optional<FailureKind> failure;
};

class ToInt16Test : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ToInt16Test, KeepsTheSixteenBitRange) {
  const WholeCase& c = GetParam();
  EXPECT_EQ(failureOf([&] { (void)toInt16(c.value); }), c.failure);
  if (!c.failure) {
    EXPECT_EQ(toInt16(c.value), c.value);
  }
}

// A bare cast to 16 bits would turn both 65535 and the highest long long into -1, which looks in
// range, so the check has to be made on the wide value.
INSTANTIATE_TEST_SUITE_P(
    Limits, ToInt16Test,
    ::testing::Values(WholeCase{"Lowest", -32768, kFits}, WholeCase{"Highest", 32767, kFits},
                      WholeCase{"Zero", 0, kFits}, WholeCase{"BelowLowest", -32769, kOverflows},
                      WholeCase{"AboveHighest", 32768, kOverflows},
                      WholeCase{"SeventeenBits", 65535, kOverflows},
                      WholeCase{"Huge", std::numeric_limits<long long>::max(), kOverflows}),
    CaseName());

struct RealCase {
  const char* name;
  double value;
  std::optional<FailureKind> failure;
  int rounded;  // when it fits
};

class RoundToInt16Test : public ::testing::TestWithParam<RealCase> {};

// NaN and the infinities must end in the same Overflow as a value too large. NaN makes every
// ordered comparison false, so a check that only asks whether the value is below the lowest or
// above the highest would let it through.
TEST_P(RoundToInt16Test, RoundsThenChecksTheRange) {
  const RealCase& c = GetParam();
  EXPECT_EQ(failureOf([&] { (void)roundToInt16(c.value); }), c.failure);
  // The second call is made only where no failure is expected, so the 0 in the overflowing rows is
  // never compared.
  if (!c.failure) {
    EXPECT_EQ(roundToInt16(c.value), c.rounded);
  }
}

// The range is checked after rounding: 32767.5 ties up to 32768 and fails,
// -32768.5 ties to -32768 and fits.
INSTANTIATE_TEST_SUITE_P(
    Limits, RoundToInt16Test,
    ::testing::Values(
        RealCase{"Highest", 32767.0, kFits, 32767}, RealCase{"Lowest", -32768.0, kFits, -32768},
        RealCase{"BelowHighestTieDown", 32766.5, kFits, 32766},
        RealCase{"JustBelowHighestTie", 32767.4, kFits, 32767},
        RealCase{"HighestTieUp", 32767.5, kOverflows, 0},
        RealCase{"LowestTieToEven", -32768.5, kFits, -32768},
        RealCase{"BelowLowestTie", -32769.5, kOverflows, 0},
        RealCase{"OneBeyondHighest", 32768.0, kOverflows, 0},
        RealCase{"OneBeyondLowest", -32769.0, kOverflows, 0},
        RealCase{"HalfToZero", 0.5, kFits, 0}, RealCase{"ThreeHalvesToTwo", 1.5, kFits, 2},
        RealCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), kOverflows, 0},
        RealCase{"Infinity", std::numeric_limits<double>::infinity(), kOverflows, 0},
        RealCase{"MinusInfinity", -std::numeric_limits<double>::infinity(), kOverflows, 0}),
    CaseName());

// ---- add16 / mul16 ---------------------------------------------------------

struct ArithmeticCase {
  const char* name;
  int a;
  int b;
  std::optional<FailureKind> failure;
  int result;  // when it fits
};

class Add16Test : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Add16Test, FailsInsteadOfWrapping) {
  const ArithmeticCase& c = GetParam();
  EXPECT_EQ(failureOf([&] { (void)add16(c.a, c.b); }), c.failure);
  if (!c.failure) {
    EXPECT_EQ(add16(c.a, c.b), c.result);
  }
}

// Only the sum is judged, not the operands: 40000 is beyond 16 bits, yet 40000 - 10000 = 30000
// fits. 32766 + 2 is the red byte's offset in pixel column 10922, 3 * 10922 + 2 = 32768, one past
// the highest.
INSTANTIATE_TEST_SUITE_P(
    Limits, Add16Test,
    ::testing::Values(ArithmeticCase{"UpToHighest", 32766, 1, kFits, 32767},
                      ArithmeticCase{"PastHighest", 32767, 1, kOverflows, 0},
                      ArithmeticCase{"DownToLowest", -32767, -1, kFits, -32768},
                      ArithmeticCase{"PastLowest", -32768, -1, kOverflows, 0},
                      ArithmeticCase{"ThreeColumnsPlusTwo", 32766, 2, kOverflows, 0},
                      ArithmeticCase{"BackIntoRange", 40000, -10000, kFits, 30000}),
    CaseName());

class Mul16Test : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Mul16Test, FailsInsteadOfWrapping) {
  const ArithmeticCase& c = GetParam();
  EXPECT_EQ(failureOf([&] { (void)mul16(c.a, c.b); }), c.failure);
  if (!c.failure) {
    EXPECT_EQ(mul16(c.a, c.b), c.result);
  }
}

// The range is not symmetric: -2 * 16384 = -32768 fits, but 2 * 16384 = 32768 does not. 256 * 256
// = 65536 has its low 16 bits all zero, so a check made after truncation would see a harmless 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, Mul16Test,
    ::testing::Values(ArithmeticCase{"WidestByteOffset", 3, 10922, kFits, 32766},
                      ArithmeticCase{"PastWidestByteOffset", 3, 10923, kOverflows, 0},
                      ArithmeticCase{"DoubleToLowest", -2, 16384, kFits, -32768},
                      ArithmeticCase{"DoublePastHighest", 2, 16384, kOverflows, 0},
                      ArithmeticCase{"DoubleBelowHighest", 2, 16383, kFits, 32766},
                      ArithmeticCase{"WrapsToZeroIn16Bits", 256, 256, kOverflows, 0}),
    CaseName());

}  // namespace
}  // namespace zub::test
