// The results window on summaries written by hand: the best of each column
// marked, the gain over the doubling, the grid it names, the two plots on one
// generation axis with their scales, and the chart's numbers as CSV.
#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <charconv>
#include <clocale>
#include <cmath>
#include <fstream>
#include <sstream>

#include "scripted_dialogs.h"
#include "shell/results/best_values.h"
#include "shell/results/chart_data.h"
#include "shell/results/plot_stack.h"
#include "shell/results/results_chart.h"
#include "shell/results/results_format.h"
#include "shell/results/results_window.h"
#include "temp_folder.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;

// Handed to the window explicitly by show(), so the texts expected here do not depend on the
// default locale.
const QLocale spanish(QLocale::Spanish, QLocale::Spain);

// The PSNR is derived from mse, so the two columns cannot contradict each other. An mse of 0 gives
// no PSNR.
QualityMeasures measured(double mse, std::optional<double> ssim) {
  return {mse, psnrFromMse(mse), ssim};
}

// A run of G = 4 over 10 blocks of a 30 x 12 area, its grid 28 x 12.
RunSummary handWrittenRun() {
  // The convergence values are sums. best and seeds are divided by the 10 blocks, so best runs
  // from 600 / 10 = 60 to 400 / 10 = 40 and the largest seed is 90. total is divided by blocks
  // times population, so the mean runs from 400000 / 80 = 5000 to 4000 / 80 = 50. Tests below rely
  // on these numbers.
  RunSummary run;
  run.pictureWidth = 30, run.pictureHeight = 12;
  run.rows = 12, run.columns = 30;
  run.gridRows = 12, run.gridColumns = 28;
  run.parameters = {"1", "4", "1", "8"};
  run.seed = 7;
  run.convergence.blocks = 10;
  run.convergence.population = 8;
  run.convergence.seeds = {900, 700, 650};
  run.convergence.best = {600, 500, 450, 420, 400};
  run.convergence.total = {400000, 200000, 60000, 9000, 4000};  // the mean starts far above the best
  // The squared errors are sums over these pixels: 16000 / 160 = 100 at generation 0 and 12000 /
  // 160 = 75 at generation 1.
  run.quality.pixels = 160;
  run.quality.squaredErrors = {16000, 12000, 12800, 14400, 16000};
  CandidateMeasures all{};
  // Indexed like the table's rows: 0 is the doubling the gain is measured from, 4 is Lanczos with
  // the lowest error, and 6 is the restoration.
  const double mse[] = {100, 60, 70, 55, 50, 90, 100};
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = measured(mse[k], 0.5 + 0.01 * static_cast<double>(k));
  run.measures = all;
  return run;
}

class HandWrittenRun : public ::testing::Test {
 protected:
  void show(const RunSummary& run, const QLocale& locale = spanish) {
    // The window is given a pointer to the run, so it gets the fixture's copy, which outlives the
    // caller's temporary.
    run_ = run;
    results_ = std::make_unique<ResultsWindow>(dialogs_, locale, nullptr);
    results_->showRun(&run_, QString::fromStdString((temp_.path() / "foto.bmp").string()));
    results_->show();
    // Lets the layout take place, without which positions and sizes in the plots would not be
    // settled.
    QApplication::processEvents();
  }
  ResultsWindow& results() { return *results_; }
  QTableWidgetItem* item(int row, int column) { return results_->table()->item(row, column); }
  // In the order the chart holds its series. On the convergence chart that is the best at 0, the
  // seeds at 1 to 3 and the mean at 4. A series of another kind would come out as null.
  std::vector<QLineSeries*> lines(QChart* chart) {
    std::vector<QLineSeries*> all;
    for (QAbstractSeries* series : chart->series()) all.push_back(qobject_cast<QLineSeries*>(series));
    return all;
  }

  TempFolder temp_;
  ScriptedDialogs dialogs_;
  RunSummary run_;
  // Declared last and so destroyed first, before the dialogs and the run it was given.
  std::unique_ptr<ResultsWindow> results_;
};

// --- The table ---------------------------------------------------------------------------

