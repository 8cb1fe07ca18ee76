// The command-line tool's parameter studies end to end: every row equal, digit
// for digit, to the report of the same single run; the parts' rows, one after
// the other, the whole study's; the options refused before anything runs;
// nothing written but the CSV; the summary and the seed told.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "study_csv_reader.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;
using test::runCli;
using Json = nlohmann::ordered_json;

// Runs the command-line tool on small made-up pictures in a temporary folder, then checks its exit
// code, its two outputs and the files it leaves. The base fixture writes the pictures, reads a CSV
// back as text cells and lists the folder; two fixtures derived from it add a test parameter. The
// tests count on one layout: a header, then for a picture its five reference rows followed by its
// runs, so a single picture's runs start at index 6. Cells are compared as text, so a change in
// how a value is printed fails as surely as a change in the value.
constexpr int kWidth = 45, kHeight = 30;

// Columns of the CSV.
enum Column {
  // The enumerators are cell indexes, from Imagen at 0 to Segundos at 15, so their order must
  // follow the CSV's header. Columns comes last and is therefore the number of cells in a row, 16;
  // a new column goes before it.
  Imagen, Candidata, Umbral, Iteraciones, Ws, Poblacion, Semilla, Ecm, Psnr, Ssim, EcmSinSuavizar,
  PsnrSinSuavizar, SsimSinSuavizar, MejorPorBloque, MediaPorBloque, Segundos, Columns
};

// Each test gets its own fixture object and so its own folder member, which lets the tests reuse
// names such as estudio.csv.
class CliStudy : public ::testing::Test {
 protected:
  // The save gives back an error only on failure, so no value means the picture was written. A
  // failed ASSERT here leaves this helper alone: the test that called it carries on, already
  // marked as failed.
  void picture(const std::string& name, int width = kWidth, int height = kHeight) {
    ASSERT_FALSE(savePictureBmp(test::patternPicture(width, height), dir / name).has_value());
  }
  std::vector<CsvRow> rows(const std::string& csv) { return csvRows(test::slurp(dir / csv)); }
  // The files the tool left in the folder, but the two its output went to.
  std::set<std::string> names() const {
    // A set, so the comparison with the expected names does not depend on the order in which the
    // folder is listed.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name != ".cli-stdout" && name != ".cli-stderr") found.insert(name);
    }
    return found;
  }
  test::TempFolder dir;
};

// A report's value as the CSV's cell holds it: empty for null.
std::string cell(const Json& value) { return value.is_null() ? std::string() : value.dump(); }

// Counts on the three measures being neighbours in the order error, PSNR, SSIM: from Ecm it checks
// cells 7 to 9, from EcmSinSuavizar cells 10 to 12. The measures must hold all three keys, as
// reading a missing key of a const Json is undefined.
void expectMeasuresAt(const CsvRow& row, std::size_t first, const Json& measures, const std::string& what) {
  EXPECT_EQ(row[first], cell(measures["ecm"])) << what;
  EXPECT_EQ(row[first + 1], cell(measures["psnr_db"])) << what;
  EXPECT_EQ(row[first + 2], cell(measures["ssim"])) << what;
}

