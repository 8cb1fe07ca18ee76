#pragma once
// How close a candidate gray picture is to a reference over the same area:
// the mean squared error, the peak signal-to-noise ratio and the structural
// similarity (SSIM). All in double precision; every result is the same for
// any number of threads. The rows are shared out on the team when there is
// one (parallel/row_blocks.h), else all measured on the calling thread.
#include <optional>
#include <span>
#include <vector>

#include "gray_area.h"
#include "gray_image.h"

namespace zub {

class ParallelRows;

struct QualityMeasures {
  double mse = 0;
  std::optional<double> psnrDb;  // none when mse is 0: the pictures are equal
  std::optional<double> ssim;    // none when the area has fewer than 11 rows or columns
};

// SSIM as Wang et al. (2004) define it: an 11 x 11 Gaussian window, sigma 1.5,
// normalised to sum 1; C1 = (K1 L)^2 and C2 = (K2 L)^2; weighted population
// variances and covariance; the mean of the map over every position where the
// window lies wholly inside the area.
namespace ssim {
inline constexpr int kWindow = 11;
inline constexpr int kRadius = kWindow / 2;
inline constexpr double kSigma = 1.5;
inline constexpr double kK1 = 0.01, kK2 = 0.03, kL = 255.0;
}  // namespace ssim

// The failures: areas of different sizes (OutOfRange), and those of GrayArea
// itself for an area that leaves its image.

// The mean of (reference - candidate)^2 over the area. The squared differences
// are added as integers, so the sum is exact and only the division rounds.
double meanSquaredError(GrayArea reference, GrayArea candidate, ParallelRows* team = nullptr);

// 10 log10(255^2 / mse) dB; none for mse 0.
std::optional<double> psnrFromMse(double mse);

// The mean SSIM; none when the area has fewer than 11 rows or columns.
std::optional<double> structuralSimilarity(GrayArea reference, GrayArea candidate, ParallelRows* team = nullptr);

// All three measures of one candidate.
QualityMeasures measureQuality(GrayArea reference, GrayArea candidate, ParallelRows* team = nullptr);
// The same over rows 0..rows-1 and columns 0..columns-1 of both arrays.
QualityMeasures measureQuality(const GrayImage& reference, const GrayImage& candidate, int rows, int columns,
                               ParallelRows* team = nullptr);

// All three measures of each candidate against one reference, in the order
// given. The reference's share of the work is done once for all of them; each
// result is identical to measureQuality of that candidate alone.
std::vector<QualityMeasures> measureQualities(GrayArea reference, std::span<const GrayArea> candidates,
                                              ParallelRows* team = nullptr);

// One reference measured against candidates call after call (a parameter
// study measures every run's pictures against the same original): the
// reference's share of the SSIM, its weighted means over every window, is
// made once here and kept, 16 bytes per position of the map. Every result is
// the very bits measureQualities gives. The reference's image must outlive
// this.
class KeptReference {
 public:
  explicit KeptReference(GrayArea reference, ParallelRows* team = nullptr);

  std::vector<QualityMeasures> measure(std::span<const GrayArea> candidates, ParallelRows* team = nullptr) const;

 private:
  GrayArea reference_;
  std::vector<double> meanX_, meanXX_;  // row after row of the map
};

}  // namespace zub
