#pragma once
// The text form of a chromosome: 16 pixels of 8 characters "0"/"1", row by row
// through the block, most significant bit first. The genetic algorithm works on
// PackedChromosome, which must behave exactly like this form.
#include <cstdint>
#include <string>

#include "restore/block.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

using Cromosoma = std::string;
inline constexpr int kCromosomaLength = 128;

// The lowest `width` bits of value, most significant first; "" for width 0.
std::string DecimalABinario(std::uint8_t value, int16 width);

// The 4 x 4 block whose first pixel is (a, b), rows outermost; reads are checked.
Cromosoma BloqueACadena(int a, int b, const GrayImage& picture);

// The last character weighs 1, the first 2^(L-1); anything but "1" counts as 0.
// Fails with an overflow when the value does not fit a byte.
std::uint8_t BinarioADecimal(const std::string& text);

// Pixel (r, s) from characters 8(4r + s) + 1 .. + 8 of the first 128.
Block decodeCromosoma(const Cromosoma& chromosome);

}  // namespace zub