// Runs one study, then repeats each of its runs alone with the parameters read from the row
// itself, and compares the row with that run's JSON report. The cells must therefore also be
// values the options accept.
TEST_F(CliStudy, EveryRowIsTheReportOfTheSameSingleRun) {
  // The comma and the quotes in the name force the CSV to quote the cell and double the inner
  // quotes; reading it back must give the same name.
  picture("a,b \"c\".bmp");
  // Two weights (0.5 and 1.5) by two iteration counts by two repetitions make the 8 runs expected
  // below.
  const auto study = runCli({"--estudio", "estudio.csv", "--barrido", "ws=0.5:1.5:1", "--barrido",
                             "iteraciones=1,3", "--repeticiones", "2", "--semilla", "41", "--umbral", "0.7",
                             "--hilos", "2", "--silencioso", "a,b \"c\".bmp"},
                            dir.path());
  ASSERT_EQ(study.exitCode, 0) << study.err;
  const std::vector<CsvRow> all = rows("estudio.csv");
  ASSERT_EQ(all.size(), 1u + 5u + 8u);
  // The first nine bytes of the raw file, which shows that nothing, such as a byte order mark,
  // stands before the header.
  EXPECT_EQ(test::slurp(dir / "estudio.csv").substr(0, all.size() ? 9 : 0), "imagen,ca");
  for (const CsvRow& row : all) ASSERT_EQ(row.size(), static_cast<std::size_t>(Columns));

  Json first;
  // Index 0 is the header and 1 to 5 are the references, so the runs begin at 6.
  for (std::size_t k = 6; k < all.size(); ++k) {
    const CsvRow& row = all[k];
    EXPECT_EQ(row[Candidata], "genetico");
    const std::string report = "informe" + std::to_string(k) + ".json";
    const auto single = runCli({"--semilla", row[Semilla], "--umbral", row[Umbral], "--iteraciones",
                                row[Iteraciones], "--ws", row[Ws], "--poblacion", row[Poblacion], "--hilos", "2",
                                "--salida", "etapas", "--informe", report, "--silencioso", "a,b \"c\".bmp"},
                               dir.path());
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const Json r = Json::parse(test::slurp(dir / report));
    // One report is enough for the references checked at the end, since they do not depend on the
    // run's parameters.
    if (k == 6) first = r;
    const std::string what = "row " + std::to_string(k);
    // The name, the parameters and the seed are strings in the report, so they are taken with get:
    // dump would put quotes around them.
    EXPECT_EQ(row[Imagen], r["imagen"].get<std::string>()) << what;
    EXPECT_EQ(row[Umbral], r["parametros"]["umbral"].get<std::string>()) << what;
    EXPECT_EQ(row[Iteraciones], r["parametros"]["iteraciones"].get<std::string>()) << what;
    EXPECT_EQ(row[Ws], r["parametros"]["ws"].get<std::string>()) << what;
    EXPECT_EQ(row[Poblacion], r["parametros"]["poblacion"].get<std::string>()) << what;
    EXPECT_EQ(row[Semilla], r["semilla"].get<std::string>()) << what;
    expectMeasuresAt(row, Ecm, r["medidas"]["genetico"], what);
    expectMeasuresAt(row, EcmSinSuavizar, r["medidas"]["genetico_sin_suavizar"], what);
    const Json& convergence = r["convergencia"];
    // The report holds the best value as a total over the blocks, the CSV as a mean per block. The
    // division is done in double and printed by the same library, so that even the last digit can
    // be compared.
    EXPECT_EQ(row[MejorPorBloque],
              Json(convergence["mejor"].back().get<double>() / convergence["bloques"].get<double>()).dump())
        << what;
    EXPECT_EQ(row[MediaPorBloque], convergence["media"].back().dump()) << what;
    // The time changes from one run to the next, so only its presence can be checked.
    EXPECT_FALSE(row[Segundos].empty()) << what;
  }
  // The grid in its order, the last sweep fastest, the seeds innermost.
  const std::vector<std::vector<std::string>> grid{{"0.5", "1", "41"}, {"0.5", "1", "42"}, {"0.5", "3", "41"},
                                                   {"0.5", "3", "42"}, {"1.5", "1", "41"}, {"1.5", "1", "42"},
                                                   {"1.5", "3", "41"}, {"1.5", "3", "42"}};
  // The seed starts at 41 and goes up by one with each repetition, then starts again at 41 for the
  // next combination: both runs of ws 0.5 with 1 iteration come before the first with 3.
  for (std::size_t k = 0; k < grid.size(); ++k)
    EXPECT_EQ((std::vector<std::string>{all[6 + k][Ws], all[6 + k][Iteraciones], all[6 + k][Semilla]}), grid[k]);
  // The references, of the same picture in any run.
  const char* references[] = {"expandida_gris", "zoom_promedio", "zoom_bilineal", "bicubica", "lanczos"};
  for (std::size_t k = 0; k < 5; ++k) {
    const CsvRow& row = all[1 + k];
    EXPECT_EQ(row[Imagen], "a,b \"c\".bmp");
    EXPECT_EQ(row[Candidata], references[k]);
    expectMeasuresAt(row, Ecm, first["medidas"][references[k]], references[k]);
    // These are the columns that only a run can fill. Ecm, Psnr and Ssim are left out because the
    // references do have them, checked just above.
    for (int column : {Umbral, Iteraciones, Ws, Poblacion, Semilla, EcmSinSuavizar, PsnrSinSuavizar,
                       SsimSinSuavizar, MejorPorBloque, MediaPorBloque, Segundos})
      EXPECT_EQ(row[column], "") << references[k] << " column " << column;
  }
}