struct BestCase {
  const char* name;
  // By candidate, in the order of the table's rows; the PSNR and the gain follow from it.
  std::array<double, 7> mse;
  std::array<std::optional<double>, 7> ssim;
  // One character per candidate, '*' where the column's best is marked.
  const char* bestMse;
  const char* bestPsnr;
  const char* bestSsim;
  // Differs from bestPsnr when a candidate equals the original, since no gain in dB can be given
  // for it.
  const char* bestGain;
};

class BestOfEachColumn : public HandWrittenRun, public ::testing::WithParamInterface<BestCase> {};

// The bold font and the tooltip have to agree with the pattern in each of the 28 cells, so a mark
// too many fails as well as one too few.
TEST_P(BestOfEachColumn, IsBoldWithATooltip) {
  const BestCase& c = GetParam();
  RunSummary run = handWrittenRun();
  for (std::size_t k = 0; k < 7; ++k) (*run.measures)[k] = measured(c.mse[k], c.ssim[k]);
  show(run);
  const char* expected[] = {c.bestMse, c.bestPsnr, c.bestSsim, c.bestGain};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 7; ++row) {
      const bool best = expected[column][row] == '*';
      QTableWidgetItem* cell = item(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->font().bold(), best) << "column " << column << " row " << row;
      EXPECT_EQ(cell->toolTip().contains(QString::fromUtf8("Mejor valor de la columna")), best)
          << "column " << column << " row " << row << ": " << cell->toolTip().toStdString();
    }
}

constexpr std::optional<double> none = std::nullopt;

// With errors of 40 in rows 1, 4 and 6, TiesAreAllMarked marks all three. Where the restoration
// has an error of 0 it wins on error and PSNR, but the gain goes to row 4 with its error of 50. In
// the last case the doubling has no PSNR to subtract, so the gain column stays unmarked.
INSTANTIATE_TEST_SUITE_P(
    Columns, BestOfEachColumn,
    ::testing::Values(
        BestCase{"AZoomBeatsTheRestoration", {100, 60, 70, 55, 50, 90, 100},
                 {0.5, 0.6, 0.55, 0.7, 0.65, 0.52, 0.5}, "....*..", "....*..", "...*...", "....*.."},
        BestCase{"TiesAreAllMarked", {100, 40, 70, 55, 40, 90, 40},
                 {0.8, 0.6, 0.8, 0.7, 0.65, 0.52, 0.5}, ".*..*.*", ".*..*.*", "*.*....", ".*..*.*"},
        // Equal pictures: no PSNR, which is the highest there is, and no gain.
        BestCase{"EqualPicturesHaveTheHighestPsnr", {100, 60, 70, 55, 50, 90, 0},
                 {0.5, 0.6, 0.55, 0.7, 0.65, 0.52, 1.0}, "......*", "......*", "......*", "....*.."},
        BestCase{"NoSsimOnASmallArea", {100, 60, 70, 55, 50, 90, 100},
                 {none, none, none, none, none, none, none}, "....*..", "....*..", ".......", "....*.."},
        // The doubling equal to the original: no gain can be said of anyone.
        BestCase{"NoGainWithoutTheDoublingsPsnr", {0, 60, 70, 55, 50, 90, 100},
                 {1.0, 0.6, 0.55, 0.7, 0.65, 0.52, 0.5}, "*......", "*......", "*......", "......."}),
    CaseName());

TEST_F(HandWrittenRun, TheGainIsThePsnrOverTheDoublingsInTheUsersLocale) {
  RunSummary run = handWrittenRun();
  (*run.measures)[6] = measured(0, 1.0);  // the restoration equal to the original
  show(run);
  const CandidateMeasures& m = *run.measures;
  // The doubling's gain over itself is 0 and has no sign.
  EXPECT_EQ(item(0, 3)->text(), "0,00");
  const double lanczos = *m[4].psnrDb - *m[0].psnrDb;
  EXPECT_EQ(item(4, 3)->text(), "+" + spanish.toString(lanczos, 'f', 2));
  // Written out as well, because the computed text above would share a mistake in the PSNR: 10
  // log10(100 / 50) = 3.01, and for the next row 10 log10(100 / 90) = 0.46.
  EXPECT_EQ(item(4, 3)->text(), "+3,01");
  EXPECT_EQ(item(5, 3)->text(), "+0,46");
  EXPECT_EQ(item(6, 3)->text(), "") << "the restoration has no PSNR";
  EXPECT_EQ(item(6, 1)->text(), QString::fromUtf8("∞"));
}

