#include "format_ends.h"

#include <cstdint>

namespace zub {
namespace {

unsigned at(std::span<const std::byte> d, std::size_t i) { return std::to_integer<unsigned>(d[i]); }

// Entropy-coded data runs until a marker: 0xFF followed by anything but a
// stuffed 0x00, a restart marker (0xD0 to 0xD7) or another fill 0xFF.
// Returns where that marker's 0xFF is, or data.size() when there is none.
std::size_t endOfScan(std::span<const std::byte> d, std::size_t pos) {
  while (pos + 1 < d.size()) {
    if (at(d, pos) != 0xFF) {
      ++pos;
      continue;
    }
    const unsigned next = at(d, pos + 1);
    if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) pos += 2;
    else if (next == 0xFF) ++pos;
    else return pos;
  }
  return d.size();
}

// Skips a chain of GIF data sub-blocks (a length byte, that many bytes, ...,
// a zero length). Returns the position after the zero, or nothing past the end.
std::size_t afterSubBlocks(std::span<const std::byte> d, std::size_t pos) {
  while (pos < d.size()) {
    const unsigned length = at(d, pos++);
    if (length == 0) return pos;
    pos += length;
  }
  return d.size() + 1;
}

std::size_t colourTableBytes(unsigned flags) {
  return (flags & 0x80) != 0 ? 3u << ((flags & 0x07) + 1) : 0;
}

}  // namespace

bool jpegIsCut(std::span<const std::byte> d) noexcept {
  std::size_t pos = 2;  // after SOI (FF D8)
  for (;;) {
    if (pos >= d.size()) return true;
    if (at(d, pos) != 0xFF) return false;  // not a marker where one belongs
    while (pos < d.size() && at(d, pos) == 0xFF) ++pos;  // fill bytes before a marker
    if (pos >= d.size()) return true;
    const unsigned marker = at(d, pos++);
    if (marker == 0xD9) return false;  // EOI
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0x00) return false;
    // Every other segment: a big-endian length that counts itself.
    if (pos + 2 > d.size()) return true;
    const std::size_t length = at(d, pos) << 8 | at(d, pos + 1);
    if (length < 2) return false;
    pos += length;
    if (pos > d.size()) return true;
    if (marker == 0xDA) pos = endOfScan(d, pos);  // SOS: the coded data follows
  }
}

bool gifIsCut(std::span<const std::byte> d) noexcept {
  // Signature (6) and logical screen descriptor (7): sizes, flags, background,
  // aspect; the flags say whether a global colour table follows.
  constexpr std::size_t screenEnd = 6 + 7;
  if (d.size() < screenEnd) return true;
  std::size_t pos = screenEnd + colourTableBytes(at(d, 10));
  for (;;) {
    if (pos >= d.size()) return true;
    switch (at(d, pos)) {
      case 0x21:  // extension: label, then sub-blocks
        pos = afterSubBlocks(d, pos + 2);
        break;
      case 0x2C: {  // image descriptor: position, size, flags (10 bytes in all)
        if (pos + 10 > d.size()) return true;
        pos += 10 + colourTableBytes(at(d, pos + 9));
        pos += 1;  // LZW minimum code size
        if (pos > d.size()) return true;
        return afterSubBlocks(d, pos) > d.size();
      }
      default:  // the trailer before any picture, or no GIF block at all
        return false;
    }
  }
}

}  // namespace zub
