// The shared rules of the four parameters, as numbers: what the window and the
// command-line tool both accept and refuse.
#include "pipeline/parameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "case_name.h"

namespace zub::test {
namespace {

using parameters::Verdict;
using test::CaseName;
using test::PrintTo;

// Turns a verdict into text so that a failed comparison prints its name. The switch has no
// default, which lets a compiler warn when a verdict is added without a case; the last return
// serves values outside the list.
const char* nameOf(Verdict v) {
  switch (v) {
    case Verdict::Accepted: return "Accepted";
    case Verdict::OutOfRange: return "OutOfRange";
    case Verdict::DoesNotFit: return "DoesNotFit";
  }
  return "?";
}

struct RuleCase {
  const char* name;
  // The rule is part of the row, so one test body serves all the parameters.
  Verdict (*check)(double);
  double value;
  Verdict expected;
};

class ParameterRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ParameterRule, GivesItsVerdict) {
  const RuleCase& c = GetParam();
  // Compares the names by content; the value is printed because the names alone do not say which
  // number was refused.
  EXPECT_STREQ(nameOf(c.check(c.value)), nameOf(c.expected)) << c.value;
}

// Each single is exactly representable as a double, so this is the largest single itself and not a
// rounded neighbour.
constexpr double floatMax = std::numeric_limits<float>::max();
constexpr double inf = std::numeric_limits<double>::infinity();

// DoesNotFit is about the type and OutOfRange about the rule: an umbral of floatMax still fits a
// single and is out of range, while 1e39 does not fit. A population is first rounded to a whole
// number, ties to the even one: 3.5 and 4.5 both give 4 and pass, 2.5 gives 2 and is refused, and
// 32767.5 gives 32768, which no longer fits. -32768.4 rounds to -32768, which fits but is out of
// range.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterRule,
    ::testing::Values(
        RuleCase{"UmbralDefault", parameters::checkUmbral, 1.0, Verdict::Accepted},
        RuleCase{"UmbralZero", parameters::checkUmbral, 0.0, Verdict::OutOfRange},
        RuleCase{"UmbralTwo", parameters::checkUmbral, 2.0, Verdict::OutOfRange},
        RuleCase{"UmbralJustBelowTwo", parameters::checkUmbral, 1.99, Verdict::Accepted},
        // Read as a single, 1.99999999 is 2 and so out of range.
        RuleCase{"UmbralThatRoundsToTwo", parameters::checkUmbral, 1.99999999, Verdict::OutOfRange},
        // The smallest positive double is 0 as a single.
        RuleCase{"UmbralThatRoundsToZero", parameters::checkUmbral, 1e-300, Verdict::OutOfRange},
        RuleCase{"UmbralNegative", parameters::checkUmbral, -0.5, Verdict::OutOfRange},
        RuleCase{"UmbralLargestSingle", parameters::checkUmbral, floatMax, Verdict::OutOfRange},
        RuleCase{"UmbralBeyondSingle", parameters::checkUmbral, 1e39, Verdict::DoesNotFit},
        RuleCase{"UmbralInfinite", parameters::checkUmbral, -inf, Verdict::DoesNotFit},
        RuleCase{"WsHalf", parameters::checkWs, 0.5, Verdict::Accepted},
        RuleCase{"WsTwo", parameters::checkWs, 2.0, Verdict::OutOfRange},
        RuleCase{"WsBeyondSingle", parameters::checkWs, -1e39, Verdict::DoesNotFit},
        RuleCase{"IterOne", parameters::checkIterations, 1.0, Verdict::Accepted},
        RuleCase{"IterFraction", parameters::checkIterations, 2.5, Verdict::Accepted},
        RuleCase{"IterHalf", parameters::checkIterations, 0.5, Verdict::OutOfRange},
        // Compared as a single, 0.99999999 is 1.
        RuleCase{"IterJustBelowOne", parameters::checkIterations, 0.99999999, Verdict::Accepted},
        RuleCase{"IterLargest", parameters::checkIterations, 32767.0, Verdict::Accepted},
        RuleCase{"IterWrittenBackBelowTheLimit", parameters::checkIterations, 32767.49, Verdict::Accepted},
        // Written back as 32767.5, which the run rounds to 32768.
        RuleCase{"IterWrittenBackPastTheLimit", parameters::checkIterations, 32767.496, Verdict::DoesNotFit},
        RuleCase{"IterPast16Bits", parameters::checkIterations, 40000.0, Verdict::DoesNotFit},
        RuleCase{"IterFarBelow16Bits", parameters::checkIterations, -1e10, Verdict::DoesNotFit},
        RuleCase{"IterBeyondSingle", parameters::checkIterations, 1e39, Verdict::DoesNotFit},
        RuleCase{"PoblacionDefault", parameters::checkPoblacion, 30.0, Verdict::Accepted},
        RuleCase{"PoblacionFour", parameters::checkPoblacion, 4.0, Verdict::Accepted},
        RuleCase{"PoblacionThree", parameters::checkPoblacion, 3.0, Verdict::OutOfRange},
        RuleCase{"PoblacionTieUpToFour", parameters::checkPoblacion, 3.5, Verdict::Accepted},
        RuleCase{"PoblacionTieDownToFour", parameters::checkPoblacion, 4.5, Verdict::Accepted},
        RuleCase{"PoblacionTieDownToTwo", parameters::checkPoblacion, 2.5, Verdict::OutOfRange},
        RuleCase{"PoblacionJustBelowTie", parameters::checkPoblacion, 3.4, Verdict::OutOfRange},
        RuleCase{"PoblacionNegative", parameters::checkPoblacion, -10.0, Verdict::OutOfRange},
        RuleCase{"PoblacionLowest16Bits", parameters::checkPoblacion, -32768.4, Verdict::OutOfRange},
        RuleCase{"PoblacionLargest", parameters::checkPoblacion, 32767.4, Verdict::Accepted},
        RuleCase{"PoblacionTiePast16Bits", parameters::checkPoblacion, 32767.5, Verdict::DoesNotFit},
        RuleCase{"PoblacionInfinite", parameters::checkPoblacion, inf, Verdict::DoesNotFit}),
    CaseName());

