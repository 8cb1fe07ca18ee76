#pragma once
// Expansion by 2 of the half-size gray picture that the contraction leaves in
// the first rows and columns of a GrayImage.
#include <cstdint>
#include <functional>
#include <optional>

#include "gray_image.h"
#include "numeric.h"

namespace zub {

class ParallelRows;

// Neighbour averaging along the rows, then down the columns; the last row and
// column copy their neighbours. Needs rows >= 2 and columns >= 2; throws
// ImageFailure otherwise or when the source is too small. A team, when given,
// shares out the rows; the levels are the same.
GrayImage ZoomLinear(const GrayImage& source, int16 rows, int16 columns, ParallelRows* team = nullptr);

// The message ZoomBilinear shows before it gives up.
struct ZoomMessage {
  static constexpr const char* text = "La imagen no es apropiada";
  static constexpr const char* title = "Error en la transformación de la imagen";
};

// Bilinear interpolation at the half-step positions; the last row and column
// stay black. Catches its own failures: it calls showError (the window's
// message box, error icon) and returns no image. A team, when given, shares
// out the rows.
std::optional<GrayImage> ZoomBilinear(const GrayImage& source, int16 rows, int16 columns,
                                      const std::function<void()>& showError,
                                      ParallelRows* team = nullptr);

// One sample at row position y and column position x of the source (whole or
// half numbers); reads all four neighbours, also those with weight 0.
std::uint8_t InterpolateBilinear(const GrayImage& source, double y, double x);

}  // namespace zub
