#pragma once
// The benchmarks' large picture: every byte differs from its neighbours, so
// no pass over it can be cut short by runs of equal bytes.
#include <cstdint>

#include "platform/picture.h"

namespace zub::test {

inline Picture stripedPicture(int width, int height) {
  Picture p(width, height);
  for (int r = 0; r < height; ++r)
    for (int b = 0; b < p.stride(); ++b) p.row(r)[b] = static_cast<std::uint8_t>((r * 7 + b * 13) & 0xFF);
  return p;
}

}  // namespace zub::test
