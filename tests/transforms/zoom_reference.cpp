/*
 * Computes the expected results of both zooms through checked at and set. The linear zoom builds
 * on its own earlier passes, while the bilinear one takes each pixel from the source alone.
 */
#include "zoom_reference.h"

#include <cmath>

#include "transforms/zoom.h"

namespace zub::test {
namespace {

// Ties go to the even level in the default rounding mode: 20 and 41 give 30.5, so 30.
std::uint8_t roundedMean(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(std::nearbyint(a / 2.0 + b / 2.0));
}

}  // namespace

GrayImage referenceZoomLinear(const GrayImage& s, int rows, int columns) {
  GrayImage r(rows, columns);
  const int hr = static_cast<int>(std::nearbyint(rows / 2.0 - 1.0));
  const int hc = static_cast<int>(std::nearbyint(columns / 2.0 - 1.0));
  for (int i = 0; i <= hr; ++i)
    for (int j = 0; j <= hc; ++j) r.set(2 * i, 2 * j, s.at(i, j));
  for (int i = 0; i <= rows - 2; i += 2) {
    for (int j = 1; j <= columns - 3; j += 2) r.set(i, j, roundedMean(r.at(i, j + 1), r.at(i, j - 1)));
    r.set(i, columns - 1, r.at(i, columns - 2));
  }
  for (int i = 1; i <= rows - 3; i += 2) {
    for (int j = 0; j <= columns - 2; ++j) r.set(i, j, roundedMean(r.at(i + 1, j), r.at(i - 1, j)));
    r.set(i, columns - 1, r.at(i, columns - 2));
  }
  // With 5 rows, row 3 is still 0 here and replaces what the spread put in row 4.
  for (int j = 0; j <= columns - 1; ++j) r.set(rows - 1, j, r.at(rows - 2, j));
  return r;
}

std::optional<GrayImage> referenceZoomBilinear(const GrayImage& s, int rows, int columns) {
  try {
    GrayImage r(rows, columns);
    const int hr = static_cast<int>(std::nearbyint(rows / 2.0));
    const int hc = static_cast<int>(std::nearbyint(columns / 2.0));
    for (int i = 0; i <= 2 * hr - 2; ++i)
      for (int j = 0; j <= 2 * hc - 2; ++j) r.set(i, j, InterpolateBilinear(s, i / 2.0, j / 2.0));
    return r;
  } catch (const ImageFailure&) {
    // A size below 1 also ends here, since the constructor of r throws inside the try.
    return std::nullopt;
  }
}

}  // namespace zub::test
