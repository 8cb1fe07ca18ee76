/*
 * Makes the image bytes and pictures that tests use as input and as expected results, and moves
 * whole files between memory and disk. BMP and GIF data are put together byte by byte, while PNG
 * and JPEG data come from Qt's encoders and are then patched where a test needs a header that
 * claims another size. The byte helpers come in two orders: low byte first for BMP, high byte
 * first for PNG and JPEG. Pictures hold their rows bottom first with blue, green, red pixels, so
 * lists given from the top down are turned over on the way in.
 */
#include "file_fixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

// In zub, beside the type, where the test library looks for a printer.
namespace zub {

void PrintTo(const Picture& picture, std::ostream* out) {
  *out << picture.width() << " x " << picture.height() << ", rows bottom first:";
  for (int r = 0; r < picture.height(); ++r) {
    *out << " [";
    // Goes over the stride and not 3 * width, so bytes beyond the last pixel of a row are printed
    // too. Each byte becomes two digits: 0x1F gives hex[1] and hex[15], 1F.
    for (int b = 0; b < picture.stride(); ++b) {
      static constexpr char hex[] = "0123456789ABCDEF";
      *out << (b ? " " : "") << hex[picture.row(r)[b] >> 4] << hex[picture.row(r)[b] & 15];
    }
    *out << "]";
  }
}

}  // namespace zub

namespace zub::test {
namespace {

// Low byte first: 0x1234 is stored as 34 12, and bits above the sixteenth are dropped. Like the
// other put helpers it overwrites bytes that must already exist; nothing here checks the range.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::byte>(v & 0xFF);
  b[at + 1] = static_cast<std::byte>(v >> 8 & 0xFF);
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}
void putBig16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::byte>(v >> 8 & 0xFF);
  b[at + 1] = static_cast<std::byte>(v & 0xFF);
}
// The high half goes first, so 0x12345678 stays 12 34 56 78.
void putBig32(Bytes& b, std::size_t at, std::uint32_t v) {
  putBig16(b, at, v >> 16);
  putBig16(b, at + 2, v & 0xFFFF);
}

// Offsets count from the start of the file: the info header begins at 14 with its own size, which
// makeBmp writes, so the fields here start at 18. The 12-byte header has 16-bit sizes and ends
// after the bit count.
void writeInfoFields(Bytes& b, const BmpSpec& s) {
  if (s.infoSize == 12) {
    put16(b, 18, static_cast<std::uint32_t>(s.width));
    put16(b, 20, static_cast<std::uint32_t>(s.height));
    put16(b, 22, s.planes);
    put16(b, 24, s.bitCount);
    return;
  }
  put32(b, 18, static_cast<std::uint32_t>(s.width));
  // A negative height, which marks rows stored from the top down, keeps its two's complement bits:
  // -2 is written as 0xFFFFFFFE.
  put32(b, 22, static_cast<std::uint32_t>(s.height));
  put16(b, 26, s.planes);
  put16(b, 28, s.bitCount);
  put32(b, 30, s.compression);
  put32(b, 34, s.sizeImage.value_or(static_cast<std::uint32_t>(s.pixels.size())));
  put32(b, 38, 2835);
  put32(b, 42, 2835);
  put32(b, 46, s.colorsUsed);
  if (s.infoSize >= 52) {  // V2 and later carry the masks inside the header
    // Stops at the end of the header even if more masks are given. With infoSize 52 the header
    // ends at 66: the third mask fills 62 to 65 and fits, a fourth would end at 70 and is left
    // out.
    for (std::size_t i = 0; i < s.masks.size() && 54 + 4 * i + 4 <= 14 + s.infoSize; ++i)
      put32(b, 54 + 4 * i, s.masks[i]);
  }
}

