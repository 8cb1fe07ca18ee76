#pragma once
// Checks made once at the start of a block run, so that the run itself can
// read its pictures without further checks.
#include "transforms/failure.h"
#include "transforms/gray_image.h"

namespace zub {

inline bool coversBlock(const GrayImage& picture, int a, int b) {
  return picture.contains(a, b) && picture.contains(a + 3, b + 3);
}

// A seed picture that is empty or does not reach the block.
inline void requireSeedCovers(const GrayImage& seed, int a, int b, const char* name) {
  if (!coversBlock(seed, a, b))
    throw ImageFailure(FailureKind::BadSeed, std::string("semilla ") + name +
                                                 " sin el bloque (" + std::to_string(a) + ", " +
                                                 std::to_string(b) + ")");
}

// The block inside the H x W picture and inside the reference that stands for it.
inline void requireBlockInside(const GrayImage& reference, int a, int b, int H, int W) {
  if (a < 0 || b < 0 || a + 3 >= H || b + 3 >= W || !coversBlock(reference, a, b))
    failOutOfRange("bloque (" + std::to_string(a) + ", " + std::to_string(b) +
                   ") fuera de la imagen");
}

}  // namespace zub
