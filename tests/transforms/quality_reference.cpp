/*
 * Computes MSE and SSIM by plain loops over pixels and windows, as a yardstick for the tests. The
 * mean SSIM adds up the single-window score at each position, and that score uses one shared table
 * of normalised Gaussian weights.
 */
#include "quality_reference.h"

#include <array>
#include <cmath>

namespace zub::test {
namespace {

using Window = std::array<std::array<double, 11>, 11>;

Window windowWeights() {
  Window w{};
  double sum = 0;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      const double di = i - 5, dj = j - 5;
      w[i][j] = std::exp(-(di * di + dj * dj) / (2 * 1.5 * 1.5));
      sum += w[i][j];
    }
  for (auto& row : w)
    for (double& v : row) v /= sum;
  return w;
}

}  // namespace

double referenceMse(const GrayImage& x, const GrayImage& y, int rows, int columns) {
  double sum = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const double d = double(x.at(r, c)) - double(y.at(r, c));
      sum += d * d;
    }
  return sum / (double(rows) * columns);
}

double referenceWindowSsim(const GrayImage& x, const GrayImage& y, int top, int left) {
  // Built on the first call and kept, since the table is the same for every window.
  static const Window w = windowWeights();
  const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  double mx = 0, my = 0;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      mx += w[i][j] * x.at(top + i, left + j);
      my += w[i][j] * y.at(top + i, left + j);
    }
  double vx = 0, vy = 0, cxy = 0;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      // Deviations need the finished means, hence a second pass over the window.
      const double dx = x.at(top + i, left + j) - mx, dy = y.at(top + i, left + j) - my;
      vx += w[i][j] * dx * dx;
      vy += w[i][j] * dy * dy;
      cxy += w[i][j] * dx * dy;
    }
  return ((2 * mx * my + c1) * (2 * cxy + c2)) / ((mx * mx + my * my + c1) * (vx + vy + c2));
}

std::optional<double> referenceSsim(const GrayImage& x, const GrayImage& y, int rows, int columns) {
  // Without this check a side of exactly 10 would divide by zero.
  if (rows < 11 || columns < 11) return std::nullopt;
  double sum = 0;
  for (int top = 0; top + 11 <= rows; ++top)
    for (int left = 0; left + 11 <= columns; ++left) sum += referenceWindowSsim(x, y, top, left);
  // Each side has its length minus 10 positions, so 12 x 13 averages 2 * 3 = 6 windows.
  return sum / (double(rows - 10) * (columns - 10));
}

}  // namespace zub::test
