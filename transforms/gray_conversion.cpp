/*
 * Turns rows of colour bytes into gray levels, checking every row before converting any.
 */
#include "gray_conversion.h"

namespace zub {

GrayImage GrayFromRowBytes(int16 rows, int16 columns, const RowBytes& bytes) {
  return detail::grayFromRows(rows, columns,
                              [&bytes](int row, int count) { return bytes.checkedRow(row, count); });
}

}  // namespace zub
