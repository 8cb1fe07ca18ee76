#pragma once
// Numeric rules shared by every stage: sizes, counters and indexes are 16-bit
// signed and leaving -32768..32767 is an error (never a silent wrap); reals are
// turned into integers by rounding to nearest with ties to even.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "failure.h"

namespace zub {

using int16 = std::int16_t;

// Ties to even. std::nearbyint follows the current rounding mode, which this
// program never changes from round-to-nearest-even.
inline double roundHalfEven(double v) { return std::nearbyint(v); }

// A whole number that must fit a 16-bit signed integer; what names the
// quantity for the failure message.
inline int16 toInt16(long long v, const char* what = "entero de 16 bits") {
  if (v < std::numeric_limits<int16>::min() || v > std::numeric_limits<int16>::max())
    failOverflow(std::string("desbordamiento: ") + what + " = " + std::to_string(v));
  return static_cast<int16>(v);
}

// A real converted to 16 bits: rounded half to even, then range-checked.
inline int16 roundToInt16(double v, const char* what = "entero de 16 bits") {
  double r = roundHalfEven(v);
  if (!(r >= -32768.0 && r <= 32767.0))  // also catches NaN
    failOverflow(std::string("desbordamiento: ") + what);
  return static_cast<int16>(r);
}

// Checked 16-bit arithmetic for the counters the operations name as 16-bit.
inline int16 add16(int a, int b, const char* what = "suma de 16 bits") {
  return toInt16(static_cast<long long>(a) + b, what);
}
inline int16 mul16(int a, int b, const char* what = "producto de 16 bits") {
  return toInt16(static_cast<long long>(a) * b, what);
}

// A real in 0..255 rounded to a byte, ties to even. Adding and taking away
// 2^52 leaves exactly the nearest integer (ties to even) in the default rounding
// mode, without a library call; the build forbids the compiler to fold it.
inline std::uint8_t roundToByte(double v) {
  constexpr double shift = 4503599627370496.0;  // 2^52
  return static_cast<std::uint8_t>((v + shift) - shift);
}

}  // namespace zub
