// The JSON report: its keys in their order, the values as the summary holds
// them, doubles that read back bit for bit, nulls where nothing was measured,
// the seed as a string, and the file written whole or not at all.
#include "report/run_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "report/report_file.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using Json = nlohmann::ordered_json;

// Fills a run summary with awkward values, turns it into the JSON report and parses that back to
// compare keys and values. Tests that need a missing part copy the summary and clear that part
// before writing. Doubles are compared by their bytes, so the sample uses thirds, a tiny value and
// unset optionals rather than round numbers. The last tests leave the summary aside and write
// short texts to a real folder, checking both a replaced file and a refused one.
RunSummary sampleRun() {
  RunSummary run;
  run.pictureWidth = 67;
  run.pictureHeight = 45;
  run.rows = 44;
  run.columns = 63;
  run.gridRows = 44;
  run.gridColumns = 60;
  run.parameters = {"0,75", "3", "1", "30"};
  run.seed = std::numeric_limits<std::uint64_t>::max();
  run.threads = 7;
  run.seconds.opening = 0.1;
  run.seconds.contraction = 1.0 / 3.0;
  run.seconds.expansion = 2e-5;
  run.seconds.gray = 0.0;
  // The restoration's time left unset: written as null.
  CandidateMeasures m{};
  // The enumerator's value is the index into the measures, so it must stay inside the array.
  const auto set = [&m](Candidate which, QualityMeasures measures) { m[static_cast<std::size_t>(which)] = measures; };
  set(Candidate::ExpandedGray, {12.345678901234567, 37.216054587401932, 0.91234567890123456});
  set(Candidate::ZoomAveraged, {0.0, std::nullopt, 1.0});                 // equal pictures
  set(Candidate::ZoomBilinear, {3.0, 43.358617928573493, std::nullopt});  // an area below 11 x 11
  set(Candidate::Bicubic, {0.1 + 0.2, 58.2, 0.5});
  set(Candidate::Lanczos, {2.0 / 3.0, 49.891037420847, 0.75});
  set(Candidate::RestoredUnsmoothed, {1.0 / 9.0, std::nullopt, std::nullopt});
  set(Candidate::Restored, {1e-300, 3010.0 + 1.0 / 7.0, -0.0123456789});  // far from round numbers
  run.measures = m;
  run.convergence.blocks = 176;
  run.convergence.population = 30;
  run.convergence.seeds = {1000, 2000, 3000};
  // Best fitness and totals have four points each, the start and one for each of the 3
  // generations.
  run.convergence.best = {900, 850, 849, 700};
  // A mean is a total over 176 * 30 = 5280 members, so the first is exactly 5. The + 1 makes the
  // third 3 + 1/5280, which has no short decimal form and would show any rounding.
  run.convergence.total = {176 * 30 * 5, 176 * 30 * 4, 176 * 30 * 3 + 1, 176 * 30 * 2};
  // The last point reached the original: its PSNR is null.
  run.quality.pixels = 44 * 60;
  // Over 2640 pixels these give errors of 40, 3 + 1/2640, 7/2640 and 0: an exact value, one that
  // needs all its digits, a very small one and a perfect match.
  run.quality.squaredErrors = {2640 * 40, 2640 * 3 + 1, 7, 0};
  return run;
}

// Every candidate with its key, in the order the report writes them.
const struct {
  Candidate which;
  // Spelled out here rather than taken from the report, so that two candidates written under each
  // other's key are noticed.
  const char* key;
} kCandidateKeys[] = {{Candidate::ExpandedGray, "expandida_gris"},
                      {Candidate::ZoomAveraged, "zoom_promedio"},
                      {Candidate::ZoomBilinear, "zoom_bilineal"},
                      {Candidate::Bicubic, "bicubica"},
                      {Candidate::Lanczos, "lanczos"},
                      {Candidate::RestoredUnsmoothed, "genetico_sin_suavizar"},
                      {Candidate::Restored, "genetico"}};

// The order is that of the text only because Json is the ordered type; plain nlohmann::json would
// sort the keys and hide a change.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Bit for bit, so that 0.0 and -0.0 or two doubles one unit apart differ.
void expectSameDouble(const Json& written, double expected, const char* where) {
  // A value written as 0 or 40 would parse as an integer, so whole doubles need their decimal
  // part. This assertion leaves only the helper, and the calling test goes on.
  ASSERT_TRUE(written.is_number_float()) << where;
  const double read = written.get<double>();
  EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << where << ": " << read << " vs " << expected;
}

