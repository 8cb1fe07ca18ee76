#pragma once
// The block under a pixel that the user names on the picture as shown: row
// from the top line, column from the left, both from 0. The restoration keeps
// rows bottom-up, as pictures are kept in memory (row 0 is the lowest line),
// and restores only its first H rows (the height cut to a multiple of 4: the
// top lines of a taller picture belong to no block) and the first
// 4 floor(W / 4) columns.
#include <cstdint>
#include <optional>
#include <string>

namespace zub {

struct BlockPlace {
  int fila = 0, columna = 0;  // the pixel as the user named it
  int a = 0, b = 0;           // the block's first pixel, rows bottom-up
  std::uint64_t index = 0;    // the block's number in the driver's order
};

// Either a place or, for a pixel outside the grid, the reason in Spanish.
struct BlockChoice {
  std::optional<BlockPlace> place;
  std::string refusal;
};

// pictureHeight: the picture's lines as shown (at least H); H x W: what the
// restoration took of it (H a multiple of 4).
BlockChoice blockAtPixel(int fila, int columna, int pictureHeight, int H, int W);

}  // namespace zub
