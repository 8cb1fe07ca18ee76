/*
 * Collects the PSNR and SSIM of runs by picture and combination and prints them as aligned tables.
 * addRun and addReferences fill pictures_, whose ordered maps give the study's order whatever
 * order the runs came in. table keeps nothing between calls: it works out each spread from the
 * stored values, words it with spreadText and leaves the alignment to appendTable.
 */
#include "study_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zub::study {
namespace {

constexpr const char* dash = "—";
constexpr int psnrDecimals = 3, ssimDecimals = 5;

std::string fixed(double value, int decimals) {
  char text[64];
  // Text longer than the buffer is cut, still with its terminator.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Columns by their width on the screen: "—" and "±" take one place each,
// whatever their bytes.
std::size_t shownWidth(const std::string& text) {
  std::size_t width = 0;
  // Counts the bytes that start a UTF-8 character; the others have the form 10xxxxxx. The two
  // bytes of "±" thus count as one.
  for (unsigned char ch : text) width += (ch & 0xC0) != 0x80;
  return width;
}

using Row = std::vector<std::string>;

void appendTable(std::string& out, const std::vector<Row>& rows, const std::string& indent) {
  // The widths need a first pass over all rows, since a later row may hold the longest cell.
  std::vector<std::size_t> widths;
  for (const Row& row : rows)
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (widths.size() <= k) widths.push_back(0);
      widths[k] = std::max(widths[k], shownWidth(row[k]));
    }
  for (const Row& row : rows) {
    std::string line = indent;
    for (std::size_t k = 0; k < row.size(); ++k) {
      line += row[k];
      // Two blanks beyond the widest cell: "1.5" under "umbral" gets 3 + 2. The last cell gets
      // none, so no line ends in blanks.
      if (k + 1 < row.size()) line += std::string(widths[k] - shownWidth(row[k]) + 2, ' ');
    }
    out += line + '\n';
  }
}

const struct {
  Candidate candidate;
  const char* name;
} referenceNames[] = {{Candidate::ExpandedGray, "expandida_gris"},
                      {Candidate::ZoomAveraged, "zoom_promedio"},
                      {Candidate::ZoomBilinear, "zoom_bilineal"},
                      {Candidate::Bicubic, "bicubica"},
                      {Candidate::Lanczos, "lanczos"}};

std::string optionalFixed(const std::optional<double>& value, int decimals) {
  return value ? fixed(*value, decimals) : std::string(dash);
}

}  // namespace

std::optional<Spread> spreadOf(std::span<const double> values) {
  if (values.empty()) return std::nullopt;
  Spread s;
  s.count = values.size();
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / static_cast<double>(s.count);
  // One value would divide by zero here, so its deviation stays empty. For 30 and 32 the mean is
  // 31, the squares add up to 2 and the deviation is the root of 2 / 1, about 1.414.
  if (s.count > 1) {
    double squares = 0;
    for (double v : values) squares += (v - s.mean) * (v - s.mean);
    s.deviation = std::sqrt(squares / static_cast<double>(s.count - 1));
  }
  return s;
}

std::string spreadText(const std::optional<Spread>& spread, int decimals) {
  if (!spread) return dash;
  return fixed(spread->mean, decimals) + " ± " +
         (spread->deviation ? fixed(*spread->deviation, decimals) : std::string(dash));
}

void StudyTally::addRun(std::uint64_t picture, std::uint64_t combination, const RunSummary& run) {
  // The first run of a picture or combination creates its entry.
  Combination& c = pictures_[picture].combinations[combination];
  c.texts = {run.parameters.umbral, run.parameters.iteraciones, run.parameters.ws, run.parameters.poblacion};
  // Counted before the measures are looked at, so n may exceed the values in a mean: of three
  // runs, one a perfect match, n is 3 and the PSNR is the mean of two.
  ++c.runs;
  if (!run.measures) return;
  const QualityMeasures& m = measuresOf(*run.measures, Candidate::Restored);
  if (m.psnrDb) c.psnr.push_back(*m.psnrDb);
  if (m.ssim) c.ssim.push_back(*m.ssim);
}

void StudyTally::addReferences(std::uint64_t picture, const RunSummary& run) {
  PictureRuns& p = pictures_[picture];
  p.references = run.measures;
  // Kept apart from references, which is also empty when the references were added but had no
  // measures; table then prints them as dashes instead of leaving the section out.
  p.referencesSeen = true;
}

std::string StudyTally::table(std::span<const std::string> names) const {
  std::string out;
  for (const auto& [index, picture] : pictures_) {
    if (!out.empty()) out += '\n';
    // A picture without a name in the list is still printed, as "?".
    out += "Imagen: " + (index < names.size() ? names[index] : std::string("?")) + '\n';
    std::vector<Row> rows{{"umbral", "iteraciones", "ws", "poblacion", "n", "PSNR (dB)", "SSIM"}};
    for (const auto& [number, c] : picture.combinations) {
      // The four texts fill the first four columns, so the heading above must keep the order of
      // ParameterTexts.
      Row row(c.texts.begin(), c.texts.end());
      row.push_back(std::to_string(c.runs));
      row.push_back(spreadText(spreadOf(c.psnr), psnrDecimals));
      row.push_back(spreadText(spreadOf(c.ssim), ssimDecimals));
      rows.push_back(std::move(row));
    }
    appendTable(out, rows, "  ");
    if (!picture.referencesSeen) continue;
    out += "  Referencias:\n";
    std::vector<Row> references{{"candidata", "PSNR (dB)", "SSIM"}};
    for (const auto& r : referenceNames) {
      if (!picture.references) {
        references.push_back({r.name, dash, dash});
        continue;
      }
      const QualityMeasures& m = measuresOf(*picture.references, r.candidate);
      references.push_back({r.name, optionalFixed(m.psnrDb, psnrDecimals), optionalFixed(m.ssim, ssimDecimals)});
    }
    appendTable(out, references, "    ");
  }
  return out;
}

}  // namespace zub::study
