#pragma once
// The gray level of one colour pixel. The row kernels and the whole-picture
// conversions are both built on it.
#include <cstdint>

#include "numeric.h"

namespace zub {

// Luminance in double precision, in this order of sums, rounded half to even:
// many colours land exactly on .5 and rounding those upward would change them.
inline std::uint8_t PixelLuminance(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  double s = static_cast<double>(green) * 0.587;
  s = s + static_cast<double>(red) * 0.299;
  s = s + static_cast<double>(blue) * 0.114;
  return roundToByte(s);
}

// The same byte from integers: 587g + 299r + 114b is the sum in thousandths,
// exactly. The double sum lies within 1e-12 of it, so unless the exact value is
// a half it rounds the same way; an exact half is left to the double sum,
// which is what decides ties.
inline std::uint8_t PixelLuminanceFast(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  const unsigned thousandths = 587u * green + 299u * red + 114u * blue;
  if (thousandths % 1000u == 500u) return PixelLuminance(blue, green, red);
  return static_cast<std::uint8_t>((thousandths + 500u) / 1000u);
}

}  // namespace zub
