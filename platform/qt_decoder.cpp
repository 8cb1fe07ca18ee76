#include "qt_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <new>

namespace zub {
namespace {

// Qt's allocation limit, in MiB: our largest picture as 32-bit pixels (Qt's
// usual decoding format), rounded up. The claimed size is checked against
// Picture's limit first; this catches a decoder that allocates before saying.
constexpr int qtAllocationLimitMiB =
    static_cast<int>((Picture::maxPixelBytes / 3 * 4 + (1 << 20) - 1) >> 20);

void limitQtAllocations() {
  // The limit is global to Qt; setting it once keeps concurrent decodes clean.
  static const bool done = [] {
    QImageReader::setAllocationLimit(qtAllocationLimitMiB);
    return true;
  }();
  (void)done;
}

LoadResult failure(PictureErrorCode code) { return {std::nullopt, pictureError(code)}; }

// QImage rows run top-down; ours run bottom-up. Format_BGR888 stores bytes
// blue, green, red, as a DIB does; alpha is dropped and the colour kept.
LoadResult toPicture(const QImage& image) {
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  if (bgr.isNull()) throw std::bad_alloc();
  LoadResult result;
  Picture& picture = result.picture.emplace(bgr.width(), bgr.height());
  const auto rowBytes = static_cast<std::size_t>(bgr.width()) * 3;
  for (int y = 0; y < bgr.height(); ++y)
    std::memcpy(picture.row(bgr.height() - 1 - y), bgr.constScanLine(y), rowBytes);
  return result;
}

}  // namespace

LoadResult decodeWithQt(std::span<const std::byte> data, const char* format) {
  limitQtAllocations();
  // fromRawData: the reader works on the caller's bytes, no copy.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                             static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return failure(PictureErrorCode::NotAPicture);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);  // the content decided the format already
  reader.setAutoTransform(false);          // pixels as stored, no orientation tag applied
  // The size the file claims, checked before the decoder allocates for it.
  const QSize claimed = reader.size();
  if (claimed.isValid() && !Picture::sizeAllowed(claimed.width(), claimed.height()))
    return failure(PictureErrorCode::TooLarge);
  const QImage image = reader.read();
  if (image.isNull()) return failure(PictureErrorCode::NotAPicture);
  if (!Picture::sizeAllowed(image.width(), image.height()))
    return failure(PictureErrorCode::TooLarge);
  return toPicture(image);
}

}  // namespace zub
