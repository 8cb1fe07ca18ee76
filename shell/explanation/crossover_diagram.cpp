/*
 * Paints a fixed-size picture of a one-point crossover on a block of 4 by 4 gray pixels. The block
 * is shown once as a square and then as strips of 16 cells for two parents and their child, whose
 * outline colours tell which parent each pixel came from. The child's levels and colours and the
 * cut line all use diagramCutPixels, so they move together. Drawing order matters, as later items
 * cover earlier ones.
 */
#include "crossover_diagram.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "explanation_texts.h"

namespace zub::shell {
namespace {

namespace words = texts::explanation;

// Layout in logical pixels, before the device pixel ratio. The strips end at 196 + 16 * 34 = 740,
// inside the width of 760, and the last text line ends at 214 + 30 + 32 + 16 = 292, inside the
// height of 300.
constexpr int kWidth = 760, kHeight = 300;
constexpr int kBlockLeft = 16, kBlockTop = 44, kBlockCell = 30;
constexpr int kStripLeft = 196, kStripCell = 34, kStripHeight = 30;
constexpr int kTopA = 44, kTopB = 124, kTopChild = 214;

const QColor fromA(31, 95, 191);
const QColor fromB(217, 130, 43);
const QColor cutColour(200, 30, 30);

// Sized in pixels, not points, so the text keeps its proportion to the fixed layout whatever the
// screen's DPI.
QFont sized(int pixels, bool bold = false) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A gray cell with its pixel's number, in black or white as the level asks.
void cell(QPainter& painter, const QRect& place, std::uint8_t level, int number, const QColor& outline) {
  painter.fillRect(place, QColor(level, level, level));
  painter.setPen(level < 128 ? Qt::white : Qt::black);
  painter.setFont(sized(11));
  painter.drawText(place, Qt::AlignCenter, QString::number(number));
  painter.setPen(QPen(outline, 2));
  // Drawn one pixel inside the cell, so the outline two pixels wide is not covered by the next
  // cell's fill.
  painter.drawRect(place.adjusted(1, 1, -1, -1));
}

// A strip's caption, on white: the cut line passes behind it.
void caption(QPainter& painter, int top, const char* text) {
  painter.setFont(sized(12, true));
  const QString words = QString::fromUtf8(text);
  const QPoint baseline(kStripLeft, top - 8);
  painter.fillRect(painter.fontMetrics().boundingRect(words).translated(baseline).adjusted(-2, -1, 2, 1),
                   Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(baseline, words);
}

// outlineOf is a plain function pointer, so a lambda passed here cannot capture. It returns a
// reference, which must be to a colour that outlives the call, such as the constants above.
void strip(QPainter& painter, int top, const DiagramLevels& levels, const QColor& (*outlineOf)(int pixel)) {
  for (int p = 0; p < 16; ++p)
    cell(painter, QRect(kStripLeft + p * kStripCell, top, kStripCell, kStripHeight), levels[p], p + 1,
         outlineOf(p));
}

// The head has fixed offsets to the left of its tip, so it suits only an arrow pointing right.
void arrow(QPainter& painter, QPointF from, QPointF to) {
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawLine(from, to);
  QPainterPath head;
  head.moveTo(to);
  head.lineTo(to + QPointF(-8, -4));
  head.lineTo(to + QPointF(-8, 4));
  head.closeSubpath();
  painter.fillPath(head, Qt::black);
}

void legend(QPainter& painter, int top, const QColor& colour, const QString& text) {
  painter.setPen(QPen(colour, 2));
  painter.drawRect(QRect(kBlockLeft + 1, top + 1, 14, 14));
  painter.setPen(Qt::black);
  painter.setFont(sized(11));
  painter.drawText(QPoint(kBlockLeft + 22, top + 12), text);
}

}  // namespace

// Rises by 20 per row and 25 per column, from 60 to 60 + 60 + 75 = 195, so each level fits in a
// byte.
DiagramLevels diagramParentA() {
  DiagramLevels levels{};
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) levels[4 * r + s] = static_cast<std::uint8_t>(60 + 20 * r + 25 * s);
  return levels;
}

// Four flat squares of 2 by 2 pixels, with levels 200 and 90 above 150 and 40.
DiagramLevels diagramParentB() {
  return {200, 200, 90, 90, 200, 200, 90, 90, 150, 150, 40, 40, 150, 150, 40, 40};
}

// Starts as a copy of B and overwrites the front with A. With a cut at 5 it begins 60, 85, 110,
// 135, 80 from A and goes on with 200, 90, 90 from B.
DiagramLevels diagramChild() {
  DiagramLevels child = diagramParentB();
  const DiagramLevels a = diagramParentA();
  for (int p = 0; p < diagramCutPixels; ++p) child[p] = a[p];
  return child;
}

QSize crossoverDiagramSize() { return {kWidth, kHeight}; }

// A ratio of zero or less counts as 1; a ratio of 2 gives 1520 by 600 device pixels. The ratio is
// set on the image before the painter opens, so the drawing below stays in logical units.
QImage drawCrossoverDiagram(qreal devicePixelRatio) {
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  QImage image(QSize(qRound(kWidth * ratio), qRound(kHeight * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QColor(200, 200, 200));
  // The half-pixel offset puts the thin line on pixel centres, so antialiasing does not blur it at
  // ratio 1.
  painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));

  // The block, its pixels numbered in the order the chromosome takes them.
  const DiagramLevels a = diagramParentA();
  painter.setPen(Qt::black);
  painter.setFont(sized(12, true));
  painter.drawText(QPoint(kBlockLeft, kBlockTop - 8), QString::fromUtf8(words::diagramBlock));
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s)
      cell(painter, QRect(kBlockLeft + s * kBlockCell, kBlockTop + r * kBlockCell, kBlockCell, kBlockCell),
           a[4 * r + s], 4 * r + s + 1, fromA);
  painter.setFont(sized(11));
  painter.setPen(Qt::black);
  const int blockRight = kBlockLeft + 4 * kBlockCell;
  // The label sits under the arrow, in the 60 pixels between the block's right edge at 136 and the
  // strips at 196.
  painter.drawText(QRect(blockRight, kTopA + kStripHeight + 4, kStripLeft - blockRight, 16), Qt::AlignCenter,
                   QString::fromUtf8(words::diagramRowByRow));
  arrow(painter, QPointF(blockRight + 8, kTopA + kStripHeight / 2.0),
        QPointF(kStripLeft - 8, kTopA + kStripHeight / 2.0));
  legend(painter, 200, fromA, QStringLiteral("de A"));
  legend(painter, 222, fromB, QStringLiteral("de B"));

