#pragma once
// A chromosome in its packed 128-bit form: the 16 gray levels themselves, row
// by row. Character position pos (1..128) of the text form is bit 7 - (pos-1)%8
// of level (pos-1)/8, so a cut after c whole pixels is a cut after c bytes and
// decoding is a copy.
#include <array>
#include <cstdint>
#include <cstring>

#include "restore/block.h"
#include "transforms/failure.h"
#include "transforms/gray_image.h"

namespace zub {

struct PackedChromosome {
  alignas(16) std::array<std::uint8_t, 16> levels{};

  // The block whose first pixel is (a, b); fails when it does not lie inside.
  static PackedChromosome fromPicture(const GrayImage& picture, int a, int b) {
    if (!picture.contains(a, b) || !picture.contains(a + 3, b + 3))
      failOutOfRange("bloque 4 x 4 fuera de la imagen");
    PackedChromosome chromosome;
    for (int r = 0; r < 4; ++r)
      for (int s = 0; s < 4; ++s)
        chromosome.levels[static_cast<std::size_t>(4 * r + s)] = picture.row(a + r)[b + s];
    return chromosome;
  }

  Block decode() const { return Block{levels}; }

  friend bool operator==(const PackedChromosome&, const PackedChromosome&) = default;
};

// The first `pixels` levels (0..16) of A, the rest of B: a byte mask and two
// 64-bit blends instead of a loop over the 16 levels.
inline PackedChromosome crossover(const PackedChromosome& A, const PackedChromosome& B,
                                  int pixels) {
  alignas(16) static constexpr std::uint8_t kFromA[32] = {
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  if (pixels < 0 || pixels > 16) failOutOfRange("corte fuera del cromosoma");
  const std::uint8_t* mask = kFromA + 16 - pixels;
  PackedChromosome child;
  for (std::size_t w = 0; w < 16; w += 8) {
    std::uint64_t a, b, m;
    std::memcpy(&a, A.levels.data() + w, 8);
    std::memcpy(&b, B.levels.data() + w, 8);
    std::memcpy(&m, mask + w, 8);
    const std::uint64_t mixed = (a & m) | (b & ~m);
    std::memcpy(child.levels.data() + w, &mixed, 8);
  }
  return child;
}

// Complements the character at position pos, 1..128 (1: the most significant
// bit of pixel (0, 0)).
inline void mutate(PackedChromosome& chromosome, int pos) {
  const int offset = pos - 1;
  chromosome.levels[static_cast<std::size_t>(offset / 8)] ^=
      static_cast<std::uint8_t>(0x80u >> (offset % 8));
}

}  // namespace zub
