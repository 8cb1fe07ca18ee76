#pragma once
// A finished restoration made up for the inspector's tests: the expanded
// gray picture with smooth parts and edges, two seeds near it, an original a
// little off it and the restored picture, as the window holds them (pictures
// with rows bottom-up, gray in all three bytes), and the parameters.
#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/picture.h"
#include "shell/inspector/block_inspection.h"
#include "transforms/gray_image.h"

namespace zub::test {

struct InspectorScene {
  int H = 16, W = 19;  // 4 x 4 blocks; the last three columns belong to none
  float umbral = 1.0f, ws = 1.0f;
  int iterations = 6, population = 12;
  std::uint64_t seed = 20240611;

  GrayImage expanded, original, restored, zoomAveraged, zoomBilinear;
  Picture expandedPicture{1, 1}, originalPicture{1, 1}, restoredPicture{1, 1};

  void make() {
    std::mt19937 engine(static_cast<std::uint32_t>(seed));
    std::uniform_int_distribution<int> shift(-12, 12);
    const auto fill = [&](GrayImage& image, auto level) {
      image = GrayImage(H, W);
      for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) image.set(i, j, static_cast<std::uint8_t>(std::clamp(level(i, j), 0, 255)));
    };
    fill(expanded, [](int i, int j) { return (i * 23 + j * 11) % 97 + ((i / 4 + j / 5) % 2) * 120; });
    const auto near = [&](int i, int j) { return int{expanded.at(i, j)} + shift(engine); };
    fill(zoomAveraged, near);
    fill(zoomBilinear, near);
    fill(original, near);
    fill(restored, near);
    expandedPicture = pictureOf(expanded);
    originalPicture = pictureOf(original);
    restoredPicture = pictureOf(restored);
  }

  static Picture pictureOf(const GrayImage& image) {
    Picture p(image.columns(), image.rows());
    for (int i = 0; i < image.rows(); ++i)
      for (int j = 0; j < image.columns(); ++j)
        for (int k = 0; k < 3; ++k) p.row(i)[3 * j + k] = image.at(i, j);
    return p;
  }

  ReplaySetup setup() const {
    return ReplaySetup{expanded, zoomAveraged, zoomBilinear, umbral, ws, static_cast<int16>(iterations),
                       static_cast<int16>(population)};
  }

  // The pixel from the top line and the left, as the window names it.
  shell::InspectorInput input(int fila, int columna) const {
    shell::InspectorInput in;
    in.originalGray = &originalPicture;
    in.expandedGray = &expandedPicture;
    in.restored = &restoredPicture;
    in.zoomAveraged = &zoomAveraged;
    in.zoomBilinear = &zoomBilinear;
    in.rows = H;
    in.columns = W;
    in.pictureHeight = H;
    in.texts = {"1", std::to_string(iterations), "1", std::to_string(population)};
    in.parameters = {umbral, ws, static_cast<int16>(iterations), static_cast<int16>(population)};
    in.seed = seed;
    in.fila = fila;
    in.columna = columna;
    return in;
  }
};

}  // namespace zub::test
