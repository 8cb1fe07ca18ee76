/*
 * Builds the rows of a study's CSV from run summaries and keeps the whole file's text in memory,
 * so that every write starts again from the header. runRow and referenceRows only make text; the
 * caller hands it to StudyCsv::add, which appends it to text_ and writes either at once or through
 * a LatestTextWriter. With that writer a failure comes out of a later add or of finish, and told_
 * keeps finish from repeating one that add has told.
 */
#include "study_csv.h"

#include <array>
#include <span>

#include <nlohmann/json.hpp>

#include "latest_text_writer.h"

namespace zub::study {
namespace {

struct Reference {
  Candidate candidate;
  const char* name;
};
constexpr std::array<Reference, 5> references{{{Candidate::ExpandedGray, "expandida_gris"},
                                                {Candidate::ZoomAveraged, "zoom_promedio"},
                                                {Candidate::ZoomBilinear, "zoom_bilineal"},
                                                {Candidate::Bicubic, "bicubica"},
                                                {Candidate::Lanczos, "lanczos"}}};

std::string optionalText(const std::optional<double>& value) { return value ? realText(*value) : std::string(); }

// ecm, psnr_db, ssim; empty when nothing was measured.
std::string measureCells(const std::optional<CandidateMeasures>& measures, Candidate which) {
  // The two commas keep the three cells in place, so the columns after them do not shift.
  if (!measures) return ",,";
  const QualityMeasures& m = measuresOf(*measures, which);
  return realText(m.mse) + ',' + optionalText(m.psnrDb) + ',' + optionalText(m.ssim);
}

}  // namespace

const std::string_view studyCsvHeader =
    "imagen,candidata,umbral,iteraciones,ws,poblacion,semilla,ecm,psnr_db,ssim,ecm_sin_suavizar,"
    "psnr_sin_suavizar_db,ssim_sin_suavizar,mejor_por_bloque,media_por_bloque,segundos\n";

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char ch : text) {
    // Doubled inside the outer quotes: a"b becomes "a""b".
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + '"';
}

// The report's own writer, so that the digits are the same by construction.
std::string realText(double value) { return nlohmann::json(value).dump(); }

std::string runRow(std::string_view picture, const RunSummary& run) {
  const RestorationTexts& p = run.parameters;
  std::string row = csvField(picture) + ",genetico," + csvField(p.umbral) + ',' + csvField(p.iteraciones) + ',' +
                    csvField(p.ws) + ',' + csvField(p.poblacion) + ',' + std::to_string(run.seed) + ',';
  row += measureCells(run.measures, Candidate::Restored) + ',';
  row += measureCells(run.measures, Candidate::RestoredUnsmoothed) + ',';
  const ConvergenceRecord& c = run.convergence;
  // The last point: after the last generation's sort.
  if (c.blocks > 0 && !c.best.empty()) {
    // best holds a total over the blocks: 10 over 4 blocks is written 2.5. Without blocks or
    // points the row still gets its comma, for two empty cells.
    const std::size_t last = c.best.size() - 1;
    row += realText(static_cast<double>(c.best[last]) / static_cast<double>(c.blocks)) + ',' +
           realText(c.mean(last));
  } else {
    row += ',';
  }
  row += ',' + optionalText(run.seconds.restoration) + '\n';
  return row;
}

std::string referenceRows(std::string_view picture, const RunSummary& run) {
  std::string rows;
  const std::string name = csvField(picture);
  // Six commas before the measures leave the four parameters and the seed empty; six after them
  // leave the last six cells empty, sixteen in all as in the header.
  for (const Reference& r : references)
    rows += name + ',' + r.name + ",,,,,," + measureCells(run.measures, r.candidate) + ",,,,,,\n";
  return rows;
}

StudyCsv::StudyCsv(std::filesystem::path file, Writing writing) : file_(std::move(file)), text_(studyCsvHeader) {
  // Takes file_, since the parameter has been moved from by now.
  if (writing == Writing::Behind) behind_ = std::make_unique<LatestTextWriter>(file_);
}

// Defined here, where LatestTextWriter is a complete type, as destroying the unique_ptr requires.
StudyCsv::~StudyCsv() = default;
StudyCsv::StudyCsv(StudyCsv&&) noexcept = default;
StudyCsv& StudyCsv::operator=(StudyCsv&&) noexcept = default;

std::optional<WriteError> StudyCsv::add(std::string_view rows) {
  // Appended before the write, so rows whose write failed stay in text_ and go out with the next
  // one.
  text_ += rows;
  if (!behind_) return write();
  // A copy: text_ grows on while the thread writes it.
  std::optional<WriteError> failure = behind_->write(text_);
  if (failure) told_ = true;
  return failure;
}

std::optional<WriteError> StudyCsv::finish() {
  if (!behind_) return std::nullopt;
  // Settled before told_ is looked at, so the wait takes place even when the failure is already
  // known.
  std::optional<WriteError> failure = behind_->settle();
  if (!failure || told_) return std::nullopt;
  told_ = true;
  return failure;
}

std::optional<WriteError> StudyCsv::write() {
  return writeFileAtomically(file_, std::as_bytes(std::span(text_.data(), text_.size())));
}

}  // namespace zub::study
