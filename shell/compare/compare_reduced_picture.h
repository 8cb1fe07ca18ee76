#pragma once
// A picture at half its size in each direction, every pixel the average of
// the 2 x 2 it covers (fewer at an odd edge), rows bottom-up as the source's.
// Well below 1 x the compare view draws from these: bilinear sampling of the
// full picture would skip most of its pixels and alias, and would walk the
// whole of its memory for a few screen pixels. The result is RGB32, the format the
// painter scales fastest; the source may be BGR888, Grayscale8 or RGB32.
#include <QImage>

namespace zub::shell {

QImage halved(const QImage& source);

}  // namespace zub::shell
