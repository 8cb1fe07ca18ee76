#pragma once
// A 4 x 4 block drawn magnified, as the picture shows it (row r = 3 at the
// top), with what the inspector marks on it: the crossover cut as a line
// between the pixels before and after it, a mutated pixel, its levels.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <optional>

#include "restore/block.h"

namespace zub::shell {

struct TileMarks {
  int cut = 0;                          // pixels 0..cut-1 from the first parent; 0: no line
  std::optional<int> mutatedPosition;   // the character complemented, 1..128
  bool levels = false;                  // write each pixel's level in it
};

// The square of pixel (r, s) inside `area`.
QRectF pixelSquare(const QRectF& area, int r, int s);

// Black or white, whichever reads on a gray of `level`.
QColor inkOn(int level);

void paintBlock(QPainter& painter, const QRectF& area, const Block& block, const TileMarks& marks = {});

}  // namespace zub::shell
