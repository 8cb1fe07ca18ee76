// --barrido PARAM=VALORES: lists, ranges with whole and decimal steps, ends
// the steps land on or miss, malformed sweeps, values the parameter rules
// refuse, and sweeps too long to be made.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "case_name.h"
#include "study/sweep.h"

namespace zub::test {
namespace {

using study::StudyParameter;
using test::PrintTo;

// Checks how a sweep's text becomes the list of value texts that runs use, or an error in its
// place. parseSweep() splits at the equals sign, and a colon in the values makes them a range
// instead of a list. List values keep their typing apart from outer blanks, while range values are
// computed and written anew as short decimals. shortestDecimalNear() is tested by itself at the
// end, since it shows how rounding noise is kept out of such texts.
struct SweepCase {
  const char* name;
  const char* text;
  StudyParameter parameter;
  std::vector<std::string> values;
};

class SweepValues : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepValues, AreThoseOfTheListOrRange) {
  const SweepCase& c = GetParam();
  const study::SweepParse parsed = study::parseSweep(c.text);
  ASSERT_TRUE(parsed.sweep) << parsed.error;
  EXPECT_EQ(parsed.sweep->parameter, c.parameter);
  EXPECT_EQ(parsed.sweep->values, c.values);
}

// The list keeps 0.50, but the range from 0.50 starts with 0.5. Ends need care in binary: (0.3 -
// 0.1) / 0.1 comes out just under 2, so cutting it down to a whole number would lose the 0.3 of
// ExponentsInTheRange. An end the steps miss is left out, as in 1:10:4, which stops at 9.
const SweepCase sweepCases[] = {
    {"ListOfCounts", "iteraciones=1,2,5", StudyParameter::Iteraciones, {"1", "2", "5"}},
    {"ListKeepsValuesAsTyped", "ws=0.50,1", StudyParameter::Ws, {"0.50", "1"}},
    {"ListDropsBlanks", "ws= 0.5 , 1 ", StudyParameter::Ws, {"0.5", "1"}},
    {"OneValue", "poblacion=40", StudyParameter::Poblacion, {"40"}},
    {"WholeRangeLandingOnItsEnd", "poblacion=10:50:20", StudyParameter::Poblacion, {"10", "30", "50"}},
    {"WholeRangeMissingItsEnd", "iteraciones=1:10:4", StudyParameter::Iteraciones, {"1", "5", "9"}},
    {"DecimalStepsWithoutAccumulatedError", "umbral=0.1:0.5:0.1", StudyParameter::Umbral,
     {"0.1", "0.2", "0.3", "0.4", "0.5"}},
    {"DecimalStepsMissingTheEnd", "ws=0.1:0.35:0.1", StudyParameter::Ws, {"0.1", "0.2", "0.3"}},
    {"ManyDecimalSteps", "ws=0.01:0.1:0.01", StudyParameter::Ws,
     {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.1"}},
    {"EndsWrittenShortest", "umbral=0.50:1.50:0.25", StudyParameter::Umbral, {"0.5", "0.75", "1", "1.25", "1.5"}},
    {"ExponentsInTheRange", "ws=1e-1:3e-1:1e-1", StudyParameter::Ws, {"0.1", "0.2", "0.3"}},
    {"RangeOfOneValue", "ws=1:1:0.5", StudyParameter::Ws, {"1"}},
    {"StepBeyondTheEnd", "iteraciones=2:3:5", StudyParameter::Iteraciones, {"2"}},
    {"BlanksAroundTheEnds", "iteraciones= 1 : 3 : 1", StudyParameter::Iteraciones, {"1", "2", "3"}},
    {"ThirdsOfAWhole", "umbral=0.3:0.9:0.3", StudyParameter::Umbral, {"0.3", "0.6", "0.9"}},
};
INSTANTIATE_TEST_SUITE_P(Sweeps, SweepValues, ::testing::ValuesIn(sweepCases), CaseName());

struct RefusalCase {
  const char* name;
  const char* text;
  const char* says;  // part of the message
};

class SweepRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SweepRefusal, NamesWhatIsWrong) {
  const RefusalCase& c = GetParam();
  const study::SweepParse parsed = study::parseSweep(c.text);
  EXPECT_FALSE(parsed.sweep);
  EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
}

// Some texts break two rules, and the expected message fixes which one is told: NegativeStep also
// starts above its end but is told of its step, and RangeTooLong passes 32767 but is told of its
// length. RangeFarTooLong would make about 19 thousand million values, so the count has to be
// judged before they are built. 1.99999999 is below 2 as a double, but the nearest single is 2,
// which is refused.
const RefusalCase refusalCases[] = {
    {"NoEquals", "umbral", "PARAM=VALORES"},
    {"UnknownParameter", "velocidad=1,2", "\"velocidad\""},
    {"NoValues", "ws=", "faltan los valores"},
    {"EmptyListValue", "ws=0.5,,1", "valor vacío"},
    {"TrailingComma", "ws=0.5,", "valor vacío"},
    {"RangeOfTwoParts", "ws=0.1:0.5", "DESDE:HASTA:PASO"},
    {"RangeOfFourParts", "ws=0.1:0.5:0.1:1", "DESDE:HASTA:PASO"},
    {"RangeAndList", "ws=0.1:0.5:0.1,1", "DESDE:HASTA:PASO"},
    {"StartNoNumber", "ws=a:1:0.1", "DESDE (\"a\")"},
    {"EndNoNumber", "ws=0.1:b:0.1", "HASTA (\"b\")"},
    {"StepNoNumber", "ws=0.1:1:", "PASO (\"\")"},
    {"DecimalComma", "ws=0,5:1:0,1", "DESDE:HASTA:PASO"},
    {"ZeroStep", "ws=0.1:0.5:0", "PASO debe ser mayor que 0"},
    {"NegativeStep", "ws=0.5:0.1:-0.1", "PASO debe ser mayor que 0"},
    {"StartAboveEnd", "ws=0.5:0.1:0.1", "DESDE no puede ser mayor que HASTA"},
    {"UmbralZero", "umbral=0:1:0.5", "El valor \"0\" de --barrido umbral no es válido: debe ser un número mayor que 0"},
    {"UmbralRoundsToTwoAsASingle", "umbral=1,1.99999999",
     "El valor \"1.99999999\" de --barrido umbral no es válido: debe ser un número mayor que 0 y menor que 2 "
     "(1.99999999 es 2 en precisión simple)"},
    {"WsTwo", "ws=1,2", "El valor \"2\" de --barrido ws"},
    {"WsNoNumber", "ws=1,x", "El valor \"x\" de --barrido ws"},
    {"IterationsZero", "iteraciones=0,1", "El valor \"0\" de --barrido iteraciones no es válido: debe ser un número entre 1 y 32767"},
    {"IterationsPast16Bits", "iteraciones=32767:32768:1", "El valor \"32768\""},
    {"PopulationBelowFour", "poblacion=3:5:1", "El valor \"3\" de --barrido poblacion no es válido: debe ser un número entre 4 y 32767"},
    {"RangeTooLong", "iteraciones=1:200001:1", "da más de 100000 valores"},
    {"RangeFarTooLong", "umbral=0.0000001:1.9:0.0000000001", "da más de 100000 valores"},
};
INSTANTIATE_TEST_SUITE_P(Sweeps, SweepRefusal, ::testing::ValuesIn(refusalCases), CaseName());

TEST(SweepLength, AHundredThousandValuesAreMade) {
  const study::SweepParse parsed = study::parseSweep("ws=0.00001:1:0.00001");
  ASSERT_TRUE(parsed.sweep) << parsed.error;
  // The limit is inclusive. Stopping here on a wrong size keeps the indexing below within the
  // vector.
  ASSERT_EQ(parsed.sweep->values.size(), 100000u);
  EXPECT_EQ(parsed.sweep->values[2], "0.00003");
  // Index 29999 is 0.00001 + 29999 x 0.00001 = 0.3; errors added up over that many steps must not
  // show in the text.
  EXPECT_EQ(parsed.sweep->values[29999], "0.3");
  EXPECT_EQ(parsed.sweep->values.back(), "1");
}

struct DecimalCase {
  const char* name;
  double value, tolerance;
  const char* text;
};

class ShortestDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ShortestDecimal, IsTheShortestTextWithinTheTolerance) {
  EXPECT_EQ(study::shortestDecimalNear(GetParam().value, GetParam().tolerance), GetParam().text);
}

// The tolerance decides how many digits go: 0.1 + 2 * 0.1 is 0.30000000000000004 as a double,
// which becomes 0.3 within 1e-10 but keeps its 17 digits with no tolerance. For 1.25 within 0.3,
// the whole number 1 is 0.25 away and is enough. A tiny negative gives 0 without a minus sign, and
// 2e-7 is written out without an exponent.
const DecimalCase decimalCases[] = {
    {"AWholeNumber", 3.0, 1e-10, "3"},
    {"ASumOfTenths", 0.1 + 2 * 0.1, 1e-10, "0.3"},
    {"AHairBelowATenth", 0.7 - 1e-15, 1e-10, "0.7"},
    {"AHairBelowZero", -1e-17, 1e-10, "0"},
    {"NoToleranceKeepsEveryDigit", 0.1 + 2 * 0.1, 0.0, "0.30000000000000004"},
    {"ATinyValue", 2e-7, 1e-16, "0.0000002"},
    {"ARoundingWithinTheTolerance", 1.25, 0.3, "1"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ShortestDecimal, ::testing::ValuesIn(decimalCases), CaseName());

}  // namespace
}  // namespace zub::test
