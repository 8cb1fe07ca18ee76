#include "zoom.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "parallel/parallel_rows.h"
#include "zoom_rows.h"

namespace zub {
namespace {

using namespace zoom_rows;

// Rows of a zoom are short (at most 32767 levels): a range of fewer rows costs
// more to hand to another thread than to compute.
int minimumRowsFor(int columns) { return 1 + (1 << 16) / columns; }

// size / 2 - shift as a real, rounded half to even: the last source index of
// ZoomLinear (shift 1) or the source extent of ZoomBilinear (shift 0).
int16 halfOf(int16 size, double shift, const char* what) {
  return roundToInt16(static_cast<double>(size) / 2.0 - shift, what);
}

// The loops read source rows 0..lastRow and columns 0..lastColumn through row
// pointers; checking the farthest sample once keeps every read in range.
void requireSamples(const GrayImage& source, int lastRow, int lastColumn) {
  if (!source.contains(lastRow, lastColumn))
    failOutOfRange("ampliación: la imagen de " + std::to_string(source.rows()) + " x " +
                   std::to_string(source.columns()) + " no llega a (" + std::to_string(lastRow) +
                   ", " + std::to_string(lastColumn) + ")");
}

// ZoomLinear's spread and even-row step for result row 2k, from source row k.
// The odd columns 1, 3, ... up to columns - 3 average neighbours that the
// spread always wrote (j + 1 <= columns - 2 <= 2 hc), so they can be taken
// from the source row directly.
// The result is made unfilled: the bytes after the averaged pairs start black
// here, as they would in a new image, before the last spread pixels land.
void spreadAndAverageRow(const std::uint8_t* source, std::uint8_t* out, int columns, int hc) {
  const int averaged = (columns - 2) / 2;
  interleaveWithMeans(source, out, averaged);
  std::memset(out + 2 * averaged, 0, static_cast<std::size_t>(columns - 2 * averaged));
  for (int l = averaged; l <= hc; ++l) out[2 * l] = source[l];
  out[columns - 1] = out[columns - 2];
}

void averageDownColumns(const std::uint8_t* above, const std::uint8_t* below, std::uint8_t* out,
                        int columns) {
  meansOfRows(above, below, out, columns - 1);
  out[columns - 1] = out[columns - 2];
}

// At ZoomBilinear's half-step positions i / 2, j / 2 the interpolation is the
// sample itself or the rounded mean of two or four samples: these give
// InterpolateBilinear's bytes for a row without its per-sample checks.
// lastColumn = 2 hc - 2 is even.
void interpolateEvenRow(const std::uint8_t* top, std::uint8_t* out, int lastColumn) {
  const int pairs = lastColumn / 2;
  interleaveWithMeans(top, out, pairs);
  out[lastColumn] = top[pairs];
}

void interpolateOddRow(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out,
                       int lastColumn) {
  const int pairs = lastColumn / 2;
  interleaveMeansOfFour(top, bottom, out, pairs);
  out[lastColumn] = halfOfSum(unsigned{top[pairs]} + bottom[pairs]);
}

// Computed pixels are written row by row into an unfilled result; the rest
// (columns after lastColumn, rows after lastRow) is made black, as in a new image.
GrayImage bilinearExpansion(const GrayImage& source, int16 rows, int16 columns, ParallelRows* team) {
  GrayImage::requireSize(rows, columns);
  const int16 hr = halfOf(rows, 0.0, "filas / 2");
  const int16 hc = halfOf(columns, 0.0, "columnas / 2");
  // 2 hr is a 16-bit product: 32767 rows give hr = 16384 and fail here.
  const int16 lastRow = add16(mul16(2, hr, "2 x filas / 2"), -2, "2 x filas / 2 - 2");
  if (lastRow < 0) return GrayImage(rows, columns);
  const int16 lastColumn = add16(mul16(2, hc, "2 x columnas / 2"), -2, "2 x columnas / 2 - 2");
  if (lastColumn < 0) return GrayImage(rows, columns);
  // Every sample also reads the next row and column, with weight 0 or not:
  // the last computed pixel reaches source (hr, hc).
  requireSamples(source, hr, hc);
  GrayImage result = GrayImage::unfilled(rows, columns);
  const auto blackAfterLastColumn = static_cast<std::size_t>(columns - lastColumn - 1);
  // Each row depends on the source alone.
  forRowRanges(team, rows, minimumRowsFor(columns), [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      std::uint8_t* out = result.row(i);
      if (i > lastRow) {
        std::memset(out, 0, static_cast<std::size_t>(columns));
        continue;
      }
      const std::uint8_t* top = source.row(i / 2);
      if (i % 2 == 0)
        interpolateEvenRow(top, out, lastColumn);
      else
        interpolateOddRow(top, source.row(i / 2 + 1), out, lastColumn);
      std::memset(out + lastColumn + 1, 0, blackAfterLastColumn);
    }
  });
  return result;
}

}  // namespace

