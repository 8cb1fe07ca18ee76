/*
 * Paints a block as sixteen gray squares and then lays the frame, the cut line and the mutation
 * dot over them, in that order, so no square covers a mark. Squares and marks both take their
 * place from pixelSquare, which keeps them aligned.
 */
#include "block_tile.h"

#include <QFont>

#include "pixel_origin.h"

namespace zub::shell {

// Row 3 goes at the top: in an area 40 wide, pixel (3, 0) starts 0 down and pixel (0, 0) starts 30
// down.
QRectF pixelSquare(const QRectF& area, int r, int s) {
  const double side = area.width() / 4;
  return QRectF(area.left() + s * side, area.top() + (3 - r) * side, side, side);
}

QColor inkOn(int level) { return level < 128 ? Qt::white : Qt::black; }

void paintBlock(QPainter& painter, const QRectF& area, const Block& block, const TileMarks& marks) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QFont font = painter.font();
  font.setPixelSize(std::max(7, static_cast<int>(area.width() / 4 / 2.6)));
  painter.setFont(font);
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) {
      const int level = block(r, s);
      const QRectF square = pixelSquare(area, r, s);
      painter.fillRect(square, QColor(level, level, level));
      if (marks.levels) {
        painter.setPen(inkOn(level));
        painter.drawText(square, Qt::AlignCenter, QString::number(level));
      }
    }
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so it is shrunk
  // to stay inside the area.
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  if (marks.cut > 0 && marks.cut < 16) {
    // Between every two neighbouring pixels on either side of the cut.
    painter.setPen(QPen(QColor(220, 20, 20), std::max(2.0, area.width() / 24), Qt::SolidLine, Qt::FlatCap));
    // With cut = 6, row 0 and pixels (1, 0) and (1, 1) come first. The line then runs above (0, 2)
    // and (0, 3), up the right side of (1, 1), and above (1, 0) and (1, 1).
    const auto fromFirst = [&](int r, int s) { return 4 * r + s < marks.cut; };
    for (int r = 0; r < 4; ++r)
      for (int s = 0; s < 4; ++s) {
        const QRectF square = pixelSquare(area, r, s);
        if (s < 3 && fromFirst(r, s) != fromFirst(r, s + 1)) painter.drawLine(square.topRight(), square.bottomRight());
        // Row r + 1 is drawn above row r, so their common edge is this square's top.
        if (r < 3 && fromFirst(r, s) != fromFirst(r + 1, s)) painter.drawLine(square.topLeft(), square.topRight());
      }
  }
  if (marks.mutatedPosition) {
    const int pixel = pixelOfPosition(*marks.mutatedPosition);
    const QRectF square = pixelSquare(area, pixel / 4, pixel % 4);
    const double radius = std::max(2.5, square.width() / 5);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(230, 0, 0));
    painter.drawEllipse(square.center(), radius, radius);
  }
  painter.restore();
}

}  // namespace zub::shell