TEST(RunReport, HasTheKeysInTheirOrder) {
  const Json report = Json::parse(runReportJson(sampleRun(), "fotos/cara.bmp"));
  EXPECT_EQ(keysOf(report),
            (std::vector<std::string>{"imagen", "anchura", "altura", "area", "parametros", "semilla", "hilos",
                                      "tiempos_s", "medidas", "convergencia", "calidad"}));
  EXPECT_EQ(keysOf(report["area"]), (std::vector<std::string>{"filas", "columnas", "rejilla"}));
  EXPECT_EQ(keysOf(report["area"]["rejilla"]), (std::vector<std::string>{"filas", "columnas"}));
  EXPECT_EQ(keysOf(report["parametros"]),
            (std::vector<std::string>{"umbral", "iteraciones", "ws", "poblacion"}));
  EXPECT_EQ(keysOf(report["tiempos_s"]),
            (std::vector<std::string>{"apertura", "contraccion", "expansion", "grises", "restauracion"}));
  EXPECT_EQ(keysOf(report["medidas"]),
            (std::vector<std::string>{"expandida_gris", "zoom_promedio", "zoom_bilineal", "bicubica", "lanczos",
                                      "genetico_sin_suavizar", "genetico"}));
  // Holds for candidates with an unset PSNR or SSIM as well: their keys stay, with null as the
  // value.
  for (const auto& candidate : report["medidas"].items())
    EXPECT_EQ(keysOf(candidate.value()), (std::vector<std::string>{"ecm", "psnr_db", "ssim"}))
        << candidate.key();
  EXPECT_EQ(keysOf(report["convergencia"]),
            (std::vector<std::string>{"bloques", "semillas", "mejor", "media"}));
  EXPECT_EQ(keysOf(report["convergencia"]["semillas"]),
            (std::vector<std::string>{"expandida", "zoom_promedio", "zoom_bilineal"}));
  EXPECT_EQ(keysOf(report["calidad"]), (std::vector<std::string>{"ecm", "psnr_db"}));
}

TEST(RunReport, HoldsTheSummarysValues) {
  const RunSummary run = sampleRun();
  const Json report = Json::parse(runReportJson(run, "fotos/cara.bmp"));
  EXPECT_EQ(report["imagen"], "fotos/cara.bmp");
  EXPECT_EQ(report["anchura"], 67);
  EXPECT_EQ(report["altura"], 45);
  EXPECT_EQ(report["area"]["filas"], 44);
  EXPECT_EQ(report["area"]["columnas"], 63);
  EXPECT_EQ(report["area"]["rejilla"]["filas"], 44);
  EXPECT_EQ(report["area"]["rejilla"]["columnas"], 60);
  EXPECT_EQ(report["parametros"]["umbral"], "0,75");
  EXPECT_EQ(report["parametros"]["iteraciones"], "3");
  EXPECT_EQ(report["parametros"]["poblacion"], "30");
  // The largest 64-bit seed, quoted because a reader that keeps numbers as doubles is exact only
  // up to 2^53.
  EXPECT_EQ(report["semilla"], "18446744073709551615");
  EXPECT_EQ(report["hilos"], 7);
  // sampleRun sets the other four times and leaves this one out.
  EXPECT_TRUE(report["tiempos_s"]["restauracion"].is_null());
  expectSameDouble(report["tiempos_s"]["contraccion"], 1.0 / 3.0, "contraccion");
  const Json& convergence = report["convergencia"];
  EXPECT_EQ(convergence["bloques"], 176);
  EXPECT_EQ(convergence["semillas"]["expandida"], 1000);
  EXPECT_EQ(convergence["semillas"]["zoom_bilineal"], 3000);
  // A braced list of plain numbers makes a JSON array, so length and order are compared too.
  EXPECT_EQ(convergence["mejor"], (Json{900, 850, 849, 700}));
  ASSERT_EQ(convergence["media"].size(), 4u);
  for (std::size_t p = 0; p < 4; ++p)
    expectSameDouble(convergence["media"][p], run.convergence.mean(p), "media");
  // 176 * 30 * 5 over 5280. A fixed number beside the loop above, which takes its expected values
  // from the summary's own mean.
  EXPECT_EQ(convergence["media"][0], 5.0);
}