TEST_F(HandWrittenRun, WithoutMeasuresEveryCellIsADashAndNoneIsMarked) {
  RunSummary run = handWrittenRun();
  // No measures at all, which is shown as dashes and not as the blank cell that a single gain
  // without a value gets.
  run.measures.reset();
  show(run);
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(item(row, column)->text(), QString::fromUtf8("—"));
      EXPECT_FALSE(item(row, column)->font().bold());
    }
}

struct GainCase {
  const char* name;
  double gain;
  const char* text;
};

class GainFormat : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainFormat, HasASignAndTwoDecimals) {
  EXPECT_EQ(formatGain(spanish, GetParam().gain), QString::fromUtf8(GetParam().text));
}

// The sign is chosen after rounding: -0.004 rounds to zero and must read 0,00, not -0,00.
INSTANTIATE_TEST_SUITE_P(Gains, GainFormat,
                         ::testing::Values(GainCase{"Positive", 1.254, "+1,25"}, GainCase{"Negative", -0.4, "-0,40"},
                                           GainCase{"Zero", 0.0, "0,00"}, GainCase{"RoundsToZeroBelow", -0.004, "0,00"},
                                           GainCase{"RoundsToZeroAbove", 0.004, "0,00"},
                                           GainCase{"Large", 12345.5, "+12.345,50"}),
                         CaseName());

struct BestEntriesCase {
  const char* name;
  // An entry without a value cannot be the best, and a column of such entries has no mark.
  std::vector<std::optional<double>> column;
  Better better;
  std::vector<bool> marked;
};

class BestEntries : public ::testing::TestWithParam<BestEntriesCase> {};

TEST_P(BestEntries, MarksEveryEntryEqualToTheBest) {
  EXPECT_EQ(bestEntries(GetParam().column, GetParam().better), GetParam().marked);
}

// Infinity counts as a plain number and wins where higher is better. An empty column gives an
// empty result.
INSTANTIATE_TEST_SUITE_P(
    Columns, BestEntries,
    ::testing::Values(BestEntriesCase{"Lowest", {3.0, 1.0, 2.0}, Better::Lower, {false, true, false}},
                      BestEntriesCase{"Highest", {3.0, 1.0, 2.0}, Better::Higher, {true, false, false}},
                      BestEntriesCase{"Ties", {1.0, 2.0, 1.0}, Better::Lower, {true, false, true}},
                      BestEntriesCase{"MissingNeverBest", {none, 2.0, none}, Better::Lower, {false, true, false}},
                      BestEntriesCase{"NothingToMark", {none, none}, Better::Higher, {false, false}},
                      BestEntriesCase{"Infinity", {INFINITY, 2.0}, Better::Higher, {true, false}},
                      BestEntriesCase{"Empty", {}, Better::Higher, {}}),
    CaseName());

// --- The area ----------------------------------------------------------------------------

struct AreaCase {
  const char* name;
  // The text reports columns minus gridColumns as left out, for example 451 - 448 = 3.
  std::int32_t rows, columns, gridColumns;
  const char* text;
};

class AreaMeasured : public HandWrittenRun, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaMeasured, NamesTheGridAndTheColumnsLeftOut) {
  const AreaCase& c = GetParam();
  RunSummary run = handWrittenRun();
  run.rows = run.gridRows = c.rows;
  run.columns = c.columns;
  run.gridColumns = c.gridColumns;
  show(run);
  EXPECT_EQ(results().runDetail("area")->text(), QString::fromUtf8(c.text));
}

