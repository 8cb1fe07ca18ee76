// A count in a reason takes its noun in the number it needs.
#include <gtest/gtest.h>

#include "case_name.h"
#include "transforms/count_text.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct CountCase {
  const char* name;
  long long count;
  const char* text;
};

class CountText : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountText, TakesTheNounsNumber) {
  EXPECT_EQ(countText(GetParam().count, "fila", "filas"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountText,
                         ::testing::Values(CountCase{"Zero", 0, "0 filas"}, CountCase{"One", 1, "1 fila"},
                                           CountCase{"Two", 2, "2 filas"}, CountCase{"Eleven", 11, "11 filas"},
                                           CountCase{"MinusOne", -1, "-1 filas"},
                                           CountCase{"Large", 32768, "32768 filas"}),
                         CaseName());

// A noun of several words keeps them: "1 píxel de ancho".
TEST(CountTextNoun, SeveralWords) {
  EXPECT_EQ(countText(1, "píxel de ancho", "píxeles de ancho"), "1 píxel de ancho");
  EXPECT_EQ(countText(2, "píxel de ancho", "píxeles de ancho"), "2 píxeles de ancho");
}

}  // namespace
}  // namespace zub::test
