#pragma once
// GrayImage: gray levels indexed (row, column) from 0, created all 0. A value
// type; every access through at()/set() is bounds-checked and fails the running
// operation. Hot loops that have checked their bounds once may use row().
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "failure.h"
#include "numeric.h"
#include "parallel/unset_allocator.h"

namespace zub {

class GrayImage {
 public:
  // An empty image: no rows, no columns. What a kept array is before its
  // operation first runs.
  GrayImage() = default;

  // rows and columns must each be 1..32767: an array for 0 rows or columns
  // cannot be made.
  GrayImage(int rows, int columns) {
    requireSize(rows, columns);
    rows_ = static_cast<int16>(rows);
    columns_ = static_cast<int16>(columns);
    levels_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
  }

  // An image of that size for a routine that writes every element itself
  // before anything reads it: the zero fill would be one more pass over the
  // memory. Sanitizer builds fill it with 0xA5 instead, so that an element a
  // routine forgets to write shows in the tests.
  static GrayImage unfilled(int rows, int columns) {
    requireSize(rows, columns);
    GrayImage image;
    image.rows_ = static_cast<int16>(rows);
    image.columns_ = static_cast<int16>(columns);
    image.levels_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
#if ZUB_POISON_UNFILLED
    std::memset(image.levels_.data(), 0xA5, image.levels_.size());
#endif
    return image;
  }

  // The failure the constructor gives for a size it cannot make, for callers
  // that check a size before deciding to make the image.
  static void requireSize(int rows, int columns) {
    if (rows < 1 || columns < 1 || rows > 32767 || columns > 32767)
      failOutOfRange("imagen de grises de " + std::to_string(rows) + " x " +
                     std::to_string(columns));
  }

  int16 rows() const noexcept { return rows_; }
  int16 columns() const noexcept { return columns_; }
  bool empty() const noexcept { return levels_.empty(); }
  bool contains(int r, int c) const noexcept {
    return r >= 0 && r < rows_ && c >= 0 && c < columns_;
  }

  std::uint8_t at(int r, int c) const {
    check(r, c);
    return levels_[index(r, c)];
  }
  void set(int r, int c, std::uint8_t v) {
    check(r, c);
    levels_[index(r, c)] = v;
  }

  // Unchecked row access for loops that have already checked their range.
  const std::uint8_t* row(int r) const noexcept { return levels_.data() + index(r, 0); }
  std::uint8_t* row(int r) noexcept { return levels_.data() + index(r, 0); }
  std::span<const std::uint8_t> levels() const noexcept { return levels_; }

  friend bool operator==(const GrayImage&, const GrayImage&) = default;

 private:
  std::size_t index(int r, int c) const noexcept {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(c);
  }
  void check(int r, int c) const {
    if (!contains(r, c))
      failOutOfRange("imagen de grises: (" + std::to_string(r) + ", " + std::to_string(c) +
                     ") fuera de " + std::to_string(rows_) + " x " + std::to_string(columns_));
  }

  int16 rows_ = 0;
  int16 columns_ = 0;
  std::vector<std::uint8_t, UnsetOnGrowth<std::uint8_t>> levels_;
};

}  // namespace zub
