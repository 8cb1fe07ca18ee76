// The study's CSV rows: RFC 4180 quoting of the picture's name, reals as the
// report writes them, empty cells for values that do not exist, and the file
// rewritten whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "case_name.h"
#include "study/study_csv.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Checks a study's CSV text at three levels: one cell (csvField, realText), one row (runRow,
// referenceRows) and the file on disk kept by StudyCsv. The row tests share measuredRun(), whose
// numbers differ by candidate, so a cell taken from the wrong one shows in the expected text. The
// file tests read the disk again with slurp() and compare it with the header plus the added rows.
// StudyCsv is used in one order: start() writes the header, add() appends rows, finish() settles
// writes still pending.
struct FieldCase {
  const char* name;
  const char* text;
  const char* field;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedOnlyWhenItMustBe) { EXPECT_EQ(study::csvField(GetParam().text), GetParam().field); }

// A comma, a double quote, a line feed or a carriage return forces the quotes; blanks, accented
// letters and an empty text do not. Inner quotes are doubled.
const FieldCase fieldCases[] = {
    {"Plain", "foto.bmp", "foto.bmp"},
    {"Blanks", "mi foto.bmp", "mi foto.bmp"},
    {"Comma", "a,b.bmp", "\"a,b.bmp\""},
    {"Quote", "la \"mejor\".bmp", "\"la \"\"mejor\"\".bmp\""},
    {"LineFeed", "a\nb.bmp", "\"a\nb.bmp\""},
    {"CarriageReturn", "a\rb.bmp", "\"a\rb.bmp\""},
    {"Empty", "", ""},
    {"Accents", "cañón.jpg", "cañón.jpg"},
};
INSTANTIATE_TEST_SUITE_P(Fields, CsvField, ::testing::ValuesIn(fieldCases), CaseName());

struct RealCase {
  const char* name;
  double value;
};

class CsvReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(CsvReal, IsWrittenAsTheReportWritesIt) {
  const double value = GetParam().value;
  EXPECT_EQ(study::realText(value), nlohmann::json(value).dump());
  // Reading the text back must give the very same double, so the comparison is exact, with no
  // tolerance.
  EXPECT_EQ(std::stod(study::realText(value)), value);
}

// Values where number formats tend to part: dump() writes 30.0 and not 30, 1e5 as 100000.0, and
// turns to an exponent for 1.5e-7 and 1.25e20. A third needs its full digits to be read back
// unchanged.
const RealCase realCases[] = {
    {"Whole", 30.0},        {"Tenth", 0.1},          {"Third", 1.0 / 3.0}, {"Tiny", 1.5e-7},
    {"Large", 1.25e20},     {"HundredThousand", 1e5}, {"Zero", 0.0},       {"Psnr", 33.6677988936351},
};
INSTANTIATE_TEST_SUITE_P(Reals, CsvReal, ::testing::ValuesIn(realCases), CaseName());

RunSummary measuredRun() {
  RunSummary run;
  run.parameters = {"0.5", "3", "1", "30"};
  // The largest 64-bit unsigned value: passed through a double it would lose its last digits, so
  // the expected rows show that seeds are written as integers.
  run.seed = 18446744073709551615u;
  CandidateMeasures measures{};
  // Candidate k gets k + 0.5, 20 + k and 0.25, so a cell tells where it came from: 6.5,26.0 is
  // index 6, the restored one, and 2.5,22.0 is index 2.
  for (std::size_t k = 0; k < measures.size(); ++k)
    measures[k] = {static_cast<double>(k) + 0.5, 20.0 + static_cast<double>(k), 0.25};
  run.measures = measures;
  run.convergence.blocks = 4;
  run.convergence.population = 30;
  run.convergence.best = {100, 10};
  run.convergence.total = {6000, 1200};
  run.seconds.restoration = 0.125;
  return run;
}

