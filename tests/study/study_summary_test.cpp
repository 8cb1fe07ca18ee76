// The summary a study ends with: mean and sample standard deviation over the
// seeds, "—" where there is no deviation or no value, and the table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "case_name.h"
#include "study/study_summary.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Checks the statistics from the bottom up: spreadOf() turns values into a count, a mean and a
// deviation, spreadText() writes them, and StudyTally gathers runs by picture and combination for
// table(). No values give no spread, and one value gives a mean without a deviation. The table
// tests feed the tally with runWith(), which varies just what they look at.
struct SpreadCase {
  const char* name;
  std::vector<double> values;
  std::string text;  // with 3 decimals
};

class SpreadText : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadText, IsTheMeanAndTheSampleDeviation) {
  EXPECT_EQ(study::spreadText(study::spreadOf(GetParam().values), 3), GetParam().text);
}

const SpreadCase spreadCases[] = {
    {"NoValue", {}, "—"},
    {"OneValue", {31.25}, "31.250 ± —"},
    {"TwoValues", {1.0, 3.0}, "2.000 ± 1.414"},  // sqrt(2): n - 1, not n
    {"EqualValues", {5.0, 5.0, 5.0}, "5.000 ± 0.000"},
    {"FourValues", {2.0, 4.0, 4.0, 6.0}, "4.000 ± 1.633"},  // sqrt(8 / 3)
};
INSTANTIATE_TEST_SUITE_P(Spreads, SpreadText, ::testing::ValuesIn(spreadCases), CaseName());

TEST(Spread, CountsItsValues) {
  const std::vector<double> values{1.0, 2.0, 6.0};
  const auto spread = study::spreadOf(values);
  ASSERT_TRUE(spread);
  EXPECT_EQ(spread->count, 3u);
  EXPECT_DOUBLE_EQ(spread->mean, 3.0);
  // The squared distances from the mean are 4, 1 and 9; their sum 14 over n - 1 = 2 gives 7.
  EXPECT_DOUBLE_EQ(*spread->deviation, std::sqrt(7.0));
}

RunSummary runWith(const char* ws, double psnr, std::optional<double> ssim) {
  RunSummary run;
  run.parameters = {"1", "3", ws, "30"};
  CandidateMeasures measures{};
  // Distinct values by index, so the references' 20.000 to 24.000 show which candidate each line
  // was read from.
  for (std::size_t k = 0; k < measures.size(); ++k) measures[k] = {1.0, 20.0 + static_cast<double>(k), 0.5};
  measures[static_cast<std::size_t>(Candidate::Restored)] = {2.0, psnr, ssim};
  run.measures = measures;
  return run;
}

TEST(SummaryTable, GivesEachCombinationAndThePicturesReferences) {
  study::StudyTally tally;
  tally.addReferences(0, runWith("0.5", 30.0, 0.9));
  tally.addRun(0, 0, runWith("0.5", 30.0, 0.9));
  tally.addRun(0, 0, runWith("0.5", 32.0, 0.8));
  tally.addRun(0, 1, runWith("1", 31.0, std::nullopt));
  const std::vector<std::string> names{"foto.bmp"};
  // Combination 0 has PSNR 30 and 32, so 31.000 ± 1.414; combination 1 has one run without SSIM,
  // hence a mean with no deviation and a lone dash. Columns are padded by characters, not bytes,
  // as ± and — take several bytes in UTF-8.
  EXPECT_EQ(tally.table(names),
            "Imagen: foto.bmp\n"
            "  umbral  iteraciones  ws   poblacion  n  PSNR (dB)       SSIM\n"
            "  1       3            0.5  30         2  31.000 ± 1.414  0.85000 ± 0.07071\n"
            "  1       3            1    30         1  31.000 ± —      —\n"
            "  Referencias:\n"
            "    candidata       PSNR (dB)  SSIM\n"
            "    expandida_gris  20.000     0.50000\n"
            "    zoom_promedio   21.000     0.50000\n"
            "    zoom_bilineal   22.000     0.50000\n"
            "    bicubica        23.000     0.50000\n"
            "    lanczos         24.000     0.50000\n");
}

TEST(SummaryTable, LeavesOutTheReferencesOfAPictureWhoseFirstRunIsElsewhere) {
  study::StudyTally tally;
  tally.addRun(1, 3, runWith("1", 30.0, 0.9));
  const std::vector<std::string> names{"a.bmp", "b.bmp"};
  const std::string table = tally.table(names);
  // Finding the heading at position 0 shows two things: the picture number picks the name, and
  // picture 0, which has no runs, gets no block.
  EXPECT_EQ(table.rfind("Imagen: b.bmp\n", 0), 0u) << table;
  EXPECT_EQ(table.find("Referencias"), std::string::npos) << table;
}

}  // namespace
}  // namespace zub::test
