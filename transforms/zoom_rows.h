#pragma once
// Row kernels of the two zoom expansions. Callers check the bounds of the
// whole expansion once; these loops then run over raw rows, written plainly
// so that the compiler can vectorise them.
#include <cstdint>

namespace zub::zoom_rows {

// round(sum / 2), ties to even: for the sum of two levels this equals
// roundToByte(a / 2.0 + b / 2.0), whose halves and sum are exact in double.
inline std::uint8_t halfOfSum(unsigned sum) {
  return static_cast<std::uint8_t>((sum + ((sum >> 1) & 1u)) >> 1);
}

// round(sum / 4), ties to even; likewise exact in double for four levels.
inline std::uint8_t quarterOfSum(unsigned sum) {
  return static_cast<std::uint8_t>((sum + 1u + ((sum >> 2) & 1u)) >> 2);
}

// out[2l] = row[l], out[2l + 1] = round((row[l] + row[l + 1]) / 2) for
// l < pairs: reads row[0..pairs], writes out[0..2 pairs - 1].
inline void interleaveWithMeans(const std::uint8_t* row, std::uint8_t* out, int pairs) {
  for (int l = 0; l < pairs; ++l) {
    out[2 * l] = row[l];
    out[2 * l + 1] = halfOfSum(unsigned{row[l]} + row[l + 1]);
  }
}

// out[j] = round((above[j] + below[j]) / 2) for j < count.
inline void meansOfRows(const std::uint8_t* above, const std::uint8_t* below, std::uint8_t* out,
                        int count) {
  for (int j = 0; j < count; ++j) out[j] = halfOfSum(unsigned{below[j]} + above[j]);
}

// The odd row between source rows top and bottom, as interleaveWithMeans:
// column means at even positions, means of four at odd ones.
inline void interleaveMeansOfFour(const std::uint8_t* top, const std::uint8_t* bottom,
                                  std::uint8_t* out, int pairs) {
  for (int l = 0; l < pairs; ++l) {
    const unsigned left = unsigned{top[l]} + bottom[l];
    const unsigned right = unsigned{top[l + 1]} + bottom[l + 1];
    out[2 * l] = halfOfSum(left);
    out[2 * l + 1] = quarterOfSum(left + right);
  }
}

}  // namespace zub::zoom_rows
