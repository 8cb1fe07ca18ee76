#pragma once
// One row of the SSIM map at a time: the Gaussian window applied as two 1-D
// passes, first down the 11 rows of the window for every column, then along
// the row. A SsimRows holds the scratch rows for one area width and is used by
// one thread at a time.
//
// Each position of the map is computed on its own, in the same order of
// operations whichever path runs it, and a row's values are added in a fixed
// order (four running sums, by column modulo 4, then added in pairs): the sum
// of a row is the same bits for any path and any thread.
#include <array>
#include <cstdint>
#include <vector>

#include "cpu/cpu_features.h"
#include "quality_measures.h"

namespace zub::ssim_rows {

// The 1-D weights exp(-k^2 / (2 sigma^2)), k = -5..5, divided by their sum; the
// window's weight at (i, j) is the product of weights[i] and weights[j].
const std::array<double, 11>& gaussianWeights();

// The window's rows: rows[k] is row r + k of an area, k = 0..10.
using WindowRows = std::array<const std::uint8_t*, 11>;

class SsimRows {
 public:
  // columns: the width of the area, at least 11 (OutOfRange otherwise).
  explicit SsimRows(int columns, VectorPath path = bestVectorPath());

  // The reference's weighted means of x and x^2 for every position of the row
  // whose window covers these rows; kept for the candidateSum calls that follow.
  void setReference(const WindowRows& reference);

  // The sum of the SSIM map along the row, for the same rows of a candidate.
  // reference must be the rows last given to setReference (or whose means
  // were last restored).
  double candidateSum(const WindowRows& reference, const WindowRows& candidate);
  // The same with the reference's means read from meanX and meanXX
  // (positions() each, as saveReference wrote them for these rows) rather
  // than copied in first: the same bits as restoreReference then
  // candidateSum, without moving 16 bytes a position every row.
  double candidateSum(const WindowRows& reference, const WindowRows& candidate, const double* meanX,
                      const double* meanXX);

  // The positions of a row of the map: columns - 10.
  int positions() const noexcept { return columns_ - (ssim::kWindow - 1); }
  // The means setReference made, copied out to meanX and meanXX (positions()
  // each), and put back in place of a setReference of the same rows: the
  // same bits, for a caller that measures candidates against one reference
  // many times.
  void saveReference(double* meanX, double* meanXX) const;
  void restoreReference(const double* meanX, const double* meanXX);

 private:
  int columns_;
  VectorPath path_;
  // Down the columns (one per column of the area), then along the row (one
  // per position of the map).
  std::vector<double> downX_, downXX_, meanX_, meanXX_;
  std::vector<double> downY_, downYY_, downXY_;
};

}  // namespace zub::ssim_rows
