#pragma once
// Pictures of how the restoration differs from the original, for the eye:
//  - magnitude: |restored - original| per pixel, in the perceptually uniform
//    ramp, spread over a scale (below);
//  - sign: where the restoration came closer to the original than the plain
//    doubling did (blue), where it went further (red), or neither (white).
// The references: `original` is the opened picture after the gray step,
// `doubled` the expanded picture in gray, `restored` the restoration's
// result. Each holds its gray level in all three bytes of a pixel.
//
// Both maps are 24-bit pictures the size of the references. Only the block
// grid is coloured: the restoration writes nothing else (the last P mod 4
// columns of the working area stay black in its result), so a difference
// there says nothing about it. Every pixel outside the grid is white, and the
// rows' alignment bytes are zero.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/picture.h"
#include "picture_bits.h"
#include "transforms/gray_image.h"

namespace zub {

class ParallelRows;

inline int magnitudeOf(std::uint8_t original, std::uint8_t restored) noexcept {
  return std::abs(int{restored} - int{original});
}

// The sign of |doubled - original| - |restored - original|: +1 where the
// restoration is the closer of the two.
inline int signOf(std::uint8_t original, std::uint8_t doubled, std::uint8_t restored) noexcept {
  const int gain = std::abs(int{doubled} - int{original}) - magnitudeOf(original, restored);
  return (gain > 0) - (gain < 0);
}

// The working area of a picture held read-only.
WorkingArea workingAreaOf(const Picture& picture) noexcept;

// The block grid the restoration writes: the working area's rows (already a
// multiple of 4) by its pixel width cut to a multiple of 4.
struct MapGrid {
  int rows = 0, columns = 0;
  bool contains(int row, int pixel) const noexcept { return row < rows && pixel < columns; }
  friend bool operator==(const MapGrid&, const MapGrid&) = default;
};
MapGrid gridOf(const Picture& picture) noexcept;

// How the magnitude map spreads the ramp: magnitude m gets the ramp's level
// round(255 min(m, top) / top), halves rounded up, so `top` and every
// magnitude above it get the last colour. top is 1 .. 255.
//   - fixed (top 255): level m itself, the same bytes for every picture, so
//     that two runs compare;
//   - fitted (fittedMagnitudeScale): top where 99 % of the grid's magnitudes
//     end, so that a photograph, whose errors are mostly a few levels, shows
//     them instead of an almost uniformly dark map.
struct MagnitudeScale {
  int top = 255;
  friend bool operator==(const MagnitudeScale&, const MagnitudeScale&) = default;
};
inline constexpr MagnitudeScale fixedMagnitudeScale{255};

std::uint8_t rampLevelOf(int magnitude, MagnitudeScale scale) noexcept;

// How many of the grid's pixels have each magnitude 0 .. 255.
using MagnitudeHistogram = std::array<std::uint64_t, 256>;
MagnitudeHistogram magnitudeHistogram(const Picture& original, const Picture& restored);

// The smallest magnitude m with at least `percent` % of the counted pixels at
// m or below (100 count(<= m) >= percent total, in whole numbers, so no
// rounding decides it). 0 for an empty histogram.
int magnitudePercentile(const MagnitudeHistogram& histogram, int percent) noexcept;

// The fitted scale: top the 99th percentile of the grid's magnitudes, or 1
// when that is 0 (a restoration exact almost everywhere, or no grid), so
// that the ramp is always defined.
MagnitudeScale fittedMagnitudeScale(const MagnitudeHistogram& histogram) noexcept;
MagnitudeScale fittedMagnitudeScale(const Picture& original, const Picture& restored);

// The magnitude map a row at a time, for a writer that makes the map's file
// a few rows at a time with no picture of it. paint(r, out) writes the
// stride() bytes the picture magnitudeMap() makes has in row r; it reads the
// references, which must outlive this and stay unchanged while it is used.
class MagnitudeMapRows {
 public:
  // Throws std::invalid_argument when the references differ in size.
  MagnitudeMapRows(const Picture& original, const Picture& restored, MagnitudeScale scale = fixedMagnitudeScale);
  // The same map from the restored levels themselves, before they are
  // written back into a picture: over the grid a restored picture's pixel is
  // its level. Throws std::invalid_argument when they do not cover the grid.
  MagnitudeMapRows(const Picture& original, const GrayImage& restoredLevels,
                   MagnitudeScale scale = fixedMagnitudeScale);

  std::int32_t width() const noexcept { return original_.width(); }
  std::int32_t height() const noexcept { return original_.height(); }
  std::int32_t stride() const noexcept { return original_.stride(); }
  void paint(int row, std::uint8_t* out) const noexcept;

 private:
  void paintColours(const std::uint8_t* original, const std::uint8_t* restored, std::size_t restoredStep,
                    std::uint8_t* out) const noexcept;

  const Picture& original_;
  // One of the two: the restored picture, or its levels.
  const Picture* restored_ = nullptr;
  const GrayImage* restoredLevels_ = nullptr;
  MapGrid grid_;
  // Each magnitude's colour as blue, green and red in the three low bytes
  // (memory order): looked up once, not once per pixel, and stored as one word.
  std::array<std::uint32_t, 256> colours_;
};

// All throw std::invalid_argument when the references differ in size. A
// team, when given, shares out the rows; the bytes are the same. The map
// without a scale is on the fixed one.
Picture magnitudeMap(const Picture& original, const Picture& restored, ParallelRows* team = nullptr);
Picture magnitudeMap(const Picture& original, const Picture& restored, MagnitudeScale scale,
                     ParallelRows* team = nullptr);
Picture signMap(const Picture& original, const Picture& doubled, const Picture& restored,
                ParallelRows* team = nullptr);

}  // namespace zub