TEST(CsvRows, ARunHoldsTheRestorationsMeasures) {
  EXPECT_EQ(study::runRow("a,b.bmp", measuredRun()),
            "\"a,b.bmp\",genetico,0.5,3,1,30,18446744073709551615,6.5,26.0,0.25,5.5,25.0,0.25,2.5,10.0,0.125\n");
}

TEST(CsvRows, ValuesThatDoNotExistAreEmpty) {
  RunSummary run = measuredRun();
  (*run.measures)[static_cast<std::size_t>(Candidate::Restored)] = {0.0, std::nullopt, std::nullopt};
  // A measure of 0.0 is written as a number, while the two missing ones leave empty cells; their
  // commas stay, so later columns do not move.
  EXPECT_EQ(study::runRow("f.bmp", run), "f.bmp,genetico,0.5,3,1,30,18446744073709551615,0.0,,,5.5,25.0,0.25,2.5,10.0,0.125\n");
  run.measures.reset();
  run.convergence = {};
  run.seconds.restoration.reset();
  EXPECT_EQ(study::runRow("f.bmp", run), "f.bmp,genetico,0.5,3,1,30,18446744073709551615,,,,,,,,,\n");
}

TEST(CsvRows, TheReferencesLeaveTheRunsColumnsEmpty) {
  EXPECT_EQ(study::referenceRows("f.bmp", measuredRun()),
            "f.bmp,expandida_gris,,,,,,0.5,20.0,0.25,,,,,,\n"
            "f.bmp,zoom_promedio,,,,,,1.5,21.0,0.25,,,,,,\n"
            "f.bmp,zoom_bilineal,,,,,,2.5,22.0,0.25,,,,,,\n"
            "f.bmp,bicubica,,,,,,3.5,23.0,0.25,,,,,,\n"
            "f.bmp,lanczos,,,,,,4.5,24.0,0.25,,,,,,\n");
  RunSummary unmeasured = measuredRun();
  unmeasured.measures.reset();
  // The 32 characters are the 20 of name and candidate plus 12 commas, enough to run past the
  // three measure cells: the row is still written when nothing was measured.
  EXPECT_EQ(study::referenceRows("f.bmp", unmeasured).substr(0, 32), "f.bmp,expandida_gris,,,,,,,,,,,,");
}

// Every row has the header's 16 columns.
TEST(CsvRows, HaveTheHeadersColumns) {
  // Counts commas without regard to quotes, so it suits names that have none: f.bmp gives 16, but
  // a quoted "a,b.bmp" would give 17.
  const auto columns = [](const std::string& line) { return std::count(line.begin(), line.end(), ',') + 1; };
  EXPECT_EQ(columns(std::string(study::studyCsvHeader)), 16);
  EXPECT_EQ(columns(study::runRow("f.bmp", measuredRun())), 16);
  std::istringstream references(study::referenceRows("f.bmp", measuredRun()));
  for (std::string line; std::getline(references, line);) EXPECT_EQ(columns(line), 16) << line;
}

// Opens the file anew at each call, so it gives what is on disk at that moment. Binary mode keeps
// line ends as written; a file that cannot be opened gives an empty text.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CsvFile, IsTheHeaderAndEveryRowAddedSoFar) {
  TempFolder folder;
  study::StudyCsv csv(folder / "estudio.csv");
  ASSERT_FALSE(csv.start());
  EXPECT_EQ(slurp(folder / "estudio.csv"), study::studyCsvHeader);
  ASSERT_FALSE(csv.add("a\n"));
  ASSERT_FALSE(csv.add("b\nc\n"));
  EXPECT_EQ(slurp(folder / "estudio.csv"), std::string(study::studyCsvHeader) + "a\nb\nc\n");
  EXPECT_EQ(csv.text(), slurp(folder / "estudio.csv"));
}

// Written behind or waited for, the file ends as the text added so far.
struct WritingCase {
  const char* name;
  study::StudyCsv::Writing writing;
};

class CsvFileWriting : public ::testing::TestWithParam<WritingCase> {};

std::string numberedRow(int k) { return "f.bmp,genetico," + std::to_string(k) + ",,,,,,,,,,,,,\n"; }

