/*
 * Checks the parser that turns typed text into a double, one table row per text. Each row pairs a
 * text and a decimal separator with the expected number, or with no value when the text must be
 * refused.
 */
#include "pipeline/number_text.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct NumberCase {
  const char* text;
  char separator;
  std::optional<double> value;
};
// GoogleTest calls this to describe a row, so a report shows text and separator.
void PrintTo(const NumberCase& row, std::ostream* out) {
  *out << '"' << row.text << "\" with '" << row.separator << '\'';
}

class ParseDecimal : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDecimal, ReadsOnlyWholeNumbers) {
  const NumberCase& c = GetParam();
  // The comparison is exact, with no tolerance, and covers the empty result too.
  EXPECT_EQ(parseDecimalNumber(c.text, c.separator), c.value) << '"' << c.text << '"';
}

// The separator is exclusive: "0.5" is refused when it is a comma. One sign may lead the number
// and one the exponent, so "2,5E+1" gives 2.5 * 10 = 25, while "1e+-3" is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDecimal,
    ::testing::Values(NumberCase{"1", '.', 1.0}, NumberCase{"0.5", '.', 0.5},
                      NumberCase{"0,5", ',', 0.5}, NumberCase{"0.5", ',', std::nullopt},
                      NumberCase{"0,5", '.', std::nullopt}, NumberCase{" 3 ", '.', 3.0},
                      NumberCase{"+2.5", '.', 2.5}, NumberCase{"-10", '.', -10.0},
                      NumberCase{"1e3", '.', 1000.0}, NumberCase{"", '.', std::nullopt},
                      NumberCase{"   ", '.', std::nullopt}, NumberCase{"abc", '.', std::nullopt},
                      NumberCase{"1.2.3", '.', std::nullopt}, NumberCase{"inf", '.', std::nullopt},
                      NumberCase{"nan", '.', std::nullopt}, NumberCase{"++1", '.', std::nullopt},
                      NumberCase{"3x", '.', std::nullopt}, NumberCase{".5", '.', 0.5},
                      NumberCase{"1e+3", '.', 1000.0}, NumberCase{"2,5E+1", ',', 25.0},
                      NumberCase{"1e-3", '.', 0.001}, NumberCase{"+-1", '.', std::nullopt},
                      NumberCase{"-+1", '.', std::nullopt}, NumberCase{"1+3", '.', std::nullopt},
                      NumberCase{"1e+-3", '.', std::nullopt}, NumberCase{"e+3", '.', std::nullopt}));

}  // namespace
}  // namespace zub::test
