#include "format_checks.h"

#include <cstdint>

#include "picture.h"

namespace zub {
namespace {

unsigned at(std::span<const std::byte> d, std::size_t i) { return std::to_integer<unsigned>(d[i]); }
unsigned big16(std::span<const std::byte> d, std::size_t i) { return at(d, i) << 8 | at(d, i + 1); }
std::uint32_t big32(std::span<const std::byte> d, std::size_t i) {
  return static_cast<std::uint32_t>(big16(d, i)) << 16 | big16(d, i + 2);
}
unsigned little16(std::span<const std::byte> d, std::size_t i) { return at(d, i) | at(d, i + 1) << 8; }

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

// The start-of-frame markers: C0 to CF but for DHT (C4), JPG (C8) and DAC
// (CC). C9 to CB and CD to CF are arithmetic-coded, which has no floor.
bool isFrameMarker(unsigned m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
bool isArithmetic(unsigned m) { return m >= 0xC9; }

struct JpegFrame {
  unsigned marker = 0;  // 0: none seen yet
  unsigned width = 0, height = 0;
};

StreamCheck judgeJpeg(const JpegFrame& frame, std::uint64_t codedBytes) {
  if (frame.marker == 0 || isArithmetic(frame.marker) || frame.height == 0)  // height 0: set later (DNL)
    return StreamCheck::Plausible;
  if (!Picture::sizeAllowed(frame.width, frame.height)) return StreamCheck::Plausible;
  // Every block of a full-resolution component gets a DC code of a bit or
  // more in some scan; a few bytes of slack for the last byte's padding.
  const std::uint64_t blocks = std::uint64_t{(frame.width + 7) / 8} * ((frame.height + 7) / 8);
  return codedBytes * 8 + 64 < blocks ? StreamCheck::TooLittleData : StreamCheck::Plausible;
}

// Skips a chain of GIF data sub-blocks (a length byte, that many bytes, ...,
// a zero length). Returns the position after the zero, or past the end when
// the chain is cut; dataBytes receives the bytes the chain carries.
std::size_t afterSubBlocks(std::span<const std::byte> d, std::size_t pos, std::uint64_t& dataBytes) {
  dataBytes = 0;
  while (pos < d.size()) {
    const unsigned length = at(d, pos++);
    if (length == 0) return pos;
    pos += length;
    dataBytes += length;
  }
  return d.size() + 1;
}

std::size_t colourTableBytes(unsigned flags) {
  return (flags & 0x80) != 0 ? 3u << ((flags & 0x07) + 1) : 0;
}

}  // namespace

StreamCheck checkJpeg(std::span<const std::byte> d) noexcept {
  JpegFrame frame;
  std::uint64_t codedBytes = 0;
  std::size_t pos = 2;  // after SOI (FF D8)
  for (;;) {
    if (pos >= d.size()) return StreamCheck::Cut;
    if (at(d, pos) != 0xFF) return StreamCheck::Plausible;  // no marker where one belongs
    while (pos < d.size() && at(d, pos) == 0xFF) ++pos;       // fill bytes before a marker
    if (pos >= d.size()) return StreamCheck::Cut;
    const unsigned marker = at(d, pos++);
    if (marker == 0xD9) return judgeJpeg(frame, codedBytes);  // EOI
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0x00) return StreamCheck::Plausible;
    // Every other segment: a big-endian length that counts itself.
    if (pos + 2 > d.size()) return StreamCheck::Cut;
    const std::size_t length = big16(d, pos);
    if (length < 2) return StreamCheck::Plausible;
    const std::size_t segment = pos;
    pos += length;
    if (pos > d.size()) return StreamCheck::Cut;
    // SOF: length, precision (1), height (2), width (2), ...
    if (isFrameMarker(marker) && frame.marker == 0 && length >= 7)
      frame = {marker, big16(d, segment + 5), big16(d, segment + 3)};
    if (marker == 0xDA) {  // SOS: the coded data follows
      const std::size_t end = endOfScan(d, pos);
      codedBytes += end - pos;
      pos = end;
    }
  }
}

StreamCheck checkGif(std::span<const std::byte> d) noexcept {
  // Signature (6) and logical screen descriptor (7): sizes, flags, background,
  // aspect; the flags say whether a global colour table follows.
  constexpr std::size_t screenEnd = 6 + 7;
  if (d.size() < screenEnd) return StreamCheck::Cut;
  std::size_t pos = screenEnd + colourTableBytes(at(d, 10));
  std::uint64_t dataBytes = 0;
  for (;;) {
    if (pos >= d.size()) return StreamCheck::Cut;
    switch (at(d, pos)) {
      case 0x21:  // extension: label, then sub-blocks
        pos = afterSubBlocks(d, pos + 2, dataBytes);
        break;
      case 0x2C: {  // image descriptor: 0x2C, left, top, width, height (2 each), flags
        if (pos + 10 > d.size()) return StreamCheck::Cut;
        const unsigned width = little16(d, pos + 5), height = little16(d, pos + 7);
        pos += 10 + colourTableBytes(at(d, pos + 9));
        pos += 1;  // LZW minimum code size
        if (pos > d.size() || afterSubBlocks(d, pos, dataBytes) > d.size()) return StreamCheck::Cut;
        if (!Picture::sizeAllowed(width, height)) return StreamCheck::Plausible;
        const std::uint64_t area = std::uint64_t{width} * height;
        return area > dataBytes * 4 * 4096 + 4096 ? StreamCheck::TooLittleData : StreamCheck::Plausible;
      }
      default:  // the trailer before any picture, or no GIF block at all
        return StreamCheck::Plausible;
    }
  }
}

StreamCheck checkPng(std::span<const std::byte> d) noexcept {
  // Signature (8), then IHDR: length (4), "IHDR", width, height (4 each,
  // big-endian), bit depth, colour type.
  if (d.size() < 8 + 8 + 13) return StreamCheck::Plausible;  // the decoder refuses it
  const std::uint32_t width = big32(d, 16), height = big32(d, 20);
  if (!Picture::sizeAllowed(width, height)) return StreamCheck::Plausible;
  const unsigned depth = at(d, 24);
  unsigned channels = 0;
  switch (at(d, 25)) {
    case 0: case 3: channels = 1; break;  // grey, palette
    case 4: channels = 2; break;          // grey and alpha
    case 2: channels = 3; break;          // RGB
    case 6: channels = 4; break;          // RGBA
    default: return StreamCheck::Plausible;
  }
  if (depth == 0 || depth > 16) return StreamCheck::Plausible;
  // The pixel bytes alone, without the rows' filter bytes: a floor. A
  // one-colour picture comes within a few per cent of deflate's ratio, so the
  // ratio is not rounded down; the slack covers the rows' rounding to bytes.
  const std::uint64_t pixelBytes = (std::uint64_t{width} * depth * channels + 7) / 8 * height;
  return std::uint64_t{d.size()} * 1032 + 65536 < pixelBytes ? StreamCheck::TooLittleData
                                                              : StreamCheck::Plausible;
}

StreamCheck checkBmpRle(std::span<const std::byte> d, std::int32_t width, std::int32_t height,
                        bool fourBit) noexcept {
  const auto w = static_cast<std::uint64_t>(width);
  std::uint64_t x = 0;  // pixels written in the current row
  std::int64_t rowsDone = 0;
  std::size_t pos = 0;
  const auto finishedAt = [&] { return rowsDone == height - 1 && x == w; };
  while (pos + 2 <= d.size()) {
    const unsigned count = at(d, pos), code = at(d, pos + 1);
    pos += 2;
    if (count > 0) {  // encoded run: count pixels of one colour (pair)
      if (x + count > w) return StreamCheck::Cut;
      x += count;
      continue;
    }
    switch (code) {
      case 0:  // end of line
        if (x != w) return StreamCheck::Cut;
        ++rowsDone;
        x = 0;
        if (rowsDone == height) return StreamCheck::Plausible;
        break;
      case 1:  // end of picture
        return finishedAt() ? StreamCheck::Plausible : StreamCheck::Cut;
      case 2:  // jump: leaves pixels unwritten
        return StreamCheck::Cut;
      default: {  // absolute run: code pixels as stored, padded to 16 bits
        if (x + code > w) return StreamCheck::Cut;
        const std::size_t bytes = fourBit ? (code + 1) / 2 : code;
        pos += (bytes + 1) / 2 * 2;
        if (pos > d.size()) return StreamCheck::Cut;
        x += code;
      }
    }
  }
  return finishedAt() ? StreamCheck::Plausible : StreamCheck::Cut;
}

}  // namespace zub
