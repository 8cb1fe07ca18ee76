#pragma once
// The blocks of a restoration: H / 4 rows of blocks (rounded half to even,
// exact for the heights that arrive) and floor(W / 4) columns; the last W mod 4
// columns of the picture belong to no block.
#include <cmath>

#include "transforms/numeric.h"

namespace zub {

struct BlockGrid {
  int16 rows;
  int16 columns;
};

inline BlockGrid blockGridOf(int16 H, int16 W) {
  const int16 rows = roundToInt16(H / 4.0, "filas de bloques");
  // Every bj = 0, 1, ... with bj <= W / 4 - 1, W / 4 taken as a real number.
  const int16 columns = W < 4 ? int16{0} : static_cast<int16>(std::floor(W / 4.0));
  return BlockGrid{rows, columns};
}

}  // namespace zub
