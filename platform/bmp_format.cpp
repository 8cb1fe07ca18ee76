#include "bmp_format.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zub {
namespace {

constexpr std::uint32_t fileHeaderBytes = 14;
constexpr std::uint32_t coreHeaderBytes = 12;  // BITMAPCOREHEADER (OS/2 1.x)
constexpr std::uint32_t infoHeaderBytes = 40;  // BITMAPINFOHEADER
// The info headers in use: core, BITMAPINFOHEADER, its V2 and V3 extensions
// (masks inside the header), OS/2 2.x, V4 and V5.
constexpr std::array<std::uint32_t, 7> knownInfoSizes{12, 40, 52, 56, 64, 108, 124};

std::uint16_t u16(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) |
                                    std::to_integer<unsigned>(b[at + 1]) << 8);
}
std::uint32_t u32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}
std::int32_t s32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::int32_t>(u32(b, at));  // two's complement, as stored
}

void put16(std::span<std::byte> b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::byte>(v & 0xFF);
  b[at + 1] = static_cast<std::byte>(v >> 8 & 0xFF);
}
void put32(std::span<std::byte> b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

PictureError badHeader(std::string_view reason) {
  return pictureError(PictureErrorCode::BadHeader, reason);
}
PictureError truncated(std::string_view reason) {
  return pictureError(PictureErrorCode::Truncated, reason);
}

// The info header's fields, widened so that no check can overflow.
struct InfoFields {
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top-down
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t colorsUsed = 0;
};

InfoFields readCoreHeader(std::span<const std::byte> h) {
  InfoFields f;
  f.size = coreHeaderBytes;
  f.width = u16(h, 18);     // bcWidth, unsigned 16-bit
  f.height = u16(h, 20);    // bcHeight, unsigned: always bottom-up
  f.planes = u16(h, 22);    // bcPlanes
  f.bitCount = u16(h, 24);  // bcBitCount; no compression field: BI_RGB
  return f;
}

// BITMAPINFOHEADER; every larger header (V2 to V5, OS/2 2.x) starts with it.
InfoFields readInfoHeader(std::span<const std::byte> h, std::uint32_t size) {
  InfoFields f;
  f.size = size;
  f.width = s32(h, 18);        // biWidth
  f.height = s32(h, 22);       // biHeight; negative for top-down rows
  f.planes = u16(h, 26);       // biPlanes
  f.bitCount = u16(h, 28);     // biBitCount
  f.compression = u32(h, 30);  // biCompression
  f.sizeImage = u32(h, 34);    // biSizeImage: for RLE the compressed size, else often 0
  // biXPelsPerMeter, biYPelsPerMeter (38, 42): resolution, ignored.
  f.colorsUsed = u32(h, 46);   // biClrUsed: palette entries, 0 = all for the depth
  // biClrImportant (50) and the fields of larger headers (masks, colour space,
  // profile) are left to the decoder.
  return f;
}

bool isCompressed(std::uint32_t compression) {
  return compression == static_cast<std::uint32_t>(BmpCompression::Rle8) ||
         compression == static_cast<std::uint32_t>(BmpCompression::Rle4);
}

std::optional<PictureError> checkFields(const InfoFields& f) {
  if (f.width < 1) return badHeader("el ancho no es positivo");
  if (f.height == 0) return badHeader("la altura es cero");
  if (f.planes != 1) return badHeader("el número de planos no es 1");
  const std::uint16_t bits = f.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return badHeader("profundidad de color no admitida");
  switch (static_cast<BmpCompression>(f.compression)) {
    case BmpCompression::Rgb: break;
    case BmpCompression::Rle8:
      if (bits != 8) return badHeader("compresión RLE8 con otra profundidad que 8 bits");
      break;
    case BmpCompression::Rle4:
      if (bits != 4) return badHeader("compresión RLE4 con otra profundidad que 4 bits");
      break;
    case BmpCompression::Bitfields:
      if (bits != 16 && bits != 32) return badHeader("máscaras de color con una profundidad de " +
                                                     std::to_string(bits) + " bits");
      break;
    default:
      return pictureError(PictureErrorCode::NotAPicture, "compresión BMP no admitida");
  }
  if (f.height < 0 && isCompressed(f.compression))
    return badHeader("una imagen comprimida no puede estar guardada de arriba abajo");
  return std::nullopt;
}

// The stretch the decoder will read before the pixels: header, the colour
// masks that follow a plain BITMAPINFOHEADER, and the palette.
struct Preamble {
  std::uint64_t headerEnd = 0;
  std::uint64_t paletteEnd = 0;
};

std::variant<Preamble, PictureError> preambleOf(const InfoFields& f) {
  Preamble p;
  p.headerEnd = fileHeaderBytes + f.size;
  if (f.size == infoHeaderBytes &&
      f.compression == static_cast<std::uint32_t>(BmpCompression::Bitfields))
    p.headerEnd += 12;  // red, green and blue masks
  p.paletteEnd = p.headerEnd;
  if (f.bitCount <= 8) {
    const std::uint32_t possible = 1U << f.bitCount;
    if (f.colorsUsed > possible) return badHeader("la paleta tiene más colores de los posibles");
    const std::uint64_t colors = f.colorsUsed != 0 ? f.colorsUsed : possible;
    p.paletteEnd += colors * (f.size == coreHeaderBytes ? 3 : 4);  // RGBTRIPLE or RGBQUAD
  }
  return p;
}

std::optional<PictureError> checkExtent(const InfoFields& f, std::uint32_t pixelOffset,
                                        std::uint64_t fileLength) {
  const auto preamble = preambleOf(f);
  if (const auto* e = std::get_if<PictureError>(&preamble)) return *e;
  const auto& p = std::get<Preamble>(preamble);
  if (pixelOffset < p.headerEnd) return badHeader("los píxeles empezarían dentro de la cabecera");
  if (pixelOffset > fileLength) return badHeader("los píxeles empezarían fuera del fichero");
  if (p.paletteEnd > fileLength) return truncated("falta la paleta de colores");
  const std::uint64_t rows = static_cast<std::uint64_t>(f.height < 0 ? -f.height : f.height);
  if (isCompressed(f.compression)) {
    if (pixelOffset == fileLength) return truncated("faltan los píxeles");
    if (pixelOffset + std::uint64_t{f.sizeImage} > fileLength)
      return truncated("faltan píxeles comprimidos");
    return std::nullopt;
  }
  // Rows of an uncompressed BMP are padded to a multiple of 4 bytes.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(f.width) * f.bitCount + 31) / 32 * 4;
  if (pixelOffset + rowBytes * rows > fileLength) return truncated("faltan filas de píxeles");
  return std::nullopt;
}

// Where the colour masks are: right after a plain BITMAPINFOHEADER, inside
// every larger header at the same offset (bV4RedMask .. in V4 and V5).
constexpr std::size_t masksAt = fileHeaderBytes + infoHeaderBytes;
// A 16-bit BI_RGB pixel is 5-5-5, its top bit unused.
constexpr std::array<std::uint32_t, 3> masks555{0x7C00, 0x03E0, 0x001F};

// The masks of a 16-bit picture. The extent check has put the masks inside
// the file and before the pixels, so head holds them.
std::variant<std::array<std::uint32_t, 3>, PictureError> sixteenBitMasks(
    std::span<const std::byte> head, const InfoFields& f) {
  if (f.compression != static_cast<std::uint32_t>(BmpCompression::Bitfields)) return masks555;
  if (head.size() < masksAt + 12) return truncated("faltan las máscaras de color");
  const std::array<std::uint32_t, 3> masks{
      u32(head, masksAt),      // red mask
      u32(head, masksAt + 4),  // green mask
      u32(head, masksAt + 8),  // blue mask; an alpha mask (V3 and later) is not read
  };
  // Bits above the pixel's 16 select nothing; with no bit left every pixel
  // would be black, whatever the file holds.
  if (std::all_of(masks.begin(), masks.end(), [](std::uint32_t m) { return (m & 0xFFFF) == 0; }))
    return badHeader("las máscaras de color están vacías");
  return masks;
}

}  // namespace