// A grid of fewer than 11 rows has no SSIM: its cells are empty, where the
// report has null.
TEST_F(CliStudy, ValuesThatDoNotExistAreEmptyCells) {
  // Nine rows, under the eleven that SSIM needs.
  picture("chica.bmp", 16, 9);
  ASSERT_EQ(runCli({"--estudio", "estudio.csv", "--semilla", "5", "chica.bmp"}, dir.path()).exitCode, 0);
  // The same picture and seed as the study, with the other parameters left at their defaults in
  // both, so the two results can be compared.
  ASSERT_EQ(runCli({"--semilla", "5", "--informe", "informe.json", "--silencioso", "chica.bmp"}, dir.path()).exitCode,
            0);
  const Json r = Json::parse(test::slurp(dir / "informe.json"));
  // Makes sure that the picture really is too small; without this the empty cells below would
  // prove nothing about null.
  ASSERT_TRUE(r["medidas"]["genetico"]["ssim"].is_null());
  const std::vector<CsvRow> all = rows("estudio.csv");
  ASSERT_EQ(all.size(), 1u + 5u + 1u);
  // Starts at 1 to take in the references too: they lack SSIM as well, but must still have their
  // error.
  for (std::size_t k = 1; k < all.size(); ++k) {
    ASSERT_EQ(all[k].size(), static_cast<std::size_t>(Columns));
    EXPECT_EQ(all[k][Ssim], "") << all[k][Candidata];
    EXPECT_FALSE(all[k][Ecm].empty()) << all[k][Candidata];
  }
  expectMeasuresAt(all[6], Ecm, r["medidas"]["genetico"], "genetico");
  expectMeasuresAt(all[6], EcmSinSuavizar, r["medidas"]["genetico_sin_suavizar"], "genetico_sin_suavizar");
  expectMeasuresAt(all[1], Ecm, r["medidas"]["expandida_gris"], "expandida_gris");
}

