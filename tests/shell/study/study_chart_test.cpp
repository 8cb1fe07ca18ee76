// The study's points and chart: runs gathered by the swept value in the
// sweep's order, mean ± deviation over the seeds; one mean line per measured
// picture with a two-point bar for each value that has a deviation, kept out
// of the legend, and a flat line per reference.
#include <gtest/gtest.h>

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>

#include "shell/study/study_chart.h"
#include "shell/study/study_points.h"

namespace zub::test {
namespace {

study::StudyPlan planOf(std::vector<std::string> values, std::uint64_t repetitions) {
  study::StudyPlan plan;
  plan.sweeps = {study::Sweep{study::StudyParameter::Iteraciones, std::move(values)}};
  plan.repetitions = repetitions;
  return plan;
}

RunSummary runWith(double psnr, double unsmoothed) {
  RunSummary run;
  CandidateMeasures measures{};
  for (std::size_t k = 0; k < 5; ++k) measures[k] = {1, 20.0 + static_cast<double>(k), 0.5};
  measures[static_cast<std::size_t>(Candidate::RestoredUnsmoothed)] = {1, unsmoothed, 0.7};
  measures[static_cast<std::size_t>(Candidate::Restored)] = {1, psnr, 0.8};
  run.measures = measures;
  return run;
}

TEST(StudyPoints, GatherTheSeedsOfEachValueInTheSweepsOrder) {
  shell::StudyPoints points(planOf({"5", "1"}, 2));
  points.add(2, runWith(30, 31));  // value "1", first seed
  points.add(0, runWith(28, 29));
  points.add(1, runWith(30, 29));
  const auto shown = points.points();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->value, "5");
  EXPECT_EQ(shown[0]->x, 5);
  EXPECT_EQ(shown[0]->psnr, (std::vector<double>{28, 30}));
  EXPECT_EQ(shown[0]->psnrUnsmoothed, (std::vector<double>{29, 29}));
  EXPECT_EQ(shown[0]->runs, 2u);
  EXPECT_EQ(shown[1]->value, "1");
  EXPECT_EQ(shown[1]->runs, 1u);
  EXPECT_EQ(points.runs(), 3u);
  EXPECT_EQ(points.references()[0], 20.0);
  EXPECT_EQ(points.references()[4], 24.0);
}

TEST(StudyPoints, APerfectMatchIsLeftOutOfTheMean) {
  shell::StudyPoints points(planOf({"1"}, 2));
  RunSummary perfect = runWith(0, 0);
  (*perfect.measures)[static_cast<std::size_t>(Candidate::Restored)].psnrDb.reset();
  points.add(0, perfect);
  points.add(1, runWith(30, 31));
  EXPECT_EQ(points.points()[0]->psnr, (std::vector<double>{30}));
  EXPECT_EQ(points.points()[0]->runs, 2u);
}

TEST(StudyChart, DrawsTheMeansTheirBarsAndTheReferences) {
  shell::StudyPoints points(planOf({"1", "2", "3"}, 2));
  for (std::uint64_t index = 0; index < 5; ++index)  // the last value has one seed: no bar
    points.add(index, runWith(28 + static_cast<double>(index), 29 + static_cast<double>(index % 2)));
  QChart chart;
  shell::fillStudyChart(chart, points, "Núm. iteraciones", QLocale(QLocale::Spanish, QLocale::Spain));
  int means = 0, bars = 0, references = 0;
  for (QAbstractSeries* series : chart.series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    ASSERT_NE(line, nullptr);
    if (line->name().isEmpty()) {
      ++bars;
      for (QLegendMarker* marker : chart.legend()->markers(line)) EXPECT_FALSE(marker->isVisible());
      ASSERT_EQ(line->count(), 2);
      EXPECT_EQ(line->at(0).x(), line->at(1).x());
      EXPECT_LT(line->at(0).y(), line->at(1).y());
    } else if (line->count() == 2 && line->at(0).y() == line->at(1).y() && line->at(0).y() < 25) {
      ++references;
    } else {
      ++means;
      EXPECT_EQ(line->count(), 3);
    }
  }
  EXPECT_EQ(means, 2);
  EXPECT_EQ(bars, 4);  // two values with two seeds, for each of the two means
  EXPECT_EQ(references, 5);
  // Filled again, it starts afresh.
  shell::fillStudyChart(chart, points, "Núm. iteraciones", QLocale::c());
  EXPECT_EQ(chart.series().size(), 2 + 4 + 5);
  EXPECT_EQ(chart.axes().size(), 2);
}

}  // namespace
}  // namespace zub::test