// GIF's LZW codes are packed least significant bit first.
Bytes packCodes(const std::vector<unsigned>& codes, unsigned width) {
  Bytes out;
  unsigned long bits = 0;
  unsigned count = 0;
  for (unsigned code : codes) {
    bits |= static_cast<unsigned long>(code) << count;
    count += width;
    while (count >= 8) {
      out.push_back(static_cast<std::byte>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) out.push_back(static_cast<std::byte>(bits & 0xFF));
  return out;
}

void append(Bytes& out, std::initializer_list<unsigned> bytes) {
  // The cast keeps the low 8 bits of each value.
  for (unsigned v : bytes) out.push_back(static_cast<std::byte>(v));
}

std::uint32_t crc32(std::span<const std::byte> data) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::byte d : data) {
    crc ^= std::to_integer<std::uint32_t>(d);
    // 0U - (crc & 1U) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

}  // namespace

Bytes makeBmp(const BmpSpec& s) {
  // The parts are appended in file order, and the header fields are filled in last, when the total
  // size and the start of the pixels are known.
  Bytes b(14 + s.infoSize, std::byte{0});
  if (s.infoSize == 40) {  // masks follow a plain BITMAPINFOHEADER
    for (std::uint32_t mask : s.masks) {
      b.resize(b.size() + 4);
      put32(b, b.size() - 4, mask);
    }
  }
  for (std::uint32_t rgb : s.palette) {
    append(b, {rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF});
    // Entries are blue, green, red and a zero byte; the 12-byte header's palette has no fourth
    // byte. 0x112233 becomes 33 22 11 00, or 33 22 11.
    if (s.infoSize != 12) append(b, {0});
  }
  b.resize(b.size() + s.gap, std::byte{0});
  // Taken after the gap and before the pixels: 54 for a 40-byte header with no masks, palette or
  // gap. The spec's pixelOffset, if set, is written instead without moving the pixels.
  const auto offset = static_cast<std::uint32_t>(b.size());
  for (std::uint8_t p : s.pixels) b.push_back(static_cast<std::byte>(p));
  b[0] = std::byte{'B'};
  b[1] = std::byte{'M'};
  put32(b, 2, static_cast<std::uint32_t>(b.size()));
  put32(b, 10, s.pixelOffset.value_or(offset));
  put32(b, 14, s.infoSize);
  writeInfoFields(b, s);
  return b;
}

Bytes bmp24Of(const Picture& picture, std::uint32_t infoSize, bool topDown) {
  BmpSpec spec;
  spec.infoSize = infoSize;
  spec.width = picture.width();
  spec.height = topDown ? -picture.height() : picture.height();
  for (int i = 0; i < picture.height(); ++i) {
    // Row 0 is the bottom one. For a height of 3 stored from the top down, i = 0 takes row 2, the
    // top.
    const int row = topDown ? picture.height() - 1 - i : i;
    spec.pixels.insert(spec.pixels.end(), picture.row(row), picture.row(row) + picture.stride());
  }
  return makeBmp(spec);
}

Picture pictureFromRgb(int width, int height, const std::vector<std::uint32_t>& topDownRgb) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // at() throws if the list is shorter than width * height; further values are ignored.
      const std::uint32_t rgb = topDownRgb.at(static_cast<std::size_t>(y * width + x));
      std::uint8_t* px = p.row(height - 1 - y) + 3 * x;
      px[0] = rgb & 0xFF;
      px[1] = rgb >> 8 & 0xFF;
      px[2] = rgb >> 16 & 0xFF;
    }
  return p;
}

