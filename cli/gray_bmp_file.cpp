/*
 * Writes gray levels as a color BMP through the row-at-a-time writer, either from a complete array
 * or from one a restoration is still filling. Both ways spread their levels with the same helper,
 * so equal levels give equal bytes. An empty array is refused before any file is begun.
 */
#include "gray_bmp_file.h"

#include <cstring>

#include "bmp_rows_file.h"
#include "platform/picture.h"
#include "transforms/failure.h"
#include "transforms/row_kernels.h"

namespace zub::cli {

namespace {

[[noreturn]] void failEmpty() { failOutOfRange("no hay niveles de gris de los que hacer una imagen"); }

// Row r of the picture is row r of the array, and the file's rows go from
// the first up, in the order a restoration finishes them.
std::span<const std::uint8_t> spreadRows(const GrayImage& levels, int first, int count,
                                         std::span<std::uint8_t> room) {
  const int columns = levels.columns();
  // Bytes that fill a row up to its stride: 5 columns take 15 bytes in a stride of 16, leaving 1.
  const auto alignment = static_cast<std::size_t>(Picture::strideFor(columns) - 3 * columns);
  const auto stride = static_cast<std::size_t>(Picture::strideFor(columns));
  std::uint8_t* out = room.data();
  for (int row = first; row < first + count; ++row, out += stride) {
    row_kernels::spreadLevels(levels.row(row), out, columns);
    // The room may still hold earlier bytes, which would otherwise end up in the file.
    std::memset(out + 3 * columns, 0, alignment);
  }
  return room.first(static_cast<std::size_t>(count) * stride);
}

}  // namespace

PreparedWrite prepareGrayBmpFile(const GrayImage& levels, const std::filesystem::path& file) {
  if (levels.empty()) failEmpty();
  return prepareBmpFileByRows(levels.columns(), levels.rows(),
                              [&](int first, int count, std::span<std::uint8_t> room) {
                                return spreadRows(levels, first, count, room);
                              },
                              file);
}

PreparedWrite prepareGrayBmpFileFollowing(FinishedRows& rows, const std::filesystem::path& file) {
  FollowingRows following(rows);
  // The shape is needed before any row, because the header and the file's length depend on it.
  const FinishedRows::Shape shape = following.shape();
  if (shape.rows == 0 || shape.columns == 0) failEmpty();
  return prepareBmpFileByRows(shape.columns, shape.rows,
                              [&](int first, int count, std::span<std::uint8_t> room) {
                                std::span<const std::uint8_t> made;
                                // The bound is exclusive: first 6 and count 3 need rows up to 8 to
                                // be final. The levels are used only inside the callback, while
                                // the span kept in made points into room and so stays good
                                // afterwards.
                                following.read(first + count, [&](const GrayImage& levels) {
                                  made = spreadRows(levels, first, count, room);
                                });
                                return made;
                              },
                              file);
}

}  // namespace zub::cli