// A real parameter refused only because its single is a bound: which bound,
// so that a message can say so. -1 stands for none.
struct BoundAsSingleCase {
  const char* name;
  double value;
  // realAbove is the lower bound and realBelow the upper; the number itself must lie strictly
  // between them.
  int bound;
};

class RealBoundAsSingle : public ::testing::TestWithParam<BoundAsSingleCase> {};

TEST_P(RealBoundAsSingle, NamesTheBoundItBecomes) {
  const auto bound = parameters::realBoundAsSingle(GetParam().value);
  // value_or turns "no bound" into -1, so both outcomes go through one comparison.
  EXPECT_EQ(bound.value_or(-1), GetParam().bound) << GetParam().value;
}

// Just below 2 the singles lie about 1.19e-7 apart. 1.99999999 is nearer to 2 and becomes it,
// while 1.9999999 is nearer to the single below and stays under the bound. At the other end 1e-50
// is far less than half the smallest positive single, about 1.4e-45, and becomes 0. A number
// already on or past a bound, such as 2.5, names none.
INSTANTIATE_TEST_SUITE_P(
    Values, RealBoundAsSingle,
    ::testing::Values(BoundAsSingleCase{"RoundsToTwo", 1.99999999, parameters::realBelow},
                      BoundAsSingleCase{"RoundsToZero", 1e-50, parameters::realAbove},
                      BoundAsSingleCase{"SmallestDoubleRoundsToZero", 5e-324, parameters::realAbove},
                      // The smallest positive single is no bound.
                      BoundAsSingleCase{"SmallestSingle", 1.5e-45, -1},
                      BoundAsSingleCase{"JustBelowTwoAsASingleToo", 1.9999999, -1},
                      BoundAsSingleCase{"Accepted", 1.0, -1},
                      BoundAsSingleCase{"TwoItself", 2.0, -1},
                      BoundAsSingleCase{"ZeroItself", 0.0, -1},
                      BoundAsSingleCase{"AboveTwo", 2.5, -1},
                      BoundAsSingleCase{"Negative", -1e-50, -1},
                      BoundAsSingleCase{"BeyondSingle", 1e39, -1}),
    CaseName());

