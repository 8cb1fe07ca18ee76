#pragma once
// What the restoration benchmarks restore: a picture drawn like a photograph,
// handed over as the pipeline hands the restoration its inputs, and the
// default parameters.
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "transforms/gray_image.h"
#include "transforms/numeric.h"
#include "transforms/row_bytes.h"
#include "transforms/zoom.h"

namespace zub::test {

inline constexpr float kUmbral = 1.0f, kWs = 1.0f;
inline constexpr int16 kIterations = 3, kPopulation = 30;

// Smooth regions, edges and, if asked, some noise, as a photograph has: a
// wave of 90 levels around mid-gray, tiles 30 levels lighter or darker, and a
// fixed noise of -8 to +7.
struct PhotoLevels {
  double rowPeriod, columnPeriod;  // of the wave, in pixels over 2 pi
  int tileRows, tileColumns;
  bool noisy;

  std::uint8_t operator()(int i, int j) const {
    const double wave = 90.0 * std::sin(i / rowPeriod) * std::cos(j / columnPeriod);
    const int edge = ((i / tileRows) + (j / tileColumns)) % 2 == 0 ? 30 : -30;
    const int noise =
        noisy ? static_cast<int>((static_cast<unsigned>(i * 7919 + j * 104729) * 2654435761u) >> 28) - 8 : 0;
    const long value = std::lround(128.0 + wave) + edge + noise;
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
  }
};

// The restoration's inputs as the pipeline hands them over: the expanded gray
// picture's bytes (B = G = R) and the two zooms of its half-size form.
struct RestorationScene {
  RowBytes pixelRows;
  GrayImage zoomAveraged, zoomBilinear;

  RestorationScene(int16 rows, int16 columns, const PhotoLevels& level) : pixelRows(rows, 3 * columns) {
    GrayImage contracted(rows, columns);  // the half-size picture in its first rows and columns
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        const std::uint8_t v = level(i - i % 2, j - j % 2);
        for (int k = 0; k < 3; ++k) pixelRows.set(i, 3 * j + k, v);
        if (i < rows / 2 && j < columns / 2) contracted.set(i, j, level(2 * i, 2 * j));
      }
    zoomAveraged = ZoomLinear(contracted, rows, columns);
    auto bilinear = ZoomBilinear(contracted, rows, columns, [] {});
    if (!bilinear) throw std::runtime_error("bilinear zoom failed");
    zoomBilinear = *bilinear;
  }
};

}  // namespace zub::test