TEST_P(CsvFileWriting, EndsWithEveryRowAdded) {
  TempFolder folder;
  study::StudyCsv csv(folder / "estudio.csv", GetParam().writing);
  ASSERT_FALSE(csv.start());
  EXPECT_EQ(slurp(folder / "estudio.csv"), study::studyCsvHeader);  // the header is always waited for
  std::string expected(study::studyCsvHeader);
  for (int k = 0; k < 40; ++k) {
    ASSERT_FALSE(csv.add(numberedRow(k)));
    expected += numberedRow(k);
  }
  // Has to come before the file is read: in Behind mode add() may return before its row is on
  // disk.
  EXPECT_FALSE(csv.finish());
  EXPECT_EQ(slurp(folder / "estudio.csv"), expected);
  EXPECT_EQ(csv.text(), expected);
}

// A study that stops without finish() (its end on an error path) still
// leaves the file whole, with every row added.
TEST_P(CsvFileWriting, EndedWithoutFinishHoldsEveryRowAdded) {
  TempFolder folder;
  std::string text;
  {
    study::StudyCsv csv(folder / "estudio.csv", GetParam().writing);
    ASSERT_FALSE(csv.start());
    for (int k = 0; k < 10; ++k) ASSERT_FALSE(csv.add(numberedRow(k)));
    // Copied while csv lives; the block's end destroys it, and the destructor must be done writing
    // before slurp() reads.
    text = csv.text();
  }
  EXPECT_EQ(slurp(folder / "estudio.csv"), text);
}

const WritingCase writingCases[] = {
    {"Waited", study::StudyCsv::Writing::Waited},
    {"Behind", study::StudyCsv::Writing::Behind},
};
INSTANTIATE_TEST_SUITE_P(Ways, CsvFileWriting, ::testing::ValuesIn(writingCases), CaseName());

// Behind, a write that fails is told by finish(), or by the add() after it,
// once; every add() after it tells it again and writes nothing.
TEST(CsvFileBehind, AFailedWriteIsToldByFinishThenByEveryAdd) {
  TempFolder folder;
  const auto sub = folder / "sub";
  std::filesystem::create_directory(sub);
  study::StudyCsv csv(sub / "estudio.csv", study::StudyCsv::Writing::Behind);
  ASSERT_FALSE(csv.start());
  ASSERT_FALSE(csv.add("a\n"));
  // Settles row a before the folder goes, so the failure told later belongs to row b. The add()
  // below also shows that finish() does not close the file to more rows.
  ASSERT_FALSE(csv.finish());
  EXPECT_EQ(slurp(sub / "estudio.csv"), std::string(study::studyCsvHeader) + "a\n");
  std::filesystem::remove_all(sub);
  EXPECT_FALSE(csv.add("b\n"));  // written behind: told later
  const auto failure = csv.finish();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, WriteFailure::FolderMissing);
  const auto later = csv.add("c\n");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->failure, WriteFailure::FolderMissing);
  EXPECT_FALSE(csv.finish());  // told already
  EXPECT_FALSE(std::filesystem::exists(sub));
}

// Waited, each add() tells its own write's failure and finish() has nothing
// to tell.
TEST(CsvFileWaited, EachAddTellsItsOwnFailure) {
  TempFolder folder;
  const auto sub = folder / "sub";
  std::filesystem::create_directory(sub);
  study::StudyCsv csv(sub / "estudio.csv");
  ASSERT_FALSE(csv.start());
  std::filesystem::remove_all(sub);
  const auto failure = csv.add("a\n");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, WriteFailure::FolderMissing);
  EXPECT_FALSE(csv.finish());
}

TEST(CsvFile, InAMissingFolderIsRefused) {
  TempFolder folder;
  study::StudyCsv csv(folder / "no" / "estudio.csv");
  const auto failure = csv.start();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, WriteFailure::FolderMissing);
}

}  // namespace
}  // namespace zub::test