TEST(RunReport, DoublesReadBackBitForBitAndAbsentValuesAreNull) {
  const RunSummary run = sampleRun();
  const Json measures = Json::parse(runReportJson(run, "x"))["medidas"];
  for (const auto& [which, key] : kCandidateKeys) {
    // The measures are an optional; sampleRun has set them, so it can be dereferenced here.
    const QualityMeasures& m = measuresOf(*run.measures, which);
    const Json& written = measures[key];
    expectSameDouble(written["ecm"], m.mse, key);
    // The optional decides which form is expected, and the sample has both set and unset ones, so
    // both branches run.
    if (m.psnrDb)
      expectSameDouble(written["psnr_db"], *m.psnrDb, key);
    else
      EXPECT_TRUE(written["psnr_db"].is_null()) << key;
    if (m.ssim)
      expectSameDouble(written["ssim"], *m.ssim, key);
    else
      EXPECT_TRUE(written["ssim"].is_null()) << key;
  }
}

TEST(RunReport, TheQualityHasAPointPerGenerationAndNullWhereTheOriginalWasReached) {
  const RunSummary run = sampleRun();
  const Json quality = Json::parse(runReportJson(run, "x"))["calidad"];
  ASSERT_EQ(quality["ecm"].size(), 4u);
  ASSERT_EQ(quality["psnr_db"].size(), 4u);
  for (std::size_t p = 0; p < 4; ++p) {
    expectSameDouble(quality["ecm"][p], run.quality.mse(p), "ecm");
    // The summary itself says which points have no PSNR; the fixed checks after the loop keep the
    // two from being wrong together.
    if (const auto psnr = run.quality.psnrDb(p))
      expectSameDouble(quality["psnr_db"][p], *psnr, "psnr_db");
    else
      EXPECT_TRUE(quality["psnr_db"][p].is_null()) << p;
  }
  EXPECT_EQ(quality["ecm"][0], 40.0);
  EXPECT_EQ(quality["ecm"][3], 0.0);
  EXPECT_TRUE(quality["psnr_db"][3].is_null());
  // An error of 7/2640 is small but not zero, so its PSNR is finite. Only an error of exactly 0
  // becomes null.
  EXPECT_FALSE(quality["psnr_db"][2].is_null());
}

TEST(RunReport, WithoutAnOriginalTheQualityIsNull) {
  RunSummary run = sampleRun();
  // An empty quality stands for a run that had no original to compare with.
  run.quality = {};
  const Json report = Json::parse(runReportJson(run, "x"));
  // The key must still be there: absence of a quality is written as null, not by dropping the
  // entry.
  ASSERT_TRUE(report.contains("calidad"));
  EXPECT_TRUE(report["calidad"].is_null());
}

TEST(RunReport, WithoutMeasuresEveryCandidateIsNull) {
  RunSummary run = sampleRun();
  run.measures.reset();
  const Json measures = Json::parse(runReportJson(run, "x"))["medidas"];
  // Without this count the loop would also pass on an empty object.
  ASSERT_EQ(measures.size(), 7u);
  for (const auto& candidate : measures.items()) EXPECT_TRUE(candidate.value().is_null()) << candidate.key();
}

TEST(RunReport, ThePictureNameIsUtf8) {
  // A hex escape takes every hex digit that follows it. These end where they should only because g
  // and o are not hex digits; a name with a letter from a to f there needs the literal split.
  const std::string accented = "im\xC3\xA1genes/ni\xC3\xB1o.bmp";  // "imágenes/niño.bmp"
  EXPECT_EQ(Json::parse(runReportJson(sampleRun(), accented))["imagen"], accented);
  // A name that is no UTF-8 (a Latin-1 "ñ") still gives a report one can read.
  const Json report = Json::parse(runReportJson(sampleRun(), "ni\xF1o.bmp"));
  // The one bad byte F1 becomes U+FFFD, which is EF BF BD in UTF-8, and the o after it survives.
  EXPECT_EQ(report["imagen"], "ni\xEF\xBF\xBDo.bmp");
}

// Gives an empty string for a file that cannot be opened, the same as for an empty one.
std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReportFile, WritesTheWholeTextAndReplacesAnOldReport) {
  test::TempFolder folder;
  const auto file = folder / "informe.json";
  // The unnamed stream closes at the end of this statement, so the old text is on disk before the
  // report is written.
  std::ofstream(file) << "old";
  // No failure returned means success.
  EXPECT_EQ(writeReportFile(file, "{\"a\": 1}\n"), std::nullopt);
  EXPECT_EQ(contentsOf(file), "{\"a\": 1}\n");
}

TEST(ReportFile, AMissingFolderIsNamedInSpanish) {
  test::TempFolder folder;
  // The folder no_existe is not created first, and the writer must report that rather than make
  // it.
  const auto file = folder / "no_existe" / "informe.json";
  const auto message = writeReportFile(file, "{}");
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->reason, "No se pudo escribir el informe \"" + file.string() + "\": la carpeta no existe.");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace zub::test