// One column left out needs the singular, and a grid of the full width drops the remark. Spanish
// grouping starts at five digits, which is why 1024 has no point and 12.344 has one.
INSTANTIATE_TEST_SUITE_P(
    Grids, AreaMeasured,
    ::testing::Values(
        AreaCase{"AWholeGrid", 48, 64, 64, "Se mide la rejilla de bloques: 64 columnas × 48 filas"},
        AreaCase{"ThreeColumnsLeftOut", 512, 451, 448,
                 "Se mide la rejilla de bloques: 448 columnas × 512 filas (la imagen tiene 451; las 3 últimas "
                 "columnas no se restauran)"},
        AreaCase{"OneColumnLeftOut", 48, 65, 64,
                 "Se mide la rejilla de bloques: 64 columnas × 48 filas (la imagen tiene 65; la última columna no "
                 "se restaura)"},
        AreaCase{"LargeNumbersTheSpanishWay", 1024, 12345, 12344,
                 "Se mide la rejilla de bloques: 12.344 columnas × 1024 filas (la imagen tiene 12.345; la última "
                 "columna no se restaura)"},
        AreaCase{"NarrowerThanABlock", 2, 3, 0,
                 "Se mide la rejilla de bloques: 0 columnas × 2 filas (la imagen tiene 3; las 3 últimas columnas "
                 "no se restauran)"}),
    CaseName());

// --- The plots ---------------------------------------------------------------------------

TEST_F(HandWrittenRun, AMeanFarAboveTheBestStartsOnALogarithmicAxis) {
  show(handWrittenRun());
  // The mean starts at 5000 per block against a best of 60, and this distance is what makes the
  // logarithmic scale the starting choice.
  EXPECT_TRUE(results().logarithmicScale()->isChecked());
  ASSERT_EQ(results().chart()->axes(Qt::Vertical).size(), 1);
  // The cast gives null for a linear axis, so it also tells which scale is in use.
  auto* axis = qobject_cast<QLogValueAxis*>(results().chart()->axes(Qt::Vertical)[0]);
  ASSERT_NE(axis, nullptr);
  // Every line shown lies inside: the mean starts at 5000 per block, the best ends at 40.
  EXPECT_LE(axis->min(), 40.0);
  EXPECT_GE(axis->max(), 5000.0);
  EXPECT_GT(axis->min(), 0.0);
  EXPECT_TRUE(results().chartView()->toolTip().isEmpty()) << "no zero to move";

  results().logarithmicScale()->click();
  // Fetched again, because changing the scale puts an axis of another type in its place.
  auto* linear = qobject_cast<QValueAxis*>(results().chart()->axes(Qt::Vertical)[0]);
  ASSERT_NE(linear, nullptr);
  EXPECT_GE(linear->min(), 0.0);
  EXPECT_GE(linear->max(), 5000.0);
  // The best, three seeds and the mean, kept through the change of scale.
  EXPECT_EQ(results().chart()->series().size(), 5);
}

TEST_F(HandWrittenRun, AMeanCloseToTheBestStartsOnALinearAxisFittedToTheLinesShown) {
  RunSummary run = handWrittenRun();
  // Written as population times blocks times the mean, so the mean runs from 75 to 42 beside a
  // best of 60 to 40.
  run.convergence.total = {8 * 10 * 75, 8 * 10 * 60, 8 * 10 * 50, 8 * 10 * 45, 8 * 10 * 42};
  show(run);
  EXPECT_FALSE(results().logarithmicScale()->isChecked());
  auto* axis = qobject_cast<QValueAxis*>(results().chart()->axes(Qt::Vertical)[0]);
  ASSERT_NE(axis, nullptr);
  EXPECT_GE(axis->min(), 0.0);
  EXPECT_LE(axis->min(), 40.0);
  EXPECT_GE(axis->max(), 90.0) << "the seeds are shown";
  // Without the seeds the axis fits the best and the mean (40 to 75).
  results().seedsShown()->click();
  // Read anew, since hiding lines fits the axis again and may replace it.
  axis = qobject_cast<QValueAxis*>(results().chart()->axes(Qt::Vertical)[0]);
  ASSERT_NE(axis, nullptr);
  EXPECT_LT(axis->max(), 90.0);
  EXPECT_GE(axis->max(), 75.0);
  EXPECT_GE(axis->min(), 30.0) << "fitted, not from 0";
  const auto series = lines(results().chart());
  ASSERT_EQ(series.size(), 5u);
  EXPECT_TRUE(series[0]->isVisible());
  EXPECT_TRUE(series[4]->isVisible());
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_FALSE(series[k]->isVisible()) << k;
    for (QLegendMarker* marker : results().chart()->legend()->markers(series[k])) EXPECT_FALSE(marker->isVisible());
  }
}

