/*
 * A null picture becomes an empty record, which yields an empty working area instead of a failure.
 */
#include "picture_bits.h"

namespace zub {

BitmapRecord queryPicture(Picture* picture) noexcept {
  return picture ? picture->record() : BitmapRecord{};
}

WorkingArea workingAreaOf(const BitmapRecord& record) noexcept {
  WorkingArea area;
  area.rows = record.height - record.height % 4;
  area.byteWidth = record.widthBytes;
  area.pixelWidth = record.width;
  if (record.widthBytes % 12 != 0) {
    // A row of 16 bytes, 5 pixels wide, is cut to 12 bytes and 4 pixels.
    area.byteWidth = record.widthBytes - record.widthBytes % 12;
    area.pixelWidth = area.byteWidth / 3;
  }
  return area;
}

}  // namespace zub
