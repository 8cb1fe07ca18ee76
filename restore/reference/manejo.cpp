/*
 * Turns the pixels of a block into a string of bits and such a string back into a block.
 * BloqueACadena appends eight characters per pixel from DecimalABinario, and decodeCromosoma cuts
 * the string into eights for BinarioADecimal. Both sides must keep the same pixel order and width.
 */
#include "manejo.h"

namespace zub {

std::string DecimalABinario(std::uint8_t value, int16 width) {
  if (width <= 0) return "";
  const int bit = width - 1;
  // A width above 8 only pads with zeros: 5 at width 10 gives "0000000101".
  const bool set = bit < 8 && ((value >> bit) & 1) != 0;
  return (set ? "1" : "0") + DecimalABinario(value, static_cast<int16>(width - 1));
}

Cromosoma BloqueACadena(int a, int b, const GrayImage& picture) {
  Cromosoma chromosome;
  for (int i = a; i <= a + 3; ++i)
    for (int j = b; j <= b + 3; ++j) chromosome += DecimalABinario(picture.at(i, j), 8);
  return chromosome;
}

std::uint8_t BinarioADecimal(const std::string& text) {
  const std::size_t length = text.size();
  unsigned value = 0;
  for (std::size_t p = length; p >= 1; --p) {
    if (text[p - 1] != '1') continue;
    const std::size_t weight = length - p;
    // Reached only for a "1", so longer text passes while its extra leading characters are zeros.
    if (weight >= 8) failOverflow("desbordamiento: cadena binaria mayor que un byte");
    value += 1u << weight;
  }
  return static_cast<std::uint8_t>(value);
}

Block decodeCromosoma(const Cromosoma& chromosome) {
  if (chromosome.size() < kCromosomaLength) failOutOfRange("cromosoma de menos de 128 caracteres");
  Block block;
  for (int q = 0; q < 16; ++q)
    block.levels[static_cast<std::size_t>(q)] =
        BinarioADecimal(chromosome.substr(static_cast<std::size_t>(8 * q), 8));
  return block;
}

}  // namespace zub