// The best moves little beside the mean and the seeds; alone it fills the
// axis, whatever the scale.
TEST_F(HandWrittenRun, TheBestAloneFillsTheAxis) {
  show(handWrittenRun());
  results().meanShown()->click();
  results().seedsShown()->click();
  // Set directly rather than by clicks, so both scales are tried whatever the run started on.
  for (bool logarithmic : {true, false}) {
    results().setLogarithmic(logarithmic);
    const auto series = lines(results().chart());
    ASSERT_EQ(series.size(), 5u);
    EXPECT_TRUE(series[0]->isVisible());
    for (std::size_t k = 1; k < 5; ++k) EXPECT_FALSE(series[k]->isVisible()) << k;
    const auto* axis = results().chart()->axes(Qt::Vertical)[0];
    const double low = logarithmic ? qobject_cast<const QLogValueAxis*>(axis)->min()
                                   : qobject_cast<const QValueAxis*>(axis)->min();
    const double high = logarithmic ? qobject_cast<const QLogValueAxis*>(axis)->max()
                                    : qobject_cast<const QValueAxis*>(axis)->max();
    // The best runs from 60 to 40 per block.
    EXPECT_LE(low, 40.0) << logarithmic;
    EXPECT_GE(high, 60.0) << logarithmic;
    // The part of the axis's length the best takes up. At least a half means high / low of at most
    // 2.25 on the logarithmic axis, since 1.5 squared is 2.25, and a span of at most 40 on the
    // linear one.
    const double share = logarithmic ? std::log(60.0 / 40) / std::log(high / low) : 20.0 / (high - low);
    EXPECT_GE(share, 0.5) << "the best spans most of the axis, logarithmic " << logarithmic;
  }
}

// A best that falls to 0 stays above 0 on a linear axis, and a logarithmic one
// draws the 0 at a floor the tooltip names.
TEST_F(HandWrittenRun, ZerosOnALogarithmicAxisAreDrawnAtAFloorTheTooltipNames) {
  RunSummary run = handWrittenRun();
  // Per block this is 60, 30, 2, 0, 0, and the last two have no logarithm.
  run.convergence.best = {600, 300, 20, 0, 0};
  show(run);
  ASSERT_TRUE(results().logarithmicScale()->isChecked());
  const auto floor = logarithmicFloor(run.convergence, {});
  ASSERT_TRUE(floor.has_value());
  EXPECT_DOUBLE_EQ(*floor, 0.2);  // a tenth of the smallest value shown, 2 per block
  const auto series = lines(results().chart());
  // Generation 3 has a best of 0 and is drawn at the floor, while generation 2 keeps its 20 / 10 =
  // 2.
  EXPECT_EQ(series[0]->at(3), QPointF(3, 0.2));
  EXPECT_EQ(series[0]->at(2), QPointF(2, 2.0));
  EXPECT_EQ(results().chartView()->toolTip(),
            QString::fromUtf8("Una escala logarítmica no llega a 0: los valores 0 se dibujan en 0,2"));
  auto* axis = qobject_cast<QLogValueAxis*>(results().chart()->axes(Qt::Vertical)[0]);
  ASSERT_NE(axis, nullptr);
  EXPECT_LE(axis->min(), 0.2);

  results().setLogarithmic(false);
  EXPECT_FALSE(results().logarithmicScale()->isChecked());
  EXPECT_EQ(lines(results().chart())[0]->at(3), QPointF(3, 0));
  // With a 0 among the values the linear axis begins exactly there and needs no floor, so the
  // tooltip goes.
  EXPECT_EQ(qobject_cast<QValueAxis*>(results().chart()->axes(Qt::Vertical)[0])->min(), 0.0);
  EXPECT_TRUE(results().chartView()->toolTip().isEmpty());
}

