#include "bmp_sixteen_bits.h"

#include <array>
#include <bit>
#include <vector>

namespace zub {
namespace {

// A value of `width` bits (1 to 32) scaled to 8: its bits from the top down,
// then again below them until the byte is full; a wider value keeps its top 8.
std::uint8_t widened(std::uint32_t value, int width) noexcept {
  if (width >= 8) return static_cast<std::uint8_t>(value >> (width - 8));
  std::uint32_t out = 0;
  for (int shift = 8 - width; shift > -width; shift -= width)
    out |= shift >= 0 ? value << shift : value >> -shift;
  return static_cast<std::uint8_t>(out);
}

}  // namespace

std::uint8_t scaledToEightBits(std::uint32_t pixel, std::uint32_t mask) noexcept {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return widened((pixel & mask) >> shift, std::bit_width(mask >> shift));
}

namespace {

// One colour of a pixel: where its bits start and how many there are, with
// the 8-bit value of each of them worked out once.
class Channel {
 public:
  explicit Channel(std::uint32_t mask)
      : mask_(mask & 0xFFFF), shift_(mask_ == 0 ? 0 : std::countr_zero(mask_)) {
    const int width = mask_ == 0 ? 0 : std::bit_width(mask_ >> shift_);
    if (width == 0) return;
    levels_.resize(std::size_t{1} << width);
    for (std::uint32_t v = 0; v < levels_.size(); ++v)
      levels_[v] = scaledToEightBits(v << shift_, mask_);
  }
  std::uint8_t of(std::uint32_t pixel) const noexcept {
    return levels_.empty() ? 0 : levels_[(pixel & mask_) >> shift_];
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::vector<std::uint8_t> levels_;
};

}  // namespace

Picture decodeSixteenBits(std::span<const std::byte> data, const BmpLayout& layout) {
  Picture picture(layout.width, layout.height);  // alignment bytes 0, as a decoded picture's
  const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
  // File rows are padded to a multiple of 4 bytes; two bytes a pixel, low first.
  const std::size_t fileRowBytes = (static_cast<std::size_t>(layout.width) * 2 + 3) / 4 * 4;
  const auto rows = data.subspan(layout.pixelOffset, fileRowBytes * std::size_t(layout.height));
  for (std::int32_t r = 0; r < layout.height; ++r) {
    const auto in = rows.subspan(fileRowBytes * std::size_t(r), fileRowBytes);
    std::uint8_t* out = picture.row(layout.topDown ? layout.height - 1 - r : r);
    for (std::int32_t x = 0; x < layout.width; ++x) {
      const auto at = 2 * static_cast<std::size_t>(x);
      const std::uint32_t pixel =
          std::to_integer<std::uint32_t>(in[at]) | std::to_integer<std::uint32_t>(in[at + 1]) << 8;
      out[3 * x] = blue.of(pixel);
      out[3 * x + 1] = green.of(pixel);
      out[3 * x + 2] = red.of(pixel);
    }
  }
  return picture;
}

}  // namespace zub
