/*
 * Builds the file in batches of rows through a callback given to the BMP writer. Rows of the
 * working area wait on the restored levels and are laid over the expanded picture's bytes; the
 * rest come from a copy taken at the start. Batches must arrive in ascending order, because the
 * picture is released after the area's last row.
 */
#include "restored_bmp_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "bmp_rows_file.h"
#include "transforms/row_kernels.h"

namespace zub::cli {

PreparedWrite prepareRestoredBmpFileFollowing(FinishedRows& rows, std::shared_ptr<const Picture> expanded,
                                              const std::filesystem::path& file) {
  FollowingRows following(rows);
  const FinishedRows::Shape area = following.shape();
  const auto stride = static_cast<std::size_t>(expanded->stride());
  if (area.rows > expanded->height() || 3 * static_cast<std::size_t>(area.columns) > stride)
    throw std::invalid_argument("los niveles restaurados no caben en la imagen expandida");
  // The rows past the working area are never written back: kept now, before
  // the picture changes under the restoration's write-back.
  std::vector<std::uint8_t> below;
  // Row r lands at (r - area.rows) * stride; nothing is kept when the area reaches the full
  // height.
  for (int r = area.rows; r < expanded->height(); ++r)
    below.insert(below.end(), expanded->row(r), expanded->row(r) + stride);
  const std::int32_t width = expanded->width(), height = expanded->height();
  return prepareBmpFileByRows(
      width, height,
      [&](int first, int count, std::span<std::uint8_t> room) {
        std::uint8_t* out = room.data();
        if (first < area.rows) {
          following.read(first + count, [&](const GrayImage& levels) {
            // The whole row is copied first, so bytes right of the area's columns keep the
            // expanded picture's values.
            for (int r = first; r < std::min(first + count, area.rows); ++r, out += stride) {
              std::memcpy(out, expanded->row(r), stride);
              row_kernels::spreadLevels(levels.row(r), out, area.columns);
            }
            // The last of them read: the picture is the restoration's again.
            if (first + count >= area.rows) expanded.reset();
          });
        }
        // Continues where the loop above left out: with 10 area rows, a batch of 4 from row 8
        // takes rows 10 and 11 from below.
        for (int r = std::max(first, area.rows); r < first + count; ++r, out += stride)
          std::memcpy(out, below.data() + static_cast<std::size_t>(r - area.rows) * stride, stride);
        return room.first(static_cast<std::size_t>(count) * stride);
      },
      file);
}

}  // namespace zub::cli
