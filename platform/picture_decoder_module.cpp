// The picture decoder module: Qt's readers for the formats we do not read
// ourselves (BMP of other depths or compressions, JPEG, GIF, PNG), behind the
// one entry of picture_decoder_entry.h. Works with or without a
// QCoreApplication or QGuiApplication.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <new>
#include <type_traits>

#include "picture_decoder_entry.h"

namespace {

using zub::PictureDecodeOutcome;
using zub::PictureDecodeRequest;

void limitQtAllocations(int mib) {
  // The limit is global to Qt; setting it once keeps concurrent decodes clean.
  static const bool done = [mib] {
    QImageReader::setAllocationLimit(mib);
    return true;
  }();
  (void)done;
}

// QImage rows run top-down; ours run bottom-up. Format_BGR888 stores bytes
// blue, green, red, as a DIB does; alpha is dropped and the colour kept.
PictureDecodeOutcome copyRows(const QImage& image, const PictureDecodeRequest& request) {
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  if (bgr.isNull()) return PictureDecodeOutcome::OutOfMemory;
  std::ptrdiff_t stride = 0;
  unsigned char* rows = request.allocate(request.picture, bgr.width(), bgr.height(), &stride);
  if (!rows) return PictureDecodeOutcome::OutOfMemory;
  const auto rowBytes = static_cast<std::size_t>(bgr.width()) * 3;
  for (int y = 0; y < bgr.height(); ++y)
    std::memcpy(rows + (bgr.height() - 1 - y) * stride, bgr.constScanLine(y), rowBytes);
  return PictureDecodeOutcome::Decoded;
}

PictureDecodeOutcome decode(const PictureDecodeRequest& request) {
  limitQtAllocations(request.allocationLimitMiB);
  // fromRawData: the reader works on the caller's bytes, no copy.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(request.data),
                                             static_cast<qsizetype>(request.size));
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return PictureDecodeOutcome::NotAPicture;
  QImageReader reader(&buffer, request.format);
  reader.setAutoDetectImageFormat(false);  // the content decided the format already
  reader.setAutoTransform(false);          // pixels as stored, no orientation tag applied
  // The size the file claims, checked before the decoder allocates for it.
  const QSize claimed = reader.size();
  if (claimed.isValid() && !request.sizeAllowed(request.picture, claimed.width(), claimed.height()))
    return PictureDecodeOutcome::TooLarge;
  const QImage image = reader.read();
  if (image.isNull()) return PictureDecodeOutcome::NotAPicture;
  if (!request.sizeAllowed(request.picture, image.width(), image.height()))
    return PictureDecodeOutcome::TooLarge;
  return copyRows(image, request);
}

}  // namespace

// No exception crosses the entry: the program and the module need not share
// a runtime's idea of one.
extern "C" __attribute__((visibility("default"))) PictureDecodeOutcome zub_decode_picture_v1(
    const PictureDecodeRequest* request) noexcept {
  try {
    return decode(*request);
  } catch (const std::bad_alloc&) {
    return PictureDecodeOutcome::OutOfMemory;
  } catch (...) {
    return PictureDecodeOutcome::NotAPicture;
  }
}
static_assert(std::is_same_v<decltype(zub_decode_picture_v1), zub::PictureDecodeEntry>);
