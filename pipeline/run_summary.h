#pragma once
// What the last whole restoration achieved, kept by the dispatcher for the
// window's results and the command-line tool's report: the picture and the
// area restored, the parameters, seed and threads it ran with, how long each
// stage took, the four candidates measured against the opened picture in gray,
// and how the populations converged.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "restore/convergence.h"
#include "restore/quality_record.h"
#include "transforms/quality_measures.h"

namespace zub {

// The parameter texts the restoration read, as the fields held them after
// their validation wrote them back.
struct RestorationTexts {
  std::string umbral, iteraciones, ws, poblacion;
  friend bool operator==(const RestorationTexts&, const RestorationTexts&) = default;
};

// Seconds on the steady clock; unset for a stage that has not run since the
// picture was opened. The opening is timed by whoever opened the picture.
struct StageSeconds {
  std::optional<double> opening, contraction, expansion, gray, restoration;
};

// Measured against the gray levels of the opened picture after the gray step,
// over the block grid: the H rows and 4 floor(P / 4) columns the restoration
// writes. Bicubic and Lanczos are the standard 2 x enlargements of the same
// half-size gray picture the two zooms start from; RestoredUnsmoothed is every
// block's best before the final smoothing, kept by the same run.
enum class Candidate { ExpandedGray, ZoomAveraged, ZoomBilinear, Bicubic, Lanczos, RestoredUnsmoothed, Restored };
inline constexpr std::array<Candidate, 7> allCandidates{
    Candidate::ExpandedGray, Candidate::ZoomAveraged,       Candidate::ZoomBilinear, Candidate::Bicubic,
    Candidate::Lanczos,      Candidate::RestoredUnsmoothed, Candidate::Restored};
using CandidateMeasures = std::array<QualityMeasures, 7>;  // in the order of allCandidates

inline const QualityMeasures& measuresOf(const CandidateMeasures& all, Candidate which) {
  return all[static_cast<std::size_t>(which)];
}

struct RunSummary {
  std::int32_t pictureWidth = 0, pictureHeight = 0;
  std::int32_t rows = 0, columns = 0;  // H x P
  std::int32_t gridRows = 0, gridColumns = 0;  // H x 4 floor(P / 4): what is measured
  RestorationTexts parameters;
  std::uint64_t seed = 0;
  unsigned threads = 1;
  StageSeconds seconds;
  // Unset when the opened picture no longer covers the area (nothing to
  // measure against).
  std::optional<CandidateMeasures> measures;
  ConvergenceRecord convergence;
  // How close the best of each generation came to the original over the
  // grid; empty when there was no original to measure against.
  QualityRecord quality;
};

}  // namespace zub
