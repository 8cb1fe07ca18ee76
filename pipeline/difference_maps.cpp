#include "difference_maps.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "parallel/parallel_rows.h"
#include "transforms/colour_maps.h"

namespace zub {
namespace {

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

// colourAt(row, pixel) for the working area, white elsewhere, the alignment
// bytes zero. Every byte of each row is written, so the rows can be shared out.
template <class ColourAt>
Picture paintMap(const Picture& like, ColourAt colourAt, ParallelRows* team) {
  Picture map = Picture::unfilled(like.width(), like.height());
  const WorkingArea area = workingAreaOf(like);
  const auto alignment = static_cast<std::size_t>(map.stride() - 3 * map.width());
  forRowRanges(team, map.height(), 1 + (1 << 16) / map.stride(), [&](int first, int last) {
    for (int r = first; r < last; ++r) {
      std::uint8_t* out = map.row(r);
      const int inside = r < area.rows ? area.pixelWidth : 0;
      for (int c = 0; c < inside; ++c) put(out + 3 * c, colourAt(r, c));
      for (int c = inside; c < map.width(); ++c) put(out + 3 * c, whiteBgr);
      std::memset(out + 3 * map.width(), 0, alignment);
    }
  });
  return map;
}

// Any of the three bytes would do: the gray step wrote the same level in each.
std::uint8_t levelAt(const Picture& picture, int row, int pixel) noexcept {
  return picture.row(row)[3 * pixel];
}

}  // namespace

WorkingArea workingAreaOf(const Picture& picture) noexcept { return workingAreaOf(picture.record()); }

Picture magnitudeMap(const Picture& original, const Picture& restored, ParallelRows* team) {
  requireSameSize(original, {&restored});
  std::array<Bgr, 256> colours;  // looked up once, not once per pixel
  for (std::size_t level = 0; level < colours.size(); ++level)
    colours[level] = magnitudeColour(static_cast<std::uint8_t>(level));
  return paintMap(original, [&](int r, int c) {
    return colours[static_cast<std::size_t>(magnitudeOf(levelAt(original, r, c), levelAt(restored, r, c)))];
  }, team);
}

Picture signMap(const Picture& original, const Picture& doubled, const Picture& restored, ParallelRows* team) {
  requireSameSize(original, {&doubled, &restored});
  return paintMap(original, [&](int r, int c) {
    return signColour(signOf(levelAt(original, r, c), levelAt(doubled, r, c), levelAt(restored, r, c)));
  }, team);
}

}  // namespace zub