GrayImage ZoomLinear(const GrayImage& source, int16 rows, int16 columns, ParallelRows* team) {
  if (rows < 2 || columns < 2)
    failOutOfRange("ampliación lineal de " + std::to_string(rows) + " x " +
                   std::to_string(columns));
  const int16 hr = halfOf(rows, 1.0, "filas / 2 - 1");
  const int16 hc = halfOf(columns, 1.0, "columnas / 2 - 1");
  requireSamples(source, hr, hc);
  GrayImage result = GrayImage::unfilled(rows, columns);
  // Even rows 2k up to rows - 2; with an odd row count the spread also reaches
  // row rows - 1, which the last step copies over, so it is not written. Each
  // odd row only needs the even rows on either side, so it follows the upper
  // one at once, while both are still in cache. A range of k that does not
  // start at 0 spreads the even row before it once more, into a row of its
  // own, for its first odd row.
  forRowRanges(team, rows / 2, minimumRowsFor(columns), [&](int first, int last) {
    std::vector<std::uint8_t> before;
    if (first > 0) {
      before.resize(static_cast<std::size_t>(columns));
      spreadAndAverageRow(source.row(first - 1), before.data(), columns, hc);
    }
    for (int k = first; k < last; ++k) {
      const int i = 2 * k;
      spreadAndAverageRow(source.row(k), result.row(i), columns, hc);
      if (k == first && k > 0) averageDownColumns(before.data(), result.row(i), result.row(i - 1), columns);
      if (k > first) averageDownColumns(result.row(i - 2), result.row(i), result.row(i - 1), columns);
    }
  });
  // With an odd row count row rows - 2 gets nothing and stays black.
  if (rows % 2 != 0) std::memset(result.row(rows - 2), 0, static_cast<std::size_t>(columns));
  std::memcpy(result.row(rows - 1), result.row(rows - 2), static_cast<std::size_t>(columns));
  return result;
}

std::optional<GrayImage> ZoomBilinear(const GrayImage& source, int16 rows, int16 columns,
                                      const std::function<void()>& showError, ParallelRows* team) {
  try {
    return bilinearExpansion(source, rows, columns, team);
  } catch (const std::exception&) {
    // Whatever failed, the partial result is dropped. The message is shown
    // outside the handler: a failure of the message box itself is the caller's.
  }
  showError();
  return std::nullopt;
}

std::uint8_t InterpolateBilinear(const GrayImage& source, double y, double x) {
  const int16 y0 = roundToInt16(std::floor(y), "fila de interpolación");
  const int16 x0 = roundToInt16(std::floor(x), "columna de interpolación");
  const double fy = y - y0;
  const double fx = x - x0;
  const int16 y1 = add16(y0, 1, "fila de interpolación + 1");
  const int16 x1 = add16(x0, 1, "columna de interpolación + 1");
  const double topLeft = source.at(y0, x0);
  const double topRight = source.at(y0, x1);
  const double bottomLeft = source.at(y1, x0);
  const double bottomRight = source.at(y1, x1);
  const double top = topLeft * (1.0 - fx) + topRight * fx;
  const double bottom = bottomLeft * (1.0 - fx) + bottomRight * fx;
  return roundToByte(top * (1.0 - fy) + bottom * fy);
}

}  // namespace zub
