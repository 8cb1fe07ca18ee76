#pragma once
// A 4 x 4 block of gray levels, element (r, s) stored row by row at 4r + s:
// the same order in which a chromosome lays out its pixels.
#include <array>
#include <cstdint>

namespace zub {

struct Block {
  std::array<std::uint8_t, 16> levels{};

  std::uint8_t operator()(int r, int s) const { return levels[static_cast<std::size_t>(4 * r + s)]; }
  std::uint8_t& operator()(int r, int s) { return levels[static_cast<std::size_t>(4 * r + s)]; }

  friend bool operator==(const Block&, const Block&) = default;
};

}  // namespace zub