// Run without --silencioso, so that the summary reaches standard output while the folder gains the
// CSV alone.
TEST_F(CliStudy, WritesNothingButItsCsvAndEndsWithItsSummary) {
  picture("foto.bmp");
  const auto r = runCli({"--estudio", "estudio.csv", "--barrido", "poblacion=10,20", "--semilla", "3", "foto.bmp"},
                        dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(names(), (std::set<std::string>{"foto.bmp", "estudio.csv"}));
  // rfind from position 0 can only match at the beginning, so this asks that the output start with
  // the picture's name.
  EXPECT_EQ(r.out.rfind("Imagen: foto.bmp\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("  1       3            1   10         1  "), std::string::npos) << r.out;
  // Each population has a single run here, and a dash is expected where the spread would be.
  EXPECT_NE(r.out.find(" ± —"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Referencias:\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    lanczos  "), std::string::npos) << r.out;
  // Not a terminal: no progress, and the seed was given.
  EXPECT_EQ(r.err, "");
}

// No seed is given, so this also covers the line that tells the clock's seed, which must be
// silenced with the rest. The CSV is still written in full.
TEST_F(CliStudy, SilentSaysNothing) {
  picture("foto.bmp");
  const auto r = runCli({"--estudio", "estudio.csv", "--silencioso", "foto.bmp"}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(rows("estudio.csv").size(), 1u + 5u + 1u);
}

TEST_F(CliStudy, AClockSeedIsToldAndStartsTheSeeds) {
  picture("foto.bmp");
  const auto r = runCli({"--estudio", "estudio.csv", "--repeticiones", "3", "foto.bmp"}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Must be an ASSERT: the next line skips these nine characters and reads a number, and would
  // throw on a shorter or different text.
  ASSERT_EQ(r.err.rfind("Semilla: ", 0), 0u) << r.err;
  // stoull stops at the first character that is not a digit, so whatever follows the seed does no
  // harm.
  const std::uint64_t seed = std::stoull(r.err.substr(9));
  const std::vector<CsvRow> all = rows("estudio.csv");
  ASSERT_EQ(all.size(), 1u + 5u + 3u);
  // A told seed of 100 would mean rows with 100, 101 and 102.
  for (std::uint64_t k = 0; k < 3; ++k) EXPECT_EQ(all[6 + k][Semilla], std::to_string(seed + k));
}

// The good picture goes first, so its header, references and run are already written when the
// second one fails. The broken picture must add no rows, not even references.
TEST_F(CliStudy, APictureThatCannotBeOpenedEndsTheStudyKeepingItsRows) {
  picture("foto.bmp");
  // The temporary stream is closed at the end of this statement, so the tool finds the file
  // complete.
  std::ofstream(dir / "rota.bmp") << "no es una imagen";
  const auto r = runCli({"--estudio", "estudio.csv", "--semilla", "1", "foto.bmp", "rota.bmp"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("No se puede abrir la imagen \"rota.bmp\""), std::string::npos) << r.err;
  EXPECT_EQ(rows("estudio.csv").size(), 1u + 5u + 1u);
}

// The folder "no" does not exist. This ends with 1, not with the 2 of a bad option. As no seed was
// given, a study that had begun would have told one, so its absence shows that the tool stopped
// earlier.
TEST_F(CliStudy, ACsvThatCannotBeWrittenRunsNothing) {
  picture("foto.bmp");
  const auto r = runCli({"--estudio", "no/estudio.csv", "foto.bmp"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("No se pudo escribir el estudio \"no/estudio.csv\""), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Semilla"), std::string::npos) << r.err;
}

// Only the part that holds a picture's first run writes its references.
struct PartsCase {
  const char* name;
  int parts;
};

// CliStudy is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class CliStudyParts : public CliStudy, public ::testing::WithParamInterface<PartsCase> {};

// The rows but the header, each without its time.
std::vector<CsvRow> timeless(std::vector<CsvRow> rows) {
  // Erasing from an empty vector is undefined, hence the check. Cutting each row to Segundos cells
  // drops the time alone, which works only while it is the last column.
  if (!rows.empty()) rows.erase(rows.begin());
  for (CsvRow& row : rows) row.resize(Segundos);
  return rows;
}

// Runs the study whole, then once for each part, and joins the parts' rows in order. Comparing the
// lists in order catches a run lost, repeated or moved, and a reference row written by two parts.
TEST_P(CliStudyParts, HoldTheWholeStudysRowsOneAfterTheOther) {
  picture("uno.bmp");
  picture("dos.bmp", 33, 41);
  // Shared by the whole study and its parts, so that they differ only in --parte and the CSV's
  // name. The fixed seed is what makes their rows comparable.
  const std::vector<std::string> study{"--barrido", "iteraciones=1,2", "--repeticiones", "3", "--semilla", "8",
                                       "--silencioso", "uno.bmp", "dos.bmp"};
  std::vector<std::string> whole{"--estudio", "todo.csv"};
  whole.insert(whole.end(), study.begin(), study.end());
  ASSERT_EQ(runCli(whole, dir.path()).exitCode, 0);
  const std::vector<CsvRow> expected = timeless(rows("todo.csv"));
  // Two iteration counts by three repetitions are 6 runs a picture; with the 5 references and two
  // pictures that makes 22 rows.
  ASSERT_EQ(expected.size(), 2u * (5u + 6u));

  std::vector<CsvRow> joined;
  const int parts = GetParam().parts;
  // Parts are numbered from 1, so with two parts the values are 1/2 and 2/2.
  for (int part = 1; part <= parts; ++part) {
    const std::string csv = "parte" + std::to_string(part) + ".csv";
    std::vector<std::string> args{"--estudio", csv, "--parte", std::to_string(part) + "/" + std::to_string(parts)};
    args.insert(args.end(), study.begin(), study.end());
    const auto r = runCli(args, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<CsvRow> some = rows(csv);
    // A part with no runs must still write its header, which the next line reads from the front.
    ASSERT_FALSE(some.empty());
    EXPECT_EQ(some.front(), rows("todo.csv").front());
    for (const CsvRow& row : timeless(some)) joined.push_back(row);
  }
  EXPECT_EQ(joined, expected);
}

// The study has 12 runs: five parts cannot share them equally, and with fifteen at least three
// parts get none.
INSTANTIATE_TEST_SUITE_P(Parts, CliStudyParts,
                         ::testing::Values(PartsCase{"One", 1}, PartsCase{"Two", 2}, PartsCase{"Five", 5},
                                           PartsCase{"SplittingAPicturesRuns", 4},
                                           PartsCase{"MorePartsThanRuns", 15}),
                         CaseName());

// The text in says is looked for anywhere in the error output, so a row may give just the part of
// the message that matters.
struct RefusalCase {
  const char* name;
  std::vector<std::string> args;  // before the picture
  const char* says;
};

class CliStudyRefusal : public CliStudy, public ::testing::WithParamInterface<RefusalCase> {};

// The folder must hold the picture alone afterwards: neither a CSV nor an output folder may
// appear, whichever option was refused.
TEST_P(CliStudyRefusal, EndsWithTwoBeforeAnythingRuns) {
  picture("foto.bmp");
  std::vector<std::string> args = GetParam().args;
  // The picture always comes last, so the row whose only argument is foto.bmp passes two pictures
  // without a study.
  args.push_back("foto.bmp");
  const auto r = runCli(args, dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(names(), std::set<std::string>{"foto.bmp"});
  // The list of names cannot show this: a CSV written over foto.bmp would keep the name, so the
  // file is loaded to see that it is still a picture.
  EXPECT_TRUE(loadPictureFile(dir / "foto.bmp")) << "the picture was overwritten";
}

// The run counts come from the ranges, both ends included: 1000 iteration counts by 101
// populations (4 to 104) are 101000, and two weights by 50001 repetitions are 100002, just past
// the limit. The seed 18446744073709551615 is the largest of 64 bits, so a second repetition has
// no seed left. "./foto.bmp" spells the picture's path differently, so comparing the two as text
// would not catch it.
const RefusalCase refusalCases[] = {
    {"BadSweepValue", {"--estudio", "e.csv", "--barrido", "ws=0.5,2"}, "El valor \"2\" de --barrido ws no es válido"},
    {"BadSweepForm", {"--estudio", "e.csv", "--barrido", "ws:0.5"}, "El barrido --barrido ws:0.5 no es válido"},
    {"BadFixedValue", {"--estudio", "e.csv", "--poblacion", "3"}, "El parámetro --poblacion no es válido"},
    {"TooManyRuns",
     {"--estudio", "e.csv", "--barrido", "iteraciones=1:1000:1", "--barrido", "poblacion=4:104:1"},
     "El estudio tiene 101000 ejecuciones; el máximo es 100000."},
    {"TooManyRepetitions", {"--estudio", "e.csv", "--barrido", "ws=0.5,1", "--repeticiones", "50001"},
     "El estudio tiene 100002 ejecuciones"},
    {"RepetitionsZero", {"--estudio", "e.csv", "--repeticiones", "0"}, "El parámetro --repeticiones no es válido"},
    {"PartZero", {"--estudio", "e.csv", "--parte", "0/3"}, "El parámetro --parte no es válido (\"0/3\")"},
    {"PartPastTheParts", {"--estudio", "e.csv", "--parte", "4/3"}, "El parámetro --parte no es válido"},
    {"PartWithoutSlash", {"--estudio", "e.csv", "--parte", "2"}, "El parámetro --parte no es válido"},
    {"SweepWithoutStudy", {"--barrido", "ws=0.5,1"}, "La opción --barrido solo vale con --estudio."},
    {"RepetitionsWithoutStudy", {"--repeticiones", "2"}, "La opción --repeticiones solo vale con --estudio."},
    {"PartWithoutStudy", {"--parte", "1/2"}, "La opción --parte solo vale con --estudio."},
    {"SweptAndGiven", {"--estudio", "e.csv", "--ws", "1", "--barrido", "ws=0.5,1"},
     "El parámetro ws tiene a la vez --ws y --barrido."},
    {"SweptTwice", {"--estudio", "e.csv", "--barrido", "ws=0.5", "--barrido", "ws=1"},
     "El parámetro ws tiene dos --barrido."},
    {"StudyWithAFolder", {"--estudio", "e.csv", "--salida", "x"}, "La opción --salida no vale con --estudio"},
    {"StudyWithAReport", {"--estudio", "e.csv", "--informe", "x.json"}, "La opción --informe no vale con --estudio"},
    {"StudyWithABlockTrace", {"--estudio", "e.csv", "--bloque", "0,0", "--traza", "t.json"},
     "Las opciones --bloque y --traza no valen con --estudio."},
    {"EmptyStudy", {"--estudio", ""}, "El parámetro --estudio no puede estar vacío."},
    {"SeedsPast64Bits", {"--estudio", "e.csv", "--semilla", "18446744073709551615", "--repeticiones", "2"},
     "La semilla 18446744073709551615 no deja sitio a 2 repeticiones"},
    {"TwoPicturesWithoutStudy", {"foto.bmp"}, "Sobran argumentos"},
    {"StudyOverItsPicture", {"--estudio", "./foto.bmp"}, "El estudio \"./foto.bmp\" es una de las imágenes"},
};
// Each row becomes a test with a folder of its own, so a file left by one refusal cannot make
// another fail.
INSTANTIATE_TEST_SUITE_P(Options, CliStudyRefusal, ::testing::ValuesIn(refusalCases), CaseName());

}  // namespace
}  // namespace zub::test
