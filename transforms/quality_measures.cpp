/*
 * Compares candidate gray areas with one reference and gives the mean squared error, the PSNR and,
 * where a window fits, the SSIM. The public calls that take areas lead to one routine, which
 * shares blocks of rows among the workers and keeps each row's partial sums in a slot of its own.
 * The slots are added on the calling thread in row order after the blocks are done. A kept
 * reference runs the reference half of the SSIM beforehand, then hands the stored means to the
 * same routine.
 */
#include "quality_measures.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "failure.h"
#include "parallel/parallel_rows.h"
#include "parallel/row_blocks.h"
#include "ssim_rows.h"

namespace zub {
namespace {

// Rows per block of work: enough to make taking a block cheap, few enough to
// share a picture's rows evenly among the threads.
constexpr int kBlockRows = 8;

// Must pass before any row is read, because the loops index every candidate with the reference's
// row and column counts.
void requireSameSize(const GrayArea& reference, const GrayArea& candidate) {
  if (!reference.sameSize(candidate))
    failOutOfRange("medidas de calidad: áreas de " + std::to_string(reference.rows()) + " x " +
                   std::to_string(reference.columns()) + " y " + std::to_string(candidate.rows()) + " x " +
                   std::to_string(candidate.columns()));
}

bool hasSsim(const GrayArea& area) { return area.rows() >= ssim::kWindow && area.columns() >= ssim::kWindow; }

// At most 255^2 * 32767 < 2^31 per row; kept in 64 bits all the same.
std::int64_t squaredDifferences(const std::uint8_t* x, const std::uint8_t* y, int columns) {
  std::int64_t sum = 0;
  for (int c = 0; c < columns; ++c) {
    // Widened to int before subtracting, so 0 - 255 gives -255 rather than wrapping; its square,
    // 65025, fits an int.
    const int d = int{x[c]} - int{y[c]};
    sum += d * d;
  }
  return sum;
}

// Collects pointers to rows top to top + 10 without copying pixels, so top + 10 must still be a
// row of the area.
ssim_rows::WindowRows windowRows(const GrayArea& area, int top) {
  ssim_rows::WindowRows rows{};
  for (int k = 0; k < ssim::kWindow; ++k) rows[static_cast<std::size_t>(k)] = area.row(top + k);
  return rows;
}

// Per-row results, each written by the one thread that worked on the row.
struct RowResults {
  std::vector<std::vector<std::int64_t>> squares;  // [candidate][row of the area]
  std::vector<std::vector<double>> ssimSums;       // [candidate][row of the map]
};

// The reference's means over every window, row after row of the map, when
// they are kept.
struct KeptMeans {
  // Borrowed pointers; the means for map row r start at r * (columns - 10).
  const double *meanX, *meanXX;
};

// When kept is given, it must hold means made from this same reference, since only its layout is
// assumed and nothing checks its contents.
std::vector<QualityMeasures> measure(const GrayArea& reference, std::span<const GrayArea> candidates,
                                     ParallelRows* team, bool withSsim, const KeptMeans* kept = nullptr) {
  for (const GrayArea& candidate : candidates) requireSameSize(reference, candidate);
  if (candidates.empty()) return {};
  const int rows = reference.rows(), columns = reference.columns();
  withSsim = withSsim && hasSsim(reference);
  // A window starts at each row that has ten more below it: 20 rows give 10 map rows, 0 to 9.
  // Without SSIM this is 0 and every block stops after the squared differences.
  const int mapRows = withSsim ? rows - (ssim::kWindow - 1) : 0;

  RowResults results;
  results.squares.assign(candidates.size(), std::vector<std::int64_t>(static_cast<std::size_t>(rows)));
  results.ssimSums.assign(candidates.size(), std::vector<double>(static_cast<std::size_t>(mapRows)));
  // Sized from the same rows, block size and thread count as the loop below, so that worker is a
  // valid index. An entry is built only when its worker first meets a map row.
  std::vector<std::unique_ptr<ssim_rows::SsimRows>> scratch(
      rowBlockWorkers(rows, kBlockRows, team ? team->threads() : 1));

  forEachRowBlock(team, rows, kBlockRows, [&](int first, int end, unsigned worker) {
    for (int r = first; r < end; ++r)
      for (std::size_t i = 0; i < candidates.size(); ++i)
        results.squares[i][static_cast<std::size_t>(r)] =
            squaredDifferences(reference.row(r), candidates[i].row(r), columns);
    // Blocks are cut over picture rows, and the last ten start no window. With 20 rows, block
    // 8..15 does SSIM for rows 8 and 9 only, and block 16..19 leaves here.
    if (first >= mapRows) return;
    if (!scratch[worker]) scratch[worker] = std::make_unique<ssim_rows::SsimRows>(columns);
    ssim_rows::SsimRows& map = *scratch[worker];
    for (int r = first; r < end && r < mapRows; ++r) {
      const ssim_rows::WindowRows x = windowRows(reference, r);
      if (kept) {
        // Read where they are kept.
        const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(map.positions());
        // The reference rows are still passed, because the products of reference and candidate
        // pixels cannot be kept in advance.
        for (std::size_t i = 0; i < candidates.size(); ++i)
          results.ssimSums[i][static_cast<std::size_t>(r)] =
              map.candidateSum(x, windowRows(candidates[i], r), kept->meanX + at, kept->meanXX + at);
        continue;
      }
      // Has to come before the candidates of this row: it leaves the reference's means in the
      // worker's scratch, where each candidateSum call reads them.
      map.setReference(x);
      for (std::size_t i = 0; i < candidates.size(); ++i)
        results.ssimSums[i][static_cast<std::size_t>(r)] = map.candidateSum(x, windowRows(candidates[i], r));
    }
  });

  std::vector<QualityMeasures> measures(candidates.size());
  const double pixels = static_cast<double>(rows) * columns;
  const double positions = static_cast<double>(mapRows) * (columns - (ssim::kWindow - 1));
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    std::int64_t squares = 0;
    for (std::int64_t s : results.squares[i]) squares += s;
    // Below 2^53, so the conversion is exact.
    measures[i].mse = static_cast<double>(squares) / pixels;
    measures[i].psnrDb = psnrFromMse(measures[i].mse);
    if (!withSsim) continue;
    double sum = 0;
    // Floating-point sums depend on their order, so adding by row, not by finishing block, keeps
    // the result the same for any number of threads.
    for (double s : results.ssimSums[i]) sum += s;
    measures[i].ssim = sum / positions;
  }
  return measures;
}

}  // namespace

