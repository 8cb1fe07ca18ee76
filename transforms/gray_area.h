#pragma once
// GrayArea: a read-only view of the first `rows` rows and `columns` columns of
// a GrayImage, the part of an array that a comparison covers. The size is
// checked once, when the view is made, so loops over the area may read its
// rows unchecked. The view does not own the image, which must outlive it.
#include <cstdint>
#include <string>

#include "failure.h"
#include "gray_image.h"

namespace zub {

class GrayArea {
 public:
  // The whole image.
  explicit GrayArea(const GrayImage& image) : GrayArea(image, image.rows(), image.columns()) {}

  // Fails (OutOfRange) for an empty area or one that leaves the image.
  GrayArea(const GrayImage& image, int rows, int columns) : image_(&image), rows_(rows), columns_(columns) {
    if (rows < 1 || columns < 1 || rows > image.rows() || columns > image.columns())
      failOutOfRange("área de " + std::to_string(rows) + " x " + std::to_string(columns) +
                     " fuera de la imagen de grises de " + std::to_string(image.rows()) + " x " +
                     std::to_string(image.columns()));
  }

  // A view of a temporary would dangle as soon as the statement ends.
  explicit GrayArea(const GrayImage&&) = delete;
  GrayArea(const GrayImage&&, int, int) = delete;

  int rows() const noexcept { return rows_; }
  int columns() const noexcept { return columns_; }
  bool sameSize(const GrayArea& other) const noexcept {
    return rows_ == other.rows_ && columns_ == other.columns_;
  }

  std::uint8_t at(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= columns_)
      failOutOfRange("área de grises: (" + std::to_string(r) + ", " + std::to_string(c) + ") fuera de " +
                     std::to_string(rows_) + " x " + std::to_string(columns_));
    return image_->row(r)[c];
  }

  // Unchecked: r in 0..rows() - 1; the first columns() levels belong to the area.
  const std::uint8_t* row(int r) const noexcept { return image_->row(r); }

 private:
  const GrayImage* image_;
  int rows_;
  int columns_;
};

}  // namespace zub