bool hasBmpSignature(std::span<const std::byte> head) noexcept {
  return head.size() >= 2 && head[0] == std::byte{'B'} && head[1] == std::byte{'M'};
}

std::variant<BmpLayout, PictureError> readBmpLayout(std::span<const std::byte> head,
                                                    std::uint64_t fileLength) {
  // Stage 1: signature. bfType (offset 0) is "BM".
  if (!hasBmpSignature(head)) return pictureError(PictureErrorCode::NotAPicture);
  // Stage 2: file header. bfSize (2) is not trusted: writers get it wrong and
  // the file's real length is what counts; bfReserved1, bfReserved2 (6, 8) are
  // ignored; bfOffBits (10) is where the pixel array starts. biSize (14) says
  // which info header follows.
  if (fileLength < fileHeaderBytes + 4 || head.size() < fileHeaderBytes + 4)
    return truncated("la cabecera está cortada");
  const std::uint32_t pixelOffset = u32(head, 10);
  const std::uint32_t infoSize = u32(head, 14);
  if (std::find(knownInfoSizes.begin(), knownInfoSizes.end(), infoSize) == knownInfoSizes.end())
    return badHeader("tipo de cabecera desconocido");
  if (fileLength < fileHeaderBytes + infoSize || head.size() < fileHeaderBytes + infoSize)
    return truncated("la cabecera está cortada");
  // Stage 3: the info header's fields, each checked on its own.
  const InfoFields info =
      infoSize == coreHeaderBytes ? readCoreHeader(head) : readInfoHeader(head, infoSize);
  if (auto e = checkFields(info)) return *e;
  // Stage 4: sizes, against our limit and then against the file's length,
  // before anyone allocates for them.
  const std::int64_t rows = info.height < 0 ? -info.height : info.height;
  if (!Picture::sizeAllowed(info.width, rows)) return pictureError(PictureErrorCode::TooLarge);
  if (auto e = checkExtent(info, pixelOffset, fileLength)) return *e;

  BmpLayout layout;
  // Stage 5: the colour masks of a 16-bit picture.
  if (info.bitCount == 16) {
    auto masks = sixteenBitMasks(head, info);
    if (auto* e = std::get_if<PictureError>(&masks)) return std::move(*e);
    layout.masks = std::get<std::array<std::uint32_t, 3>>(masks);
  }
  layout.width = static_cast<std::int32_t>(info.width);
  layout.height = static_cast<std::int32_t>(rows);
  layout.topDown = info.height < 0;
  layout.bitCount = info.bitCount;
  layout.compression = static_cast<BmpCompression>(info.compression);
  layout.pixelOffset = pixelOffset;
  return layout;
}