// Each such number is one the rules refuse, and each other one between the
// bounds is accepted.
TEST_P(RealBoundAsSingle, AgreesWithTheRules) {
  // Runs over the same rows as the test above; gtest joins tests and values when the program
  // starts, so a TEST_P may follow its instantiation.
  const double v = GetParam().value;
  // On or outside the bounds the two disagree by design: 2.5 is refused by the rules yet has no
  // bound to name. Only numbers strictly between are compared.
  if (v <= parameters::realAbove || v >= parameters::realBelow) return;
  const bool refused = parameters::checkUmbral(v) != Verdict::Accepted;
  EXPECT_EQ(parameters::realBoundAsSingle(v).has_value(), refused) << v;
  // Ws must give the same answer as umbral, since one function names the bound for both.
  EXPECT_EQ(parameters::checkWs(v) != Verdict::Accepted, refused) << v;
}

struct WriteBackCase {
  const char* name;
  double typed;
  double written;
};

class WrittenBack : public ::testing::TestWithParam<WriteBackCase> {};

TEST_P(WrittenBack, KeepsSevenSignificantDigitsOfTheSingle) {
  // Compared exactly, as doubles. 0.1 as a single is about 0.10000000149; cut to seven digits it
  // must be the double 0.1 again, not the widened single.
  EXPECT_EQ(parameters::asWrittenBack(GetParam().typed), GetParam().written);
}

// The number goes through the single first and is then rounded to seven digits: 32767.496 becomes
// about 32767.49609 and is written as 32767.5, and 123456789 becomes 123456792 and is written as
// 123456800.
INSTANTIATE_TEST_SUITE_P(Values, WrittenBack,
                         ::testing::Values(WriteBackCase{"Whole", 3.0, 3.0},
                                           WriteBackCase{"Half", 0.5, 0.5},
                                           WriteBackCase{"TenthAsSingle", 0.1, 0.1},
                                           WriteBackCase{"RoundsUpToHalf", 32767.496, 32767.5},
                                           WriteBackCase{"EighthDigitDropped", 1.2345678, 1.234568},
                                           WriteBackCase{"Large", 123456789.0, 123456800.0}),
                         CaseName());

// C++ leaves a plain conversion from double to float undefined beyond the float range, so callers
// depend on the infinities given here. The largest single must come through unchanged.
TEST(AsSingle, IsAnInfinityOfItsSignBeyondTheRange) {
  EXPECT_EQ(parameters::asSingle(1e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(parameters::asSingle(-1e39), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(parameters::asSingle(floatMax), std::numeric_limits<float>::max());
}

// The limits of the types the run reads the parameters into, which the
// restoration's own conversion also applies.
struct FitCase {
  const char* name;
  // The limit under test, so that the single and the 16-bit limits share one body.
  bool (*fits)(double);
  double value;
  bool expected;
};

class TypeLimit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TypeLimit, SaysWhetherTheValueFits) {
  EXPECT_EQ(GetParam().fits(GetParam().value), GetParam().expected) << GetParam().value;
}

// NaN compares false with everything, so a limit written as "below the lowest or above the
// highest" would let it through; the rows ask for a refusal.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Each 16-bit end is tried with its neighbour outside: -32768 and 32767 fit, -32769 and 32768 do
// not.
INSTANTIATE_TEST_SUITE_P(Values, TypeLimit,
                         ::testing::Values(FitCase{"SingleLargest", parameters::fitsSingle, floatMax, true},
                                           FitCase{"SingleLowest", parameters::fitsSingle, -floatMax, true},
                                           FitCase{"SingleBeyond", parameters::fitsSingle, 1e39, false},
                                           FitCase{"SingleBelow", parameters::fitsSingle, -1e39, false},
                                           FitCase{"SingleInfinite", parameters::fitsSingle, inf, false},
                                           FitCase{"SingleNaN", parameters::fitsSingle, nan, false},
                                           FitCase{"SixteenBitsLowest", parameters::fits16Bits, -32768.0, true},
                                           FitCase{"SixteenBitsHighest", parameters::fits16Bits, 32767.0, true},
                                           FitCase{"SixteenBitsBelow", parameters::fits16Bits, -32769.0, false},
                                           FitCase{"SixteenBitsAbove", parameters::fits16Bits, 32768.0, false},
                                           FitCase{"SixteenBitsNaN", parameters::fits16Bits, nan, false}),
                         CaseName());

}  // namespace
}  // namespace zub::test
