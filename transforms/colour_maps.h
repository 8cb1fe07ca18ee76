#pragma once
// Colours for pictures of differences: a perceptually uniform ramp for sizes
// (equal steps of the value look like equal steps of lightness, so no band
// of values stands out that the data does not put there) and a diverging one
// for signs. Colours are in the pictures' byte order: blue, green, red.
#include <cstdint>
#include <vector>

namespace zub {

struct Bgr {
  std::uint8_t blue = 0, green = 0, red = 0;
  friend bool operator==(const Bgr&, const Bgr&) = default;
};

inline constexpr Bgr whiteBgr{255, 255, 255};

// Level 0 is dark purple, 255 yellow, through blue and green.
Bgr magnitudeColour(std::uint8_t level) noexcept;
// Below zero red, zero white, above zero blue.
Bgr signColour(int sign) noexcept;

// A legend: every value a map shows, lowest first, with its colour.
struct LegendStop {
  int value = 0;
  Bgr colour;
  friend bool operator==(const LegendStop&, const LegendStop&) = default;
};
std::vector<LegendStop> magnitudeLegend();  // 0 .. 255
std::vector<LegendStop> signLegend();       // -1, 0, +1

}  // namespace zub