// The size goes into both the screen and the image descriptor, but the data always holds four
// pixels. Only 2 x 2 is therefore a complete image; a larger claim has too little data behind it.
Bytes gifClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes g;
  for (char c : std::string_view("GIF89a")) g.push_back(static_cast<std::byte>(c));
  // Logical screen: size, then a global colour table of 2^(1+1) entries
  // (flag 0x80, colour resolution 0x70, size 0x01); background 0; no aspect.
  const unsigned w = width, h = height;
  append(g, {w & 0xFF, w >> 8, h & 0xFF, h >> 8, 0xF1, 0, 0});
  append(g, {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
  // Image descriptor at (0, 0), same size, no local table, not interlaced.
  append(g, {0x2C, 0, 0, 0, 0, w & 0xFF, w >> 8, h & 0xFF, h >> 8, 0});
  // LZW, minimum code size 2: clear = 4, end = 5, codes 3 bits wide. A clear
  // after two pixels keeps the width from growing: clear 0 1 clear 2 3 end.
  append(g, {2});
  const Bytes data = packCodes({4, 0, 1, 4, 2, 3, 5}, 3);
  // The length byte of the one data sub-block, here 3. A sub-block can't be longer than 255 bytes.
  g.push_back(static_cast<std::byte>(data.size()));
  g.insert(g.end(), data.begin(), data.end());
  append(g, {0, 0x3B});  // end of the data sub-blocks, trailer
  return g;
}

Bytes tinyGif() { return gifClaiming(2, 2); }

Bytes gifWithTwoFrames() {
  const Bytes one = tinyGif();
  constexpr std::size_t frameStart = 6 + 7 + 12;  // after the screen and its colour table
  Bytes g(one.begin(), one.begin() + frameStart);
  // Graphic control extension: label 0xF9, one 4-byte sub-block, terminator.
  append(g, {0x21, 0xF9, 4, 0, 0, 0, 0, 0});
  // Leaves out the last byte, the trailer, which must come once, after both frames. The two frames
  // are the same bytes.
  const Bytes frame(one.begin() + frameStart, one.end() - 1);  // descriptor and data
  g.insert(g.end(), frame.begin(), frame.end());
  g.insert(g.end(), frame.begin(), frame.end());
  append(g, {0x3B});
  return g;
}

// The codes 0 1 2 3 in tinyGif pick the colour table's entries in order: red and green above, blue
// and white below.
Picture tinyGifPicture() { return pictureFromRgb(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}); }

Bytes encodeWithQt(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) throw std::runtime_error("Qt could not write the fixture");
  const auto* first = reinterpret_cast<const std::byte*>(data.constData());
  return Bytes(first, first + data.size());
}

Bytes progressiveJpegWithComment(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "JPEG");
  // The settings have to be made before write(), which encodes with what is set by then.
  writer.setProgressiveScanWrite(true);
  writer.setText("Description", "una imagen de prueba");
  if (!writer.write(image)) throw std::runtime_error("Qt could not write the fixture");
  const auto* first = reinterpret_cast<const std::byte*>(data.constData());
  return Bytes(first, first + data.size());
}

QImage noiseImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The pixel takes the
      // upper 24 bits, leaving out the less random low ones, with alpha at 0xFF.
      state = state * 1664525U + 1013904223U;  // a fixed sequence: the same picture every run
      image.setPixel(x, y, 0xFF000000U | (state >> 8));
    }
  return image;
}

QImage solidImage(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes png = encodeWithQt(solidImage(1, 1, Qt::red), "PNG");
  // Signature (8), then IHDR: length (4), type (4), width and height big-endian.
  putBig32(png, 16, width);
  putBig32(png, 20, height);
  // The checksum sits at 29, after the 13 data bytes that start at 16. It must be computed after
  // both sizes are written, or a reader would reject the header for its checksum before looking at
  // the size.
  putBig32(png, 29, crc32(std::span(png).subspan(12, 17)));  // over type and 13 data bytes
  return png;
}

Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes jpeg = encodeWithQt(solidImage(8, 8, Qt::red), "JPEG");
  // Starts after the two-byte start marker. The bound keeps i + 8, the last byte of the width,
  // inside the data. Height comes before width here, unlike in PNG.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == std::byte{0xFF} && jpeg[i + 1] == std::byte{0xC0}) {
      // SOF0: marker, length (2), precision (1), height (2), width (2)
      putBig16(jpeg, i + 5, height);
      putBig16(jpeg, i + 7, width);
      return jpeg;
    }
  throw std::runtime_error("no SOF0 marker in Qt's JPEG");
}

Bytes truncatedTo(Bytes bytes, std::size_t length) {
  // Only shortens: a length beyond the end gives the bytes back unchanged, with no padding.
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

Bytes textBytes(std::string_view text) {
  Bytes b;
  for (char c : text) b.push_back(static_cast<std::byte>(c));
  return b;
}

void writeFile(const std::filesystem::path& file, std::span<const std::byte> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("could not write " + file.string());
}

Bytes readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration. A file that can't
  // be opened gives no bytes and no exception, so it looks the same as an empty one.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Bytes b(chars.size());
  std::transform(chars.begin(), chars.end(), b.begin(), [](char c) { return static_cast<std::byte>(c); });
  return b;
}

}  // namespace zub::test
