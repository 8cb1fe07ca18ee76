#pragma once
// What each stage must leave in a picture, written from the description of the
// result rather than from the steps, so the operations are checked against an
// independent account.
#include <algorithm>
#include <cstdint>

#include "platform/picture.h"
#include "transforms/pixel_luminance.h"

namespace zub::test {

inline int workingRows(const Picture& p) { return p.height() - p.height() % 4; }
inline int workingBytes(const Picture& p) { return p.stride() - p.stride() % 12; }
inline int workingPixels(const Picture& p) {
  return p.stride() % 12 ? workingBytes(p) / 3 : p.width();
}

// The half-size picture in the corner of row 0 and byte 0; white around it up
// to the working area; everything beyond it unchanged.
inline Picture expectedContraction(const Picture& before, int pictureWidth) {
  Picture after = before;
  const int H = workingRows(before), B = workingBytes(before);
  const int kept = pictureWidth > 0 ? (pictureWidth + 1) / 2 : 0;
  for (int d = 0; d < H; ++d) {
    std::uint8_t* row = after.row(d);
    for (int x = 0; x < B; ++x) row[x] = 255;
    if (d >= H / 2) continue;
    for (int k = 0; k < kept; ++k)
      for (int b = 0; b < 3; ++b) row[3 * k + b] = before.row(2 * d)[6 * k + b];
  }
  return after;
}

// Each contracted pixel (c, z) doubled into pixels 2c, 2c + 1 of rows 2z, 2z + 1.
inline Picture expectedExpansion(const Picture& contracted) {
  Picture after = contracted;
  const int H = workingRows(contracted), P = workingPixels(contracted);
  for (int z = 0; z < H / 2; ++z)
    for (int c = 0; c < (P + 1) / 2; ++c)
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          for (int b = 0; b < 3; ++b)
            after.row(2 * z + j)[3 * (2 * c + i) + b] = contracted.row(z)[3 * c + b];
  return after;
}

// Every pixel of the working area gray (three equal bytes), the rest unchanged.
inline Picture expectedGray(const Picture& before) {
  Picture after = before;
  for (int r = 0; r < workingRows(before); ++r)
    for (int c = 0; c < workingPixels(before); ++c) {
      const std::uint8_t* px = before.row(r) + 3 * c;
      const std::uint8_t g = PixelLuminance(px[0], px[1], px[2]);
      for (int b = 0; b < 3; ++b) after.row(r)[3 * c + b] = g;
    }
  return after;
}

}  // namespace zub::test
