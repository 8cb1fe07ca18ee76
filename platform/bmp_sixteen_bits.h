#pragma once
// 16-bit BMP pixels widened to a 24-bit Picture. Each colour is the bits its
// mask selects, scaled to 8 bits by repeating its high bits below it, so that
// the largest value is 255 (a 5-bit 31 gives 0xFF, not 0xF8) and 0 stays 0.
#include <cstddef>
#include <cstdint>
#include <span>

#include "bmp_format.h"
#include "picture.h"

namespace zub {

// A mask's value of a pixel scaled to 8 bits: the bits from the mask's lowest
// set bit to its highest. 0 when the mask is 0.
std::uint8_t scaledToEightBits(std::uint32_t pixel, std::uint32_t mask) noexcept;

// layout: a checked 16-bit layout; data: the whole file, whose extent the
// check has measured. Rows come out bottom-up, alignment bytes 0.
Picture decodeSixteenBits(std::span<const std::byte> data, const BmpLayout& layout);

}  // namespace zub
