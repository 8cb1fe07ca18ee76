#pragma once
// RowBytes: a row-first copy of a picture's pixel bytes, indexed (row, byte),
// three bytes per pixel in the order blue, green, red. Accesses are checked.
#include <cstdint>
#include <string>
#include <vector>

#include "failure.h"

namespace zub {

class RowBytes {
 public:
  RowBytes() = default;
  RowBytes(int rows, int bytesPerRow) {
    if (rows < 0 || bytesPerRow < 0)
      failOutOfRange("copia de filas de tamaño negativo");
    rows_ = rows;
    bytesPerRow_ = bytesPerRow;
    bytes_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(bytesPerRow), 0);
  }

  int rows() const noexcept { return rows_; }
  int bytesPerRow() const noexcept { return bytesPerRow_; }

  std::uint8_t at(int row, int byte) const {
    check(row, byte);
    return bytes_[index(row, byte)];
  }
  void set(int row, int byte, std::uint8_t v) {
    check(row, byte);
    bytes_[index(row, byte)] = v;
  }
  // The first count bytes of a row, checked once as a whole.
  const std::uint8_t* checkedRow(int row, int count) const {
    if (count > 0) check(row, count - 1);
    else check(row, 0);
    return bytes_.data() + index(row, 0);
  }
  // Unchecked access to one row, for copies whose range is checked up front.
  std::uint8_t* row(int r) noexcept { return bytes_.data() + index(r, 0); }
  const std::uint8_t* row(int r) const noexcept { return bytes_.data() + index(r, 0); }

 private:
  std::size_t index(int row, int byte) const noexcept {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(bytesPerRow_) +
           static_cast<std::size_t>(byte);
  }
  void check(int row, int byte) const {
    if (row < 0 || row >= rows_ || byte < 0 || byte >= bytesPerRow_)
      failOutOfRange("copia de filas: (" + std::to_string(row) + ", " + std::to_string(byte) +
                     ") fuera de " + std::to_string(rows_) + " x " + std::to_string(bytesPerRow_));
  }

  int rows_ = 0;
  int bytesPerRow_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zub