TEST(LogarithmicFloor, IsNoneWithoutZerosAndOneWithoutAPositiveValue) {
  ConvergenceRecord record;
  // Per block the seeds are 10 / 2 = 5 and the best is 2, then 1; the mean is 80 / 8 = 10, then 40
  // / 8 = 5.
  record.blocks = 2, record.population = 4;
  record.seeds = {10, 10, 10};
  record.best = {4, 2};
  record.total = {80, 40};
  EXPECT_EQ(logarithmicFloor(record, {}), std::nullopt);
  record.best = {0, 0};
  record.total = {0, 0};
  EXPECT_EQ(logarithmicFloor(record, {}), 0.5);  // a tenth of a seed's 5 per block
  // With the seeds hidden nothing positive is left to take a tenth of, and the floor falls back to
  // 1.
  EXPECT_EQ(logarithmicFloor(record, {.logarithmic = true, .seedsShown = false}), 1.0);
}

TEST_F(HandWrittenRun, TheQualityPlotIsBelowOnTheSameGenerationsWithTheCandidatesAsLines) {
  const RunSummary run = handWrittenRun();
  show(run);
  ASSERT_TRUE(results().plots()->showsQuality());
  EXPECT_TRUE(results().plots()->qualityView()->isVisible());
  EXPECT_FALSE(results().plots()->noQuality()->isVisible());
  QChart* quality = results().qualityChart();
  const auto series = lines(quality);
  // The PSNR of the best and six candidates; the measures hold seven, so one of them has no line
  // here.
  ASSERT_EQ(series.size(), 7u);
  EXPECT_EQ(series[0]->name(), "PSNR del mejor (dB)");
  ASSERT_EQ(series[0]->count(), 5);
  for (int p = 0; p < 5; ++p)
    EXPECT_EQ(series[0]->at(p), QPointF(p, *run.quality.psnrDb(static_cast<std::size_t>(p))));
  const char* names[] = {"Expandida en grises", "Zoom promedio",    "Zoom bilineal",
                         "Bicúbica (OpenCV)",   "Lanczos (OpenCV)", "Algoritmo genético"};
  // In the same order as names. The values are looked up through measuresOf, so the test does not
  // depend on the order in which the measures are stored.
  const Candidate candidates[] = {Candidate::ExpandedGray, Candidate::ZoomAveraged, Candidate::ZoomBilinear,
                                  Candidate::Bicubic,      Candidate::Lanczos,      Candidate::Restored};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(series[k + 1]->name(), QString::fromUtf8(names[k]));
    ASSERT_EQ(series[k + 1]->count(), 5) << names[k];
    for (int p = 0; p < 5; ++p)
      EXPECT_EQ(series[k + 1]->at(p).y(), *measuresOf(*run.measures, candidates[k]).psnrDb) << names[k];
  }
  // The same generations, and the same left and right edge of the plot.
  const auto* top = qobject_cast<QValueAxis*>(results().chart()->axes(Qt::Horizontal)[0]);
  const auto* bottom = qobject_cast<QValueAxis*>(quality->axes(Qt::Horizontal)[0]);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(top->min(), bottom->min());
  EXPECT_EQ(top->max(), bottom->max());
  // plotArea() is measured inside its own chart. Equal edges there mean aligned plots just when
  // both views start at the same x in their common parent, so that is checked first.
  const QPoint topLeft = results().chartView()->mapTo(results().plots(), QPoint(0, 0));
  const QPoint bottomLeft = results().plots()->qualityView()->mapTo(results().plots(), QPoint(0, 0));
  EXPECT_EQ(topLeft.x(), bottomLeft.x());
  EXPECT_DOUBLE_EQ(results().chart()->plotArea().left(), quality->plotArea().left());
  EXPECT_DOUBLE_EQ(results().chart()->plotArea().right(), quality->plotArea().right());
  // Two collapsed plots would be aligned too; this rules them out.
  EXPECT_GT(results().chart()->plotArea().width(), 100.0);
  // Still aligned at another width, and after the scale changed.
  results().resize(results().width() - 150, results().height());
  // The run starts on a logarithmic axis, so the click makes it linear, whose labels can have
  // another width.
  results().logarithmicScale()->click();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(results().chart()->plotArea().left(), results().qualityChart()->plotArea().left());
  EXPECT_DOUBLE_EQ(results().chart()->plotArea().right(), results().qualityChart()->plotArea().right());
}

