#include "gray_bmp_file.h"

#include <cstring>

#include "bmp_rows_file.h"
#include "platform/picture.h"
#include "transforms/failure.h"
#include "transforms/row_kernels.h"

namespace zub::cli {

// Row r of the picture is row r of the array.
PreparedWrite prepareGrayBmpFile(const GrayImage& levels, const std::filesystem::path& file) {
  if (levels.empty()) failOutOfRange("no hay niveles de gris de los que hacer una imagen");
  const int columns = levels.columns();
  const auto alignment = static_cast<std::size_t>(Picture::strideFor(columns) - 3 * columns);
  const auto stride = static_cast<std::size_t>(Picture::strideFor(columns));
  return prepareBmpFileByRows(columns, levels.rows(), [&](int first, int count, std::span<std::uint8_t> room) {
    std::uint8_t* out = room.data();
    for (int row = first; row < first + count; ++row, out += stride) {
      row_kernels::spreadLevels(levels.row(row), out, columns);
      std::memset(out + 3 * columns, 0, alignment);
    }
    return room.first(static_cast<std::size_t>(count) * stride);
  }, file);
}

}  // namespace zub::cli
