/*
 * Turns a callback that makes rows into the byte source an atomic file write pulls from. The
 * length is fixed beforehand from the picture's size; the pulls then yield the header, whole rows
 * in order, and an empty span at the end. The source refers to the pieces and the pieces to the
 * callback, so the pulling has to finish within the one call that sets them up.
 */
#include "bmp_rows_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <variant>

#include "platform/bmp_format.h"
#include "platform/picture.h"
#include "platform/picture_file.h"
#include "transforms/failure.h"

namespace zub::cli {
namespace {

class RowPieces {
 public:
  RowPieces(std::int32_t width, std::int32_t height, const BmpRows& rows)
      : height_(height), stride_(Picture::strideFor(width)), header_(bmpHeaderFor(width, height)), rows_(rows) {}

  // Both factors are widened before multiplying: at 98 304 bytes a row, 21 846 rows already exceed
  // a signed 32-bit integer.
  std::uint64_t length() const noexcept {
    return header_.size() + std::uint64_t(stride_) * std::uint64_t(height_);
  }

  std::span<const std::byte> next(std::span<std::byte> room) {
    if (!headerGiven_) {
      headerGiven_ = true;
      return header_;
    }
    const auto stride = static_cast<std::size_t>(stride_);
    // A row of the widest picture, 98 304 bytes, fits the writer's room.
    assert(room.size() >= stride);
    // Only whole rows are asked for. With a stride of 300, a room of 1000 bytes and 7 rows, the
    // pieces hold 3, 3 and 1 rows, and the next count is 0, which ends the file.
    const int count = std::min<int>(height_ - nextRow_, static_cast<int>(room.size() / stride));
    if (count == 0) return {};
    const std::span<const std::uint8_t> made =
        rows_(nextRow_, count, {reinterpret_cast<std::uint8_t*>(room.data()), room.size()});
    assert(made.size() == static_cast<std::size_t>(count) * stride);
    nextRow_ += count;
    return std::as_bytes(made);
  }

 private:
  std::int32_t height_;
  std::int32_t stride_;
  std::array<std::byte, bmpWrittenHeaderBytes> header_;
  // Borrowed, not copied: the callback must outlive this object.
  const BmpRows& rows_;
  bool headerGiven_ = false;
  int nextRow_ = 0;
};

// The words preparePictureFile() fails with.
[[noreturn]] void failSave(const std::filesystem::path& file, const PictureError& error) {
  throw ImageFailure(FailureKind::SaveFailed, "no se pudo guardar " + file.string() + ": " + error.message,
                     failureDetail(error));
}

}  // namespace

PreparedWrite prepareBmpFileByRows(std::int32_t width, std::int32_t height, const BmpRows& rows,
                                   const std::filesystem::path& file) {
  assert(Picture::sizeAllowed(width, height));
  RowPieces pieces(width, height, rows);
  const ByteSource source{pieces.length(), [&pieces](std::span<std::byte> room) { return pieces.next(room); }};
  auto prepared = prepareFileAtomically(file, source);
  if (const auto* failure = std::get_if<WriteError>(&prepared))
    failSave(file, pictureError(PictureErrorCode::WriteFailed, writeFailureReason(failure->failure),
                                failure->systemError));
  return std::move(std::get<PreparedWrite>(prepared));
}

}  // namespace zub::cli