TEST_F(HandWrittenRun, WithoutAQualityRecordTheSecondPlotSaysSo) {
  RunSummary run = handWrittenRun();
  run.quality = {};
  show(run);
  EXPECT_FALSE(results().plots()->showsQuality());
  EXPECT_FALSE(results().plots()->qualityView()->isVisible());
  ASSERT_TRUE(results().plots()->noQuality()->isVisible());
  EXPECT_EQ(results().plots()->noQuality()->text(), "Sin medidas de calidad");
  // The next run with one shows its plot again.
  const RunSummary measuredRun = handWrittenRun();
  // The same window is used again, so the notice has to give way to the plot.
  results().showRun(&measuredRun, "foto.bmp");
  QApplication::processEvents();
  EXPECT_TRUE(results().plots()->qualityView()->isVisible());
  EXPECT_FALSE(results().plots()->noQuality()->isVisible());
}

TEST_F(HandWrittenRun, TheSavedPictureHoldsBothPlots) {
  show(handWrittenRun());
  const fs::path png = temp_.path() / "graficas.png", svg = temp_.path() / "graficas.svg";
  // One answer is queued before each save, and the ending of its name goes with the format read
  // back below.
  dialogs_.queueFile(QString::fromStdString(png.string()));
  results().saveChart();
  dialogs_.queueFile(QString::fromStdString(svg.string()));
  results().saveChart();
  EXPECT_TRUE(dialogs_.messages().empty());
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
  EXPECT_EQ(image.size(), results().plots()->size());
  EXPECT_GE(image.height(), results().chartView()->height() + results().plots()->qualityView()->height());
  std::ifstream in(svg, std::ios::binary);
  std::ostringstream drawing;
  drawing << in.rdbuf();
  // Cut off before the accented letter, so the search does not depend on how the SVG encodes it.
  EXPECT_NE(drawing.str().find("Generaci"), std::string::npos);
  EXPECT_NE(drawing.str().find("PSNR del mejor"), std::string::npos) << "the quality plot is drawn";
}

TEST_F(HandWrittenRun, BeforeAnyRunThereIsNoCommandAndNothingToSave) {
  show(handWrittenRun());
  // A null run, given after a real one, has to take the window back to its empty look.
  results().showRun(nullptr, QString());
  EXPECT_TRUE(results().hint()->isVisible());
  EXPECT_FALSE(results().table()->isVisible());
  EXPECT_TRUE(results().repeatCommand().isEmpty());
  for (const char* button : {"guardarInforme", "guardarGrafica", "guardarDatos", "copiar"})
    EXPECT_FALSE(results().findChild<QPushButton*>(button)->isEnabled()) << button;
}

// --- The chart's numbers -----------------------------------------------------------------

TEST(ConvergenceCsv, HasAHeaderAndOneLinePerPointWithShortestNumbers) {
  ConvergenceRecord record;
  record.blocks = 3, record.population = 4;
  record.best = {10, 7, 5};
  record.total = {120, 60, 24};
  QualityRecord quality;
  quality.pixels = 48;
  quality.squaredErrors = {480, 100, 0};
  // Row 1 is 7 / 3, then 60 / (3 x 4) = 5, then 100 / 48 and the PSNR of that error. In the last
  // row the error is 0, so there is no PSNR and the cell stays empty.
  EXPECT_EQ(convergenceCsv(record, quality),
            "generacion,mejor_por_bloque,media_por_bloque,ecm,psnr_db\n"
            "0,3.3333333333333335,10,10,38.1308036086791\n"
            "1,2.3333333333333335,5,2.0833333333333335,44.94321598243498\n"
            "2,1.6666666666666667,2,0,\n");
}

