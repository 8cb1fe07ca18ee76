#pragma once
// Small pictures, blocks and random sources for the restoration's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "restore/block.h"
#include "restore/quality_record.h"
#include "restore/random_source.h"
#include "transforms/failure.h"
#include "transforms/gray_image.h"
#include "transforms/row_bytes.h"

// In zub, beside the type, where the test library looks for a printer.
namespace zub {

inline std::ostream& operator<<(std::ostream& out, const Block& block) {
  for (int r = 0; r < 4; ++r) {
    out << (r == 0 ? "[" : " ");
    for (int s = 0; s < 4; ++s) out << int{block(r, s)} << (s < 3 ? "," : "");
    out << (r == 3 ? "]" : ";");
  }
  return out;
}

inline std::ostream& operator<<(std::ostream& out, const QualityRecord& record) {
  out << record.pixels << " pixels, squared errors {";
  for (std::size_t p = 0; p < record.squaredErrors.size(); ++p) out << (p ? ", " : "") << record.squaredErrors[p];
  return out << "}";
}

namespace test {

template <class Level>
GrayImage pictureOf(int rows, int columns, Level level) {
  GrayImage picture(rows, columns);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) picture.set(i, j, static_cast<std::uint8_t>(level(i, j)));
  return picture;
}

inline GrayImage flatPicture(int rows, int columns, int level) {
  return pictureOf(rows, columns, [level](int, int) { return level; });
}

inline GrayImage checkerboard(int rows, int columns) {
  return pictureOf(rows, columns, [](int i, int j) { return (i + j) % 2 == 0 ? 0 : 255; });
}

// Uniform levels, with the extremes 0 and 255 more often than chance so that
// the largest second differences (up to 510) come up.
inline GrayImage randomPicture(int rows, int columns, std::mt19937& engine) {
  std::uniform_int_distribution<int> level(0, 255), pick(0, 9);
  return pictureOf(rows, columns, [&](int, int) {
    const int p = pick(engine);
    return p == 0 ? 0 : p == 1 ? 255 : level(engine);
  });
}

// A whole restoration's inputs: random pixel rows and zooms of H x W.
struct RestoreInputs {
  RowBytes pixelRows;
  GrayImage zoomAveraged, zoomBilinear;
};

inline RestoreInputs randomRestoreInputs(int H, int W, std::mt19937& engine) {
  RestoreInputs in{RowBytes(H, 3 * W), randomPicture(H, W, engine), randomPicture(H, W, engine)};
  std::uniform_int_distribution<int> byte(0, 255);
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < 3 * W; ++x) in.pixelRows.set(r, x, static_cast<std::uint8_t>(byte(engine)));
  return in;
}

inline Block flatBlock(int level) {
  Block block;
  block.levels.fill(static_cast<std::uint8_t>(level));
  return block;
}

inline Block blockOf(const GrayImage& picture, int a, int b) {
  Block block;
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) block(r, s) = picture.at(a + r, b + s);
  return block;
}

// Hands out a fixed list of draws and records the reseeds; running out of
// draws is a test failure (the algorithm drew more than the script says).
class ScriptedDraws {
 public:
  explicit ScriptedDraws(std::vector<float> draws = {}) : draws_(draws.begin(), draws.end()) {}

  void add(float u, int times = 1) {
    for (int n = 0; n < times; ++n) draws_.push_back(u);
  }
  void reseed(std::uint64_t block) { reseeds.push_back(block); }
  float next() {
    if (draws_.empty()) {
      ADD_FAILURE() << "drew more than the script holds";
      return 0.0f;
    }
    const float u = draws_.front();
    draws_.pop_front();
    ++taken;
    return u;
  }
  std::size_t left() const { return draws_.size(); }

  std::vector<std::uint64_t> reseeds;
  int taken = 0;

 private:
  std::deque<float> draws_;
};

// The restoration's own generator, with one draw in four pushed below 1/1000:
// mutations, first ranks and short cuts then happen all the time, so the packed
// and the text forms are compared on their rare paths too. It offers no
// randomChromosome(), so the genetic algorithm draws its characters one by one.
class MutatingSource {
 public:
  explicit MutatingSource(std::uint64_t seed) : source_(seed) {}
  void reseed(std::uint64_t block) {
    source_.reseed(block);
    count_ = 0;
  }
  float next() {
    const float u = source_.next();
    return ++count_ % 4 == 0 ? u * 0.0009765625f : u;
  }

 private:
  RandomSource source_;
  unsigned count_ = 0;
};

}  // namespace test
}  // namespace zub