void flipRows(Picture& picture) noexcept {
  const auto stride = static_cast<std::size_t>(picture.stride());
  for (std::int32_t top = picture.height() - 1, bottom = 0; bottom < top; ++bottom, --top)
    std::swap_ranges(picture.row(bottom), picture.row(bottom) + stride, picture.row(top));
}

std::array<std::byte, bmpWrittenHeaderBytes> bmpHeaderFor(const Picture& picture) noexcept {
  return bmpHeaderFor(picture.width(), picture.height());
}

std::array<std::byte, bmpWrittenHeaderBytes> bmpHeaderFor(std::int32_t width, std::int32_t height) noexcept {
  std::array<std::byte, bmpWrittenHeaderBytes> header{};
  // <= 256 MiB
  const auto pixelBytes = static_cast<std::uint32_t>(std::int64_t{Picture::strideFor(width)} * height);
  std::span<std::byte> h(header);
  // BITMAPFILEHEADER
  put16(h, 0, 0x4D42);                               // bfType: "BM"
  put32(h, 2, bmpWrittenHeaderBytes + pixelBytes);  // bfSize: the whole file
  // bfReserved1, bfReserved2 (6, 8): 0
  put32(h, 10, bmpWrittenHeaderBytes);  // bfOffBits: pixels right after the headers
  // BITMAPINFOHEADER
  put32(h, 14, infoHeaderBytes);                               // biSize
  put32(h, 18, static_cast<std::uint32_t>(width));   // biWidth
  put32(h, 22, static_cast<std::uint32_t>(height));  // biHeight: positive, bottom-up
  put16(h, 26, 1);                                             // biPlanes
  put16(h, 28, 24);                                            // biBitCount
  put32(h, 30, static_cast<std::uint32_t>(BmpCompression::Rgb));  // biCompression: BI_RGB
  put32(h, 34, pixelBytes);  // biSizeImage: stride x height, alignment bytes included
  put32(h, 38, 2835);        // biXPelsPerMeter: 72 dpi
  put32(h, 42, 2835);        // biYPelsPerMeter
  // biClrUsed, biClrImportant (46, 50): 0, no palette
  return header;
}

}  // namespace zub
