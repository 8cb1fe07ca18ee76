/*
 * Runs two tables of texts through the decimal and the unsigned number readers and compares what
 * comes back with the row's expectation. Each row becomes a test of its own, handed to the test
 * body by GetParam. A decimal row also names the separator in force, so the same text can be a
 * number under one and refused under the other. An unsigned row expects a flag next to the value,
 * which tells a number outside the range from a text that is no number.
 */
#include "pipeline/number_text.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace zub::test {
namespace {

using test::PrintTo;

// An empty value means the text must be refused.
struct NumberCase {
  const char* text;
  char separator;
  std::optional<double> value;
};
// Found by gtest through the row's own namespace, so it has to stay beside NumberCase; a failing
// row then prints as "0,5" with ','.
void PrintTo(const NumberCase& row, std::ostream* out) {
  *out << '"' << row.text << "\" with '" << row.separator << '\'';
}

class ParseDecimal : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDecimal, ReadsOnlyWholeNumbers) {
  const NumberCase& c = GetParam();
  // The optionals are compared whole: a refused text equals nullopt and nothing else, and a number
  // must match its double exactly, 0.001 included.
  EXPECT_EQ(parseDecimalNumber(c.text, c.separator), c.value) << '"' << c.text << '"';
}

// A sign may stand once before the number and once after the exponent letter: "1e+3" is 1000,
// while "1+3", "+-1" and "1e+-3" are refused.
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

// Whole numbers from 0 up, read with the same blanks and sign: what is no
// such number at all, and what is one outside the 64 bits.
struct UnsignedCase {
  const char* name;
  const char* text;
  std::optional<std::uint64_t> value;
  // False by default, so a row for a text that is no number can leave it out.
  bool outOfRange = false;
};

class ParseUnsigned : public ::testing::TestWithParam<UnsignedCase> {};

TEST_P(ParseUnsigned, ReadsWholeNumbersFromZero) {
  const UnsignedCase& c = GetParam();
  const UnsignedNumber read = parseUnsignedNumber(c.text);
  EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
  // The value alone cannot tell "-1" from "abc", as both give none; the flag is true for the first
  // and false for the second.
  EXPECT_EQ(read.outOfRange, c.outOfRange) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseUnsigned,
    ::testing::Values(UnsignedCase{"Plain", "4", 4u}, UnsignedCase{"Zero", "0", 0u},
                      UnsignedCase{"LeadingBlank", " 4", 4u}, UnsignedCase{"Blanks", "\t4 ", 4u},
                      UnsignedCase{"Plus", "+4", 4u}, UnsignedCase{"BlankThenPlus", "  +4", 4u},
                      UnsignedCase{"Largest", "18446744073709551615", 18446744073709551615u},
                      UnsignedCase{"PastTheLargest", "18446744073709551616", std::nullopt, true},
                      UnsignedCase{"FarPast", "99999999999999999999999", std::nullopt, true},
                      UnsignedCase{"Negative", "-1", std::nullopt, true},
                      UnsignedCase{"Empty", "", std::nullopt}, UnsignedCase{"OnlyBlanks", "  ", std::nullopt},
                      UnsignedCase{"OnlyPlus", "+", std::nullopt}, UnsignedCase{"TwoPluses", "++4", std::nullopt},
                      UnsignedCase{"PlusMinus", "+-4", std::nullopt}, UnsignedCase{"BlankAfterPlus", "+ 4", std::nullopt},
                      UnsignedCase{"Fraction", "4.0", std::nullopt}, UnsignedCase{"Exponent", "1e3", std::nullopt},
                      UnsignedCase{"Letters", "abc", std::nullopt}, UnsignedCase{"Trailing", "4x", std::nullopt},
                      UnsignedCase{"Inside", "4 4", std::nullopt}),
    CaseName());

}  // namespace
}  // namespace zub::test