  // The two parents and the child.
  strip(painter, kTopA, a, [](int) -> const QColor& { return fromA; });
  strip(painter, kTopB, diagramParentB(), [](int) -> const QColor& { return fromB; });
  strip(painter, kTopChild, diagramChild(),
        [](int p) -> const QColor& { return p < diagramCutPixels ? fromA : fromB; });

  // Pixel 1 as its 8 characters, under parent A.
  painter.setPen(QPen(fromA, 1));
  const int bitsTop = kTopA + kStripHeight + 3;
  painter.drawLine(kStripLeft + 2, bitsTop, kStripLeft + 2, bitsTop + 5);
  painter.drawLine(kStripLeft + 2, bitsTop + 5, kStripLeft + kStripCell - 2, bitsTop + 5);
  painter.drawLine(kStripLeft + kStripCell - 2, bitsTop, kStripLeft + kStripCell - 2, bitsTop + 5);
  painter.setPen(Qt::black);
  QFont bits = sized(11);
  bits.setFamily(QStringLiteral("monospace"));
  bits.setStyleHint(QFont::Monospace);
  painter.setFont(bits);
  painter.drawText(QPoint(kStripLeft, bitsTop + 20), QString::fromUtf8(words::diagramBits));

  // The cut, between pixels 5 and 6 of every strip.
  const int cutX = kStripLeft + diagramCutPixels * kStripCell;
  QPen dashed(cutColour, 2, Qt::DashLine);
  painter.setPen(dashed);
  // Drawn after the strips, whose cells would hide it, and before the captions, whose white
  // background must cover it.
  painter.drawLine(cutX, kTopA - 6, cutX, kTopChild + kStripHeight + 8);
  caption(painter, kTopA, words::diagramParentA);
  caption(painter, kTopB, words::diagramParentB);
  caption(painter, kTopChild, words::diagramChild);
  painter.setPen(cutColour);
  painter.setFont(sized(12, true));
  painter.drawText(QRect(kStripLeft, kTopChild + kStripHeight + 12, kWidth - kStripLeft - 8, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(words::diagramCut));
  painter.setFont(sized(11));
  painter.drawText(QRect(kStripLeft, kTopChild + kStripHeight + 32, kWidth - kStripLeft - 8, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(words::diagramCutRange));
  return image;
}

}  // namespace zub::shell
