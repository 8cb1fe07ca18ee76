#include "zoom.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <string>

namespace zub {
namespace {

// round(a / 2 + b / 2), ties to even. Both halves and their sum are exact in
// double, so this integer form gives the same byte as roundToByte on them.
inline std::uint8_t average2(unsigned a, unsigned b) {
  const unsigned sum = a + b;
  const unsigned half = sum >> 1;
  return static_cast<std::uint8_t>(half + (sum & half & 1u));
}

// round((a + b + c + d) / 4), ties to even; exact in double as well.
inline std::uint8_t average4(unsigned a, unsigned b, unsigned c, unsigned d) {
  const unsigned sum = a + b + c + d;
  const unsigned quarter = sum >> 2;
  const unsigned rest = sum & 3u;
  const bool up = rest > 2u || (rest == 2u && (quarter & 1u) != 0u);
  return static_cast<std::uint8_t>(quarter + (up ? 1u : 0u));
}

// size / 2 - shift as a real, rounded half to even: the last source index
// (ZoomLinear, shift 1) or the source extent (ZoomBilinear, shift 0).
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

// ---- ZoomLinear -----------------------------------------------------------

void spreadRow(const std::uint8_t* source, std::uint8_t* out, int lastSourceColumn) {
  for (int l = 0; l <= lastSourceColumn; ++l) out[2 * l] = source[l];
}

void averageAlongRow(std::uint8_t* out, int columns) {
  for (int j = 1; j <= columns - 3; j += 2) out[j] = average2(out[j + 1], out[j - 1]);
  out[columns - 1] = out[columns - 2];
}

void averageDownColumns(const std::uint8_t* above, const std::uint8_t* below, std::uint8_t* out,
                        int columns) {
  for (int j = 0; j <= columns - 2; ++j) out[j] = average2(below[j], above[j]);
  out[columns - 1] = out[columns - 2];
}

// ---- ZoomBilinear ---------------------------------------------------------

// At the half-step positions i / 2, j / 2 the interpolation reduces to the
// sample itself or the rounded mean of two or four samples; these loops give
// InterpolateBilinear's bytes without its per-sample checks.
void interpolateEvenRow(const std::uint8_t* top, std::uint8_t* out, int lastColumn) {
  const int pairs = lastColumn / 2;  // lastColumn is always even
  for (int l = 0; l < pairs; ++l) {
    out[2 * l] = top[l];
    out[2 * l + 1] = average2(top[l], top[l + 1]);
  }
  out[lastColumn] = top[pairs];
}

void interpolateOddRow(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out,
                       int lastColumn) {
  const int pairs = lastColumn / 2;
  for (int l = 0; l < pairs; ++l) {
    out[2 * l] = average2(top[l], bottom[l]);
    out[2 * l + 1] = average4(top[l], top[l + 1], bottom[l], bottom[l + 1]);
  }
  out[lastColumn] = average2(top[pairs], bottom[pairs]);
}

GrayImage bilinearExpansion(const GrayImage& source, int16 rows, int16 columns) {
  GrayImage result(rows, columns);
  const int16 hr = halfOf(rows, 0.0, "filas / 2");
  const int16 hc = halfOf(columns, 0.0, "columnas / 2");
  const int16 lastRow = add16(mul16(2, hr, "2 x filas / 2"), -2, "2 x filas / 2 - 2");
  if (lastRow < 0) return result;
  const int16 lastColumn = add16(mul16(2, hc, "2 x columnas / 2"), -2, "2 x columnas / 2 - 2");
  if (lastColumn < 0) return result;
  // Every sample reads one row and one column beyond its position, also with
  // weight 0: the last computed pixel reaches source (hr, hc).
  requireSamples(source, hr, hc);
  for (int i = 0; i <= lastRow; ++i) {
    const std::uint8_t* top = source.row(i / 2);
    if (i % 2 == 0)
      interpolateEvenRow(top, result.row(i), lastColumn);
    else
      interpolateOddRow(top, source.row(i / 2 + 1), result.row(i), lastColumn);
  }
  return result;
}

}  // namespace

GrayImage ZoomLinear(const GrayImage& source, int16 rows, int16 columns) {
  if (rows < 2 || columns < 2)
    failOutOfRange("ampliación lineal de " + std::to_string(rows) + " x " +
                   std::to_string(columns));
  const int16 hr = halfOf(rows, 1.0, "filas / 2 - 1");
  const int16 hc = halfOf(columns, 1.0, "columnas / 2 - 1");
  requireSamples(source, hr, hc);
  GrayImage result(rows, columns);
  for (int i = 0; i <= hr; ++i) spreadRow(source.row(i), result.row(2 * i), hc);
  for (int i = 0; i <= rows - 2; i += 2) averageAlongRow(result.row(i), columns);
  for (int i = 1; i <= rows - 3; i += 2)
    averageDownColumns(result.row(i - 1), result.row(i + 1), result.row(i), columns);
  std::memcpy(result.row(rows - 1), result.row(rows - 2), static_cast<std::size_t>(columns));
  return result;
}

std::optional<GrayImage> ZoomBilinear(const GrayImage& source, int16 rows, int16 columns,
                                      const std::function<void()>& showError) {
  try {
    return bilinearExpansion(source, rows, columns);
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
