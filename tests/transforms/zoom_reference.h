#pragma once
// The two expansions written step for step from their definition, with
// checked access and rounding in double: what the fast versions must match.
#include <optional>

#include "transforms/gray_image.h"

namespace zub::test {

GrayImage referenceZoomLinear(const GrayImage& source, int rows, int columns);

// No image when any step fails.
std::optional<GrayImage> referenceZoomBilinear(const GrayImage& source, int rows, int columns);

}  // namespace zub::test
