/*
 * Supplies the picture record, the area the operations work on, and the failures of the checked
 * byte views. Writable and read-only records share one area calculation, so both give the same
 * area for the same dimensions. The views call the failure functions before touching any pixel.
 */
#include "picture_bits.h"

namespace zub {
namespace {

template <class Record>
WorkingArea areaOf(const Record& record) noexcept {
  WorkingArea area;
  area.rows = record.height - record.height % 4;
  area.byteWidth = record.widthBytes;
  area.pixelWidth = record.width;
  // Twelve bytes are four pixels of three bytes. A 10-pixel row padded to 32 bytes is cut to 24
  // bytes and 8 pixels; a 7-pixel row padded to 24 bytes is left whole, with pixelWidth 7.
  if (record.widthBytes % 12 != 0) {
    area.byteWidth = record.widthBytes - record.widthBytes % 12;
    area.pixelWidth = area.byteWidth / 3;
  }
  return area;
}

}  // namespace

BitmapRecord queryPicture(Picture* picture) noexcept {
  return picture ? picture->record() : BitmapRecord{};
}

ConstBitmapRecord queryPicture(const Picture* picture) noexcept {
  return picture ? picture->record() : ConstBitmapRecord{};
}

WorkingArea workingAreaOf(const BitmapRecord& record) noexcept { return areaOf(record); }
WorkingArea workingAreaOf(const ConstBitmapRecord& record) noexcept { return areaOf(record); }

namespace detail {

void failByteOutside(int column, int row, std::int32_t stride, std::int32_t height) {
  failOutOfRange("byte (" + std::to_string(column) + ", " + std::to_string(row) +
                 ") fuera de la imagen de " + std::to_string(stride) + " x " +
                 std::to_string(height) + " bytes");
}

// The message names the last byte inclusively: first 20 and count 8 read as bytes 20 to 27.
void failRunOutside(int row, int first, int count, std::int32_t stride, std::int32_t height) {
  failOutOfRange("bytes " + std::to_string(first) + " a " + std::to_string(first + count - 1) +
                 " de la fila " + std::to_string(row) + " fuera de la imagen de " +
                 std::to_string(stride) + " x " + std::to_string(height) + " bytes");
}

}  // namespace detail
}  // namespace zub
