/*
 * Averages a picture down to half its width and height, rounding odd sizes up. The pixel format is
 * looked at once per picture and then fixed as a template argument, so the loops over the pixels
 * carry no test for it. Rows are taken in pairs, each pair gives one output row, and the sums of
 * each colour are rounded only at the end.
 */
#include "compare_reduced_picture.h"

#include <algorithm>
#include <cstdint>

namespace zub::shell {
namespace {

// At most four levels are added, so a sum stays within 4 x 255 = 1020.
struct Sum {
  unsigned red = 0, green = 0, blue = 0;
};

// Adds pixel x of a row, for each format the view shows.
template <QImage::Format format>
void add(Sum& sum, const uchar* row, int x) {
  // The bytes of BGR888 lie in memory as blue, green, red.
  if constexpr (format == QImage::Format_BGR888) {
    sum.blue += row[3 * x];
    sum.green += row[3 * x + 1];
    sum.red += row[3 * x + 2];
  } else if constexpr (format == QImage::Format_Grayscale8) {
    sum.red += row[x];
    sum.green += row[x];
    sum.blue += row[x];
  } else {
    const QRgb px = reinterpret_cast<const QRgb*>(row)[x];
    sum.red += static_cast<unsigned>(qRed(px));
    sum.green += static_cast<unsigned>(qGreen(px));
    sum.blue += static_cast<unsigned>(qBlue(px));
  }
}

// Adding half the count rounds to nearest, halves upwards: levels 10, 10, 11, 11 sum to 42, and
// (42 + 2) / 4 gives 11 where plain division would give 10.
QRgb average(const Sum& sum, unsigned count) {
  return qRgb(static_cast<int>((sum.red + count / 2) / count), static_cast<int>((sum.green + count / 2) / count),
              static_cast<int>((sum.blue + count / 2) / count));
}

// The whole 2 x 2 squares of a row pair, then the odd column's 2 x 1.
template <QImage::Format format>
void halveRows(const uchar* lower, const uchar* upper, int sourceWidth, QRgb* out) {
  const int pairs = sourceWidth / 2;
  for (int x = 0; x < pairs; ++x) {
    Sum sum;
    add<format>(sum, lower, 2 * x);
    add<format>(sum, lower, 2 * x + 1);
    add<format>(sum, upper, 2 * x);
    add<format>(sum, upper, 2 * x + 1);
    out[x] = average(sum, 4);
  }
  // For a width of 5, pairs is 2 and column 4 alone fills out[2], the extra pixel that halve's
  // rounded-up width provides.
  if (sourceWidth % 2) {
    Sum sum;
    add<format>(sum, lower, sourceWidth - 1);
    add<format>(sum, upper, sourceWidth - 1);
    out[pairs] = average(sum, 2);
  }
}

// An odd top row is paired with itself: counted twice, it averages the same.
template <QImage::Format format>
QImage halve(const QImage& source) {
  QImage result((source.width() + 1) / 2, (source.height() + 1) / 2, QImage::Format_RGB32);
  for (int r = 0; r < result.height(); ++r)
    halveRows<format>(source.constScanLine(2 * r), source.constScanLine(std::min(2 * r + 1, source.height() - 1)),
                      source.width(), reinterpret_cast<QRgb*>(result.scanLine(r)));
  return result;
}

}  // namespace

QImage halved(const QImage& source) {
  switch (source.format()) {
    case QImage::Format_BGR888: return halve<QImage::Format_BGR888>(source);
    case QImage::Format_Grayscale8: return halve<QImage::Format_Grayscale8>(source);
    // A source that is RGB32 already passes through the conversion without a change of format.
    default: return halve<QImage::Format_RGB32>(source.convertToFormat(QImage::Format_RGB32));
  }
}

}  // namespace zub::shell