TEST(ConvergenceCsv, LeavesEmptyWhatWasNotMeasured) {
  ConvergenceRecord record;  // no blocks: nothing per block
  record.population = 4;
  record.best = {0, 0};
  record.total = {0, 0};
  // The four commas stay, so a reader still finds five columns. With 0 blocks there is nothing to
  // divide by, and the cells are left empty.
  EXPECT_EQ(convergenceCsv(record, QualityRecord{}),
            "generacion,mejor_por_bloque,media_por_bloque,ecm,psnr_db\n0,,,,\n1,,,,\n");
  // With blocks the zeros are results and are written as 0; the quality cells stay empty, as the
  // record has no errors.
  record.blocks = 2;
  EXPECT_EQ(convergenceCsv(record, QualityRecord{}),
            "generacion,mejor_por_bloque,media_por_bloque,ecm,psnr_db\n0,0,0,,\n1,0,0,,\n");
}

// Every number reads back as the double it was, under a locale whose decimal
// separator is a comma.
TEST_F(HandWrittenRun, TheSavedDataReadBackExactlyWhateverTheLocale) {
  // Copied into a string, because the text setlocale returns may be overwritten by the next call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "es_ES.UTF-8");  // where the system has it
  QLocale::setDefault(spanish);
  const RunSummary run = handWrittenRun();
  show(run);
  const fs::path file = temp_.path() / "datos.csv";
  dialogs_.queueFile(QString::fromStdString(file.string()));
  results().findChild<QPushButton*>("guardarDatos")->click();
  // Put back before the checks, since a failing ASSERT in the loop would leave the test with the
  // locale changed.
  std::setlocale(LC_ALL, before.c_str());
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_EQ(dialogs_.asked().back().file.fileName, "convergencia.csv");
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "generacion,mejor_por_bloque,media_por_bloque,ecm,psnr_db");
  for (std::size_t p = 0; p < 5; ++p) {
    ASSERT_TRUE(std::getline(in, line)) << p;
    std::vector<double> fields;
    std::istringstream cells(line);
    // A decimal comma would split a number in two and show up as more than five fields.
    for (std::string cell; std::getline(cells, cell, ',');) {
      double value = 0;
      const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
      // The number has to take up the whole cell; trailing text counts as an error.
      EXPECT_TRUE(error == std::errc() && end == cell.data() + cell.size()) << line;
      fields.push_back(value);
    }
    ASSERT_EQ(fields.size(), 5u) << line;
    EXPECT_EQ(fields[0], static_cast<double>(p));
    // Compared for exact equality, which holds when the written text has enough digits to give
    // back the same double.
    EXPECT_EQ(fields[1], static_cast<double>(run.convergence.best[p]) / 10);
    EXPECT_EQ(fields[2], run.convergence.mean(p));
    EXPECT_EQ(fields[3], run.quality.mse(p));
    EXPECT_EQ(fields[4], *run.quality.psnrDb(p));
  }
  EXPECT_FALSE(std::getline(in, line));
}

TEST_F(HandWrittenRun, DataThatCannotBeWrittenIsNamedInAMessage) {
  show(handWrittenRun());
  // The parent folder does not exist, so the file cannot be opened for writing.
  const fs::path missing = temp_.path() / "no_existe" / "datos.csv";
  dialogs_.queueFile(QString::fromStdString(missing.string()));
  results().saveData();
  const auto messages = dialogs_.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QString::fromUtf8("No se pudieron guardar los datos «") +
                                  QString::fromStdString(missing.string()) +
                                  QString::fromUtf8("»: la carpeta no existe"));
  EXPECT_EQ(messages[0].title, "Error al guardar los datos");
  EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
}

}  // namespace
}  // namespace zub::test
