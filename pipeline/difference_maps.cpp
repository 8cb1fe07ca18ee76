/*
 * Compares pictures of one size pixel by pixel and paints the outcome as a colour map of that
 * size. Magnitude maps go through a 256-entry colour table built once for a scale, which is either
 * fixed or fitted to a histogram of the magnitudes; sign maps work out each pixel's colour from
 * three pictures. Only the block grid is coloured, and the rest of each row is filled with white
 * and zeroed alignment bytes. Rows do not depend on each other, so a team can paint them in any
 * order.
 */
#include "difference_maps.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "parallel/parallel_rows.h"
#include "transforms/colour_maps.h"

namespace zub {
namespace {

// The grid is taken from the first picture alone and then used to index the others, so a smaller
// one would be read past its end.
void requireSameSize(const Picture& first, std::initializer_list<const Picture*> others) {
  for (const Picture* other : others)
    if (other->width() != first.width() || other->height() != first.height())
      throw std::invalid_argument("las imágenes del mapa de diferencias no tienen el mismo tamaño");
}

void put(std::uint8_t* out, Bgr colour) noexcept {
  out[0] = colour.blue;
  out[1] = colour.green;
  out[2] = colour.red;
}

// A row of a map past its first `inside` pixels: white pixels, then the
// alignment bytes zero.
void finishRow(std::uint8_t* out, int inside, int width, std::int32_t stride) noexcept {
  // The memset below writes one byte value everywhere, which gives white only while its three
  // components are all 255.
  static_assert(whiteBgr == Bgr{255, 255, 255});
  std::memset(out + 3 * inside, 0xFF, 3 * static_cast<std::size_t>(width - inside));
  // With a width of 5 and a stride of 16, the pixels take 15 bytes and one byte is zeroed.
  std::memset(out + 3 * width, 0, static_cast<std::size_t>(stride - 3 * width));
}

// Every byte of each row is written by paintRow(r, out), so the rows can be
// shared out.
template <class PaintRow>
Picture paintRows(const Picture& like, PaintRow paintRow, ParallelRows* team) {
  // The map starts with unset bytes, so a paintRow that skips any byte of its row, alignment
  // included, would leave garbage in the picture.
  Picture map = Picture::unfilled(like.width(), like.height());
  // Keeps a range from being too small to be worth sharing: about 64 KiB at least. A stride of
  // 3000 gives 1 + 21 = 22 rows.
  forRowRanges(team, map.height(), 1 + (1 << 16) / map.stride(), [&](int first, int last) {
    for (int r = first; r < last; ++r) paintRow(r, map.row(r));
  });
  return map;
}

// colourAt(row, pixel) for the block grid, white elsewhere, the alignment
// bytes zero.
template <class ColourAt>
Picture paintMap(const Picture& like, ColourAt colourAt, ParallelRows* team) {
  const MapGrid grid = gridOf(like);
  return paintRows(like, [&](int r, std::uint8_t* out) {
    // Rows below the grid have no coloured pixels, and finishRow then whitens them from the first
    // pixel.
    const int inside = r < grid.rows ? grid.columns : 0;
    for (int c = 0; c < inside; ++c) put(out + 3 * c, colourAt(r, c));
    finishRow(out, inside, like.width(), like.stride());
  }, team);
}

// Any of the three bytes would do: the gray step wrote the same level in each.
std::uint8_t levelAt(const Picture& picture, int row, int pixel) noexcept {
  return picture.row(row)[3 * pixel];
}

// Each magnitude's colour as blue, green and red in the three low bytes.
void fillColours(std::array<std::uint32_t, 256>& colours, MagnitudeScale scale) {
  for (std::size_t m = 0; m < colours.size(); ++m) {
    const Bgr colour = magnitudeColour(rampLevelOf(static_cast<int>(m), scale));
    const std::uint8_t bytes[4] = {colour.blue, colour.green, colour.red, 0};
    // Copying bytes instead of shifting keeps blue first in memory on any byte order, which
    // paintColours relies on when it copies the word out.
    std::memcpy(&colours[m], bytes, sizeof bytes);
  }
}

}  // namespace

WorkingArea workingAreaOf(const Picture& picture) noexcept { return workingAreaOf(picture.record()); }

MapGrid gridOf(const Picture& picture) noexcept {
  const WorkingArea area = workingAreaOf(picture);
  // Columns are cut down to a multiple of 4: a working area 10 pixels wide gives 8, and the last 2
  // stay white in the maps.
  return {area.rows, area.pixelWidth - area.pixelWidth % 4};
}

std::uint8_t rampLevelOf(int magnitude, MagnitudeScale scale) noexcept {
  assert(scale.top >= 1 && scale.top <= 255 && magnitude >= 0);
  // Magnitudes above the top of the scale all share its last level, so the result stays within
  // 0..255.
  const int m = std::min(magnitude, scale.top);
  // Divides rounding to nearest, halves up: m = 1 with top = 2 gives (510 + 2) / 4 = 128, and m =
  // top gives exactly 255.
  return static_cast<std::uint8_t>((2 * 255 * m + scale.top) / (2 * scale.top));
}

// Counts the grid's pixels by magnitude, on the calling thread; pixels outside the grid are left
// out, as they are in the maps.
MagnitudeHistogram magnitudeHistogram(const Picture& original, const Picture& restored) {
  requireSameSize(original, {&restored});
  MagnitudeHistogram histogram{};
  const MapGrid grid = gridOf(original);
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c)
      ++histogram[static_cast<std::size_t>(magnitudeOf(levelAt(original, r, c), levelAt(restored, r, c)))];
  return histogram;
}

