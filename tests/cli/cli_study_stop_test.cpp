// A study stopped by SIGINT or SIGTERM: the run in progress ends, the CSV
// keeps the rows of the finished runs, whole, and nothing else is left.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "study_csv_reader.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using namespace std::chrono_literals;
using test::PrintTo;
using test::RunningCli;

// Generous: only a tool that never stops reaches it.
constexpr auto hangLimit = 300s;

struct StudyStopCase {
  const char* name;
  int signal;
  int exitCode;
  bool atTheStart;  // already waiting as the tool begins
};

class CliStudyStop : public ::testing::TestWithParam<StudyStopCase> {
 protected:
  test::TempFolder dir;
};

TEST_P(CliStudyStop, KeepsTheFinishedRunsWhole) {
  const StudyStopCase& c = GetParam();
  ASSERT_FALSE(savePictureBmp(test::patternPicture(64, 600), dir / "foto.bmp").has_value());
  RunningCli running({"--estudio", "estudio.csv", "--repeticiones", "1000", "--semilla", "1", "--iteraciones", "20",
                      "--poblacion", "60", "--hilos", "2", "foto.bmp"},
                     dir.path(), c.atTheStart ? c.signal : 0);
  const auto csv = dir / "estudio.csv";
  // The header, the picture's five references and two runs.
  if (!c.atTheStart) {
    ASSERT_TRUE(running.pollUntil([&] { return csvRows(test::slurp(csv)).size() >= 8; }, hangLimit));
    running.signal(c.signal);
  }
  const auto r = running.finishWithin(hangLimit);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_NE(r.err.find("Estudio detenido: estudio.csv guarda "), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  const std::string text = test::slurp(csv);
  const std::vector<CsvRow> rows = csvRows(text);
  ASSERT_FALSE(rows.empty()) << "a row cut short:\n" << text;
  for (const CsvRow& row : rows) EXPECT_EQ(row.size(), 16u);
  if (c.atTheStart) {
    EXPECT_EQ(rows.size(), 1u);
  } else {
    EXPECT_GE(rows.size(), 8u);
    EXPECT_LT(rows.size(), 6u + 1000u);
    // The runs in their order, as many as it says it keeps.
    for (std::size_t k = 6; k < rows.size(); ++k) EXPECT_EQ(rows[k][6], std::to_string(k - 5));
    EXPECT_NE(r.err.find("guarda " + std::to_string(rows.size() - 6) + " de 1000"), std::string::npos) << r.err;
  }
  // Nothing else, not even a file half-way to its name.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name != ".cli-stdout" && name != ".cli-stderr") names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"foto.bmp", "estudio.csv"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStudyStop,
                         ::testing::Values(StudyStopCase{"InterruptDuringTheRuns", SIGINT, 130, false},
                                           StudyStopCase{"TerminateDuringTheRuns", SIGTERM, 143, false},
                                           StudyStopCase{"InterruptAtTheStart", SIGINT, 130, true},
                                           StudyStopCase{"TerminateAtTheStart", SIGTERM, 143, true}),
                         test::CaseName());

}  // namespace
}  // namespace zub::test
