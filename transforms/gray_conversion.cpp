#include "gray_conversion.h"

namespace zub {

std::uint8_t PixelLuminance(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  double s = static_cast<double>(green) * 0.587;
  s = s + static_cast<double>(red) * 0.299;
  s = s + static_cast<double>(blue) * 0.114;
  return roundToByte(s);
}

GrayImage GrayFromRowBytes(int16 rows, int16 columns, const RowBytes& bytes) {
  return detail::grayFrom(rows, columns,
                          [&bytes](int row, int byte) { return bytes.at(row, byte); });
}

}  // namespace zub
