#include "block_smoothing.h"

#include <cstdint>

namespace zub {

void smoothBlockRows(Block& block) {
  // Each level is divided before the sum, so the result stays within a byte
  // (a flat row of 100s becomes 100, 99, 99, 99).
  for (int r = 0; r < 4; ++r) {
    auto m = [&](int s) -> std::uint8_t& { return block(r, s); };
    m(0) = static_cast<std::uint8_t>(m(0) / 2 + m(1) / 2);
    m(1) = static_cast<std::uint8_t>(m(1) / 3 + m(0) / 3 + m(2) / 3);
    m(2) = static_cast<std::uint8_t>(m(2) / 3 + m(1) / 3 + m(3) / 3);
    m(3) = static_cast<std::uint8_t>(m(3) / 2 + m(2) / 2);
  }
}

}  // namespace zub
