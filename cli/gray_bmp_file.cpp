#include "gray_bmp_file.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <variant>

#include "platform/bmp_format.h"
#include "platform/picture_file.h"
#include "transforms/failure.h"
#include "transforms/row_kernels.h"

namespace zub::cli {
namespace {

// The header, then the rows bottom-up (row r of the picture is row r of the
// array), as many whole rows to a piece as its room holds.
class GrayBmpRows {
 public:
  explicit GrayBmpRows(const GrayImage& levels)
      : levels_(levels), stride_(Picture::strideFor(levels.columns())),
        header_(bmpHeaderFor(levels.columns(), levels.rows())) {}

  std::uint64_t length() const noexcept {
    return header_.size() + std::uint64_t(stride_) * std::uint64_t(levels_.rows());
  }

  std::span<const std::byte> next(std::span<std::byte> room) {
    if (!headerGiven_) {
      headerGiven_ = true;
      return header_;
    }
    const auto stride = static_cast<std::size_t>(stride_);
    // A row of the widest picture, 98 304 bytes, fits the writer's room.
    assert(room.size() >= stride);
    const int rows = std::min<int>(levels_.rows() - nextRow_, static_cast<int>(room.size() / stride));
    auto* pixels = reinterpret_cast<std::uint8_t*>(room.data());
    const int columns = levels_.columns();
    const auto alignment = stride - 3 * static_cast<std::size_t>(columns);
    for (int k = 0; k < rows; ++k, pixels += stride) {
      row_kernels::spreadLevels(levels_.row(nextRow_ + k), pixels, columns);
      std::memset(pixels + 3 * columns, 0, alignment);
    }
    nextRow_ += rows;
    return room.first(static_cast<std::size_t>(rows) * stride);
  }

 private:
  const GrayImage& levels_;
  std::int32_t stride_;
  std::array<std::byte, bmpWrittenHeaderBytes> header_;
  bool headerGiven_ = false;
  int nextRow_ = 0;
};

// The words preparePictureFile() fails with.
[[noreturn]] void failSave(const std::filesystem::path& file, const PictureError& error) {
  throw ImageFailure(FailureKind::SaveFailed, "no se pudo guardar " + file.string() + ": " + error.message,
                     failureDetail(error));
}

}  // namespace

PreparedWrite prepareGrayBmpFile(const GrayImage& levels, const std::filesystem::path& file) {
  if (levels.empty()) failOutOfRange("no hay niveles de gris de los que hacer una imagen");
  GrayBmpRows rows(levels);
  const ByteSource source{rows.length(), [&rows](std::span<std::byte> room) { return rows.next(room); }};
  auto prepared = prepareFileAtomically(file, source);
  if (const auto* failure = std::get_if<WriteError>(&prepared))
    failSave(file, pictureError(PictureErrorCode::WriteFailed, writeFailureReason(failure->failure),
                                failure->systemError));
  return std::move(std::get<PreparedWrite>(prepared));
}

}  // namespace zub::cli
