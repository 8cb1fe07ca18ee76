#pragma once
// The page's figure, drawn here rather than shipped as a file: a 4 x 4 block
// read row by row into a chromosome, and two parents crossed at a cut that
// falls between two pixels.
#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>

namespace zub::shell {

// The levels drawn, row by row, and the cut: parent A a smooth ramp, parent B
// a blocky doubled block, the child A's first five pixels and B's others.
inline constexpr int diagramCutPixels = 5;
using DiagramLevels = std::array<std::uint8_t, 16>;
DiagramLevels diagramParentA();
DiagramLevels diagramParentB();
DiagramLevels diagramChild();

// The figure's size in logical pixels.
QSize crossoverDiagramSize();

// Drawn for a screen of `devicePixelRatio`: the image holds that many pixels
// per logical pixel and says so, so that the page shows it at its logical
// size and sharp.
QImage drawCrossoverDiagram(qreal devicePixelRatio);

}  // namespace zub::shell
