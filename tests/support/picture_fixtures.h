#pragma once
// Small pictures whose every byte is known: byte i of row r holds a value that
// tells row and byte apart, alignment bytes included.
#include <cstdint>
#include <string>

#include "platform/picture.h"

namespace zub::test {

inline std::uint8_t patternByte(int row, int byte) {
  return static_cast<std::uint8_t>((row * 37 + byte * 11 + 5) % 251);
}

inline Picture patternPicture(int width, int height) {
  Picture p(width, height);
  for (int r = 0; r < height; ++r)
    for (int b = 0; b < p.stride(); ++b) p.row(r)[b] = patternByte(r, b);
  return p;
}

// A picture size as a table row, known as w<width>h<height> (case_name.h).
struct PictureSize {
  int width, height;
};
inline std::string nameOf(const PictureSize& size) {
  return "w" + std::to_string(size.width) + "h" + std::to_string(size.height);
}

}  // namespace zub::test