double meanSquaredError(GrayArea reference, GrayArea candidate, ParallelRows* team) {
  return measure(reference, std::span(&candidate, 1), team, false).front().mse;
}

std::optional<double> psnrFromMse(double mse) {
  // Written as a negated comparison so that a NaN gives none too, as 0 does. An mse of 650.25
  // gives 10 log10(100) = 20 dB.
  if (!(mse > 0)) return std::nullopt;
  return 10.0 * std::log10((255.0 * 255.0) / mse);
}

std::optional<double> structuralSimilarity(GrayArea reference, GrayArea candidate, ParallelRows* team) {
  return measure(reference, std::span(&candidate, 1), team, true).front().ssim;
}

QualityMeasures measureQuality(GrayArea reference, GrayArea candidate, ParallelRows* team) {
  return measure(reference, std::span(&candidate, 1), team, true).front();
}

QualityMeasures measureQuality(const GrayImage& reference, const GrayImage& candidate, int rows, int columns,
                               ParallelRows* team) {
  return measureQuality(GrayArea(reference, rows, columns), GrayArea(candidate, rows, columns), team);
}

std::vector<QualityMeasures> measureQualities(GrayArea reference, std::span<const GrayArea> candidates,
                                              ParallelRows* team) {
  return measure(reference, candidates, team, true);
}

KeptReference::KeptReference(GrayArea reference, ParallelRows* team) : reference_(reference) {
  // The means stay empty when no window fits, which is how the measure method knows there is
  // nothing kept.
  if (!hasSsim(reference)) return;
  const int mapRows = reference.rows() - (ssim::kWindow - 1);
  const std::size_t positions = static_cast<std::size_t>(reference.columns() - (ssim::kWindow - 1));
  meanX_.resize(static_cast<std::size_t>(mapRows) * positions);
  meanXX_.resize(meanX_.size());
  std::vector<std::unique_ptr<ssim_rows::SsimRows>> scratch(
      rowBlockWorkers(mapRows, kBlockRows, team ? team->threads() : 1));
  // These blocks run over map rows, not picture rows, so each row has a full window. Each writes
  // its own stretch of the two arrays, and no locking is needed.
  forEachRowBlock(team, mapRows, kBlockRows, [&](int first, int end, unsigned worker) {
    if (!scratch[worker]) scratch[worker] = std::make_unique<ssim_rows::SsimRows>(reference.columns());
    ssim_rows::SsimRows& map = *scratch[worker];
    for (int r = first; r < end; ++r) {
      map.setReference(windowRows(reference, r));
      const std::size_t at = static_cast<std::size_t>(r) * positions;
      map.saveReference(meanX_.data() + at, meanXX_.data() + at);
    }
  });
}

std::vector<QualityMeasures> KeptReference::measure(std::span<const GrayArea> candidates, ParallelRows* team) const {
  // The qualified name is needed, since the member function hides the free one. This path still
  // gives the error and PSNR, with no SSIM.
  if (meanX_.empty()) return zub::measure(reference_, candidates, team, true);
  const KeptMeans kept{meanX_.data(), meanXX_.data()};
  return zub::measure(reference_, candidates, team, true, &kept);
}

}  // namespace zub
