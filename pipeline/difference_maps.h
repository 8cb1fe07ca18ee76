#pragma once
// Pictures of how the restoration differs from the original, for the eye:
//  - magnitude: |restored - original| per pixel, in the perceptually uniform
//    ramp, level for level (0 .. 255, no rescaling, so that two runs compare);
//  - sign: where the restoration came closer to the original than the plain
//    doubling did (blue), where it went further (red), or neither (white).
// The references: `original` is the opened picture after the gray step,
// `doubled` the expanded picture in gray, `restored` the restoration's
// result. Each holds its gray level in all three bytes of a pixel.
//
// Both maps are 24-bit pictures the size of the references; the pixels
// outside the working area (the rows and columns the restoration covers) are
// white, and the rows' alignment bytes are zero.
#include <cstdint>
#include <cstdlib>

#include "platform/picture.h"
#include "picture_bits.h"

namespace zub {

class ParallelRows;

inline int magnitudeOf(std::uint8_t original, std::uint8_t restored) noexcept {
  return std::abs(int{restored} - int{original});
}

// The sign of |doubled - original| - |restored - original|: +1 where the
// restoration is the closer of the two.
inline int signOf(std::uint8_t original, std::uint8_t doubled, std::uint8_t restored) noexcept {
  const int gain = std::abs(int{doubled} - int{original}) - magnitudeOf(original, restored);
  return (gain > 0) - (gain < 0);
}

// The working area of a picture held read-only.
WorkingArea workingAreaOf(const Picture& picture) noexcept;

// Both throw std::invalid_argument when the references differ in size. A
// team, when given, shares out the rows; the bytes are the same.
Picture magnitudeMap(const Picture& original, const Picture& restored, ParallelRows* team = nullptr);
Picture signMap(const Picture& original, const Picture& doubled, const Picture& restored,
                ParallelRows* team = nullptr);

}  // namespace zub