// Returns the smallest magnitude that at least percent % of the counted pixels do not exceed. An
// empty histogram gives 0, because nothing is needed and the first bin already satisfies the test.
int magnitudePercentile(const MagnitudeHistogram& histogram, int percent) noexcept {
  assert(percent >= 0 && percent <= 100);
  std::uint64_t total = 0;
  for (const std::uint64_t count : histogram) total += count;
  const std::uint64_t needed = static_cast<std::uint64_t>(percent) * total;
  std::uint64_t atOrBelow = 0;
  for (std::size_t m = 0; m < histogram.size(); ++m) {
    atOrBelow += histogram[m];
    // Both sides are scaled by 100 to stay in whole numbers: for 99 % of 200 pixels needed is
    // 19800, reached once 198 pixels are counted.
    if (100 * atOrBelow >= needed) return static_cast<int>(m);
  }
  return static_cast<int>(histogram.size()) - 1;  // not reached: the last count makes 100 %
}

MagnitudeScale fittedMagnitudeScale(const MagnitudeHistogram& histogram) noexcept {
  // When 99 % of the pixels or more have magnitude 0 the percentile is 0, and a top of 0 would
  // make rampLevelOf divide by zero. The largest 1 % of magnitudes may lie above the top and are
  // clamped there.
  return {std::max(1, magnitudePercentile(histogram, 99))};
}

MagnitudeScale fittedMagnitudeScale(const Picture& original, const Picture& restored) {
  return fittedMagnitudeScale(magnitudeHistogram(original, restored));
}

Picture magnitudeMap(const Picture& original, const Picture& restored, ParallelRows* team) {
  return magnitudeMap(original, restored, fixedMagnitudeScale, team);
}

// Only the address of restored is kept, so that picture must outlive this object. The colours are
// worked out here once, which leaves painting a table lookup per pixel.
MagnitudeMapRows::MagnitudeMapRows(const Picture& original, const Picture& restored, MagnitudeScale scale)
    : original_(original), restored_(&restored), grid_(gridOf(original)) {
  requireSameSize(original, {&restored});
  fillColours(colours_, scale);
}

// Takes the restored side as gray levels, one byte per pixel, and keeps only their address. They
// may be larger than the grid but not smaller; an empty grid asks nothing of their size.
MagnitudeMapRows::MagnitudeMapRows(const Picture& original, const GrayImage& restoredLevels, MagnitudeScale scale)
    : original_(original), restoredLevels_(&restoredLevels), grid_(gridOf(original)) {
  if (grid_.rows > 0 && grid_.columns > 0 &&
      (restoredLevels.rows() < grid_.rows || restoredLevels.columns() < grid_.columns))
    throw std::invalid_argument("los niveles restaurados no cubren la rejilla del mapa de diferencias");
  fillColours(colours_, scale);
}

void MagnitudeMapRows::paint(int row, std::uint8_t* out) const noexcept {
  const bool inGrid = row < grid_.rows;
  const std::uint8_t* restored = nullptr;
  if (inGrid) restored = restored_ ? restored_->row(row) : restoredLevels_->row(row);
  // The step between restored levels is 3 bytes in a picture and 1 in a gray array. Below the grid
  // restored is null, which makes paintColours write nothing.
  paintColours(original_.row(row), restored, restored_ ? 3 : 1, out);
  finishRow(out, inGrid ? grid_.columns : 0, width(), stride());
}

// Each pixel's colour is stored as a word whose fourth byte falls on the next
// pixel, written over next; the grid's last pixel gets its three bytes alone,
// since what follows it may be the next row's.
void MagnitudeMapRows::paintColours(const std::uint8_t* original, const std::uint8_t* restored,
                                    std::size_t restoredStep, std::uint8_t* out) const noexcept {
  const int inside = restored ? grid_.columns : 0;
  const auto colourAt = [&](int c) {
    const auto pixel = static_cast<std::size_t>(c);
    return colours_[static_cast<std::size_t>(magnitudeOf(original[3 * pixel], restored[restoredStep * pixel]))];
  };
  // Must go left to right: each store spills one byte into the next pixel, which the next store
  // puts right.
  for (int c = 0; c + 1 < inside; ++c) {
    const std::uint32_t colour = colourAt(c);
    std::memcpy(out + 3 * c, &colour, sizeof colour);
  }
  if (inside > 0) {
    const std::uint32_t colour = colourAt(inside - 1);
    std::memcpy(out + 3 * (inside - 1), &colour, 3);
  }
}

Picture magnitudeMap(const Picture& original, const Picture& restored, MagnitudeScale scale, ParallelRows* team) {
  const MagnitudeMapRows rows(original, restored, scale);
  // The ranges share one painter: paint() is const and writes only to the row it is given.
  return paintRows(original, [&](int r, std::uint8_t* out) { rows.paint(r, out); }, team);
}

// All three pictures must have the same size, since one grid indexes them all. No scale is
// involved: the colour depends only on the three levels at the pixel.
Picture signMap(const Picture& original, const Picture& doubled, const Picture& restored, ParallelRows* team) {
  requireSameSize(original, {&doubled, &restored});
  return paintMap(original, [&](int r, int c) {
    return signColour(signOf(levelAt(original, r, c), levelAt(doubled, r, c), levelAt(restored, r, c)));
  }, team);
}

}  // namespace zub
