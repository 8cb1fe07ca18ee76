#pragma once
// A chromosome in its packed 128-bit form: the 16 gray levels themselves, row
// by row. Character position pos (1..128) of the text form is bit 7 - (pos-1)%8
// of level (pos-1)/8, so a cut after c whole pixels is a cut after c bytes and
// decoding is a copy.
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    // Put together in a register: 16 byte stores followed by the 16-byte load
    // that scores it would stall.
    std::int32_t rows[4];
    for (int r = 0; r < 4; ++r) std::memcpy(&rows[r], picture.row(a + r) + b, 4);
    _mm_store_si128(reinterpret_cast<__m128i*>(chromosome.levels.data()),
                    _mm_setr_epi32(rows[0], rows[1], rows[2], rows[3]));
#else
    for (int r = 0; r < 4; ++r) std::memcpy(chromosome.levels.data() + 4 * r, picture.row(a + r) + b, 4);
#endif
    return chromosome;
  }

  Block decode() const { return Block{levels}; }

  friend bool operator==(const PackedChromosome&, const PackedChromosome&) = default;
};

// The first `pixels` levels (0..16) of A, the rest of B: a byte mask and a
// blend instead of a loop over the 16 levels.
inline PackedChromosome crossover(const PackedChromosome& A, const PackedChromosome& B,
                                  int pixels) {
  alignas(16) static constexpr std::uint8_t kFromA[32] = {
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  if (pixels < 0 || pixels > 16) failOutOfRange("corte fuera del cromosoma");
  const std::uint8_t* mask = kFromA + 16 - pixels;
  PackedChromosome child;
#if defined(__SSE2__)
  // One 16-byte blend in a register: a child put together from two 8-byte
  // halves in memory would stall the 16-byte load that copies it next.
  const __m128i fromA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
  const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(A.levels.data()));
  const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(B.levels.data()));
  _mm_store_si128(reinterpret_cast<__m128i*>(child.levels.data()),
                  _mm_or_si128(_mm_and_si128(fromA, a), _mm_andnot_si128(fromA, b)));
#else
  for (std::size_t w = 0; w < 16; w += 8) {
    std::uint64_t a, b, m;
    std::memcpy(&a, A.levels.data() + w, 8);
    std::memcpy(&b, B.levels.data() + w, 8);
    std::memcpy(&m, mask + w, 8);
    const std::uint64_t mixed = (a & m) | (b & ~m);
    std::memcpy(child.levels.data() + w, &mixed, 8);
  }
#endif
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
