#pragma once
// The rows of a study's CSV file: comma-separated, '.' for the decimal point,
// a header row, lines ended by "\n". One row per run (candidata "genetico")
// and, before a picture's first run, one row per reference candidate of that
// picture (expandida_gris, zoom_promedio, zoom_bilineal, bicubica, lanczos),
// whose parameter, seed and restoration columns are empty. A cell is empty
// where its value does not exist: the PSNR of a perfect match, the SSIM of a
// grid under 11 rows or columns, every measure when there was nothing to
// measure against. Reals are written as the JSON report writes them (the
// shortest text that reads back as the same double), so a row holds, digit
// for digit, what the report of the same single run holds. The picture's
// name is quoted as RFC 4180 asks when it holds a comma, a quote or a line
// break.
//
// Columns: imagen, candidata, umbral, iteraciones, ws, poblacion, semilla,
// ecm, psnr_db, ssim (of the candidate; of the restoration for a run),
// ecm_sin_suavizar, psnr_sin_suavizar_db, ssim_sin_suavizar (every block's
// best before the final smoothing), mejor_por_bloque, media_por_bloque (the
// best and the mean fitness per block after the last generation), segundos
// (the restoration's).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pipeline/run_summary.h"
#include "platform/atomic_write.h"

namespace zub::study {

class LatestTextWriter;

extern const std::string_view studyCsvHeader;  // with its "\n"

// One field as RFC 4180 asks: in quotes, its quotes doubled, when it holds a
// comma, a quote, a CR or a LF; else as it is.
std::string csvField(std::string_view text);
// A double as the report writes it.
std::string realText(double value);

std::string runRow(std::string_view picture, const RunSummary& run);
// The five reference rows of the picture the run restored.
std::string referenceRows(std::string_view picture, const RunSummary& run);

// The file, rewritten whole (platform/atomic_write.h) each time rows are
// added, so that it always holds whole rows: a reader, a stop or a full disk
// sees the rows of some finished run, never part of one.
class StudyCsv {
 public:
  // How add() rewrites the file.
  enum class Writing {
    // Each add() waits for its write and tells its failure.
    Waited,
    // On a thread of the file's own (latest_text_writer.h) while the caller
    // goes on with the next run: add() tells the failure of an earlier add's
    // write, and after it nothing more is written; finish() waits for the
    // last write and tells its failure. The file ends as with Waited.
    Behind,
  };

  explicit StudyCsv(std::filesystem::path file, Writing writing = Writing::Waited);
  ~StudyCsv();  // waits for a write still going on
  StudyCsv(StudyCsv&&) noexcept;
  StudyCsv& operator=(StudyCsv&&) noexcept;

  // Writes the header alone, waited for in either way; nullopt on success.
  std::optional<WriteError> start() { return write(); }
  // Adds rows and rewrites the file.
  std::optional<WriteError> add(std::string_view rows);
  // Waits for every write asked for; the failure of one, if one failed and
  // add() has not told it yet. Nothing to wait for when writes are waited.
  std::optional<WriteError> finish();
  const std::string& text() const noexcept { return text_; }
  const std::filesystem::path& file() const noexcept { return file_; }

 private:
  std::optional<WriteError> write();

  std::filesystem::path file_;
  std::string text_;
  std::unique_ptr<LatestTextWriter> behind_;  // Behind: the file's own thread
  bool told_ = false;                         // Behind: add() has told the failure
};

}  // namespace zub::study
