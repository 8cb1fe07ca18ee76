#include "difference_bmp_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bmp_rows_file.h"
#include "parallel/parallel_rows.h"
#include "pipeline/difference_maps.h"

namespace zub::cli {
namespace {

// Painting a row costs several times what writing it does, so the rows are
// painted a band at a time on the team, into a buffer of the band's, and the
// file is written from there. A band is large enough for the team's wake-up
// to be small beside its painting, and small enough to stay in the cache until
// it is written; it holds a whole number of the file's pieces (all of them
// but the last have the same rows).
class PaintedBands {
 public:
  PaintedBands(const MagnitudeMapRows& map, ParallelRows* team)
      : map_(map), team_(team), stride_(static_cast<std::size_t>(map.stride())) {}

  std::span<const std::uint8_t> rows(int first, int count, std::span<std::uint8_t> room) {
    const std::size_t bytes = static_cast<std::size_t>(count) * stride_;
    // Rows for more than a band (all of them at once, when the file is kept
    // for a write in place) are painted where they are wanted.
    if (bytes > bandBytes) {
      paint(first, count, room.data());
      return room.first(bytes);
    }
    if (band_.empty()) band_.resize(bandBytes / bytes * bytes);
    const int bandRows = static_cast<int>(band_.size() / stride_);
    if (first < bandFirst_ || first + count > bandEnd_) {
      bandFirst_ = first;
      bandEnd_ = std::min(first + bandRows, map_.height());
      paint(first, bandEnd_ - first, band_.data());
    }
    return {band_.data() + static_cast<std::size_t>(first - bandFirst_) * stride_, bytes};
  }

 private:
  static constexpr std::size_t bandBytes = std::size_t{2} << 20;

  void paint(int first, int count, std::uint8_t* out) const {
    forRowRanges(team_, count, 8, [&](int from, int to) {
      for (int r = from; r < to; ++r) map_.paint(first + r, out + static_cast<std::size_t>(r) * stride_);
    });
  }

  const MagnitudeMapRows& map_;
  ParallelRows* team_;
  std::size_t stride_;
  std::vector<std::uint8_t> band_;
  int bandFirst_ = 0, bandEnd_ = 0;  // the rows painted in the band
};

}  // namespace

PreparedWrite prepareDifferenceBmpFile(const Picture& original, const Picture& restored,
                                       const std::filesystem::path& file, ParallelRows* team) {
  const MagnitudeMapRows map(original, restored);
  PaintedBands bands(map, team);
  return prepareBmpFileByRows(map.width(), map.height(),
                              [&bands](int first, int count, std::span<std::uint8_t> room) {
                                return bands.rows(first, count, room);
                              },
                              file);
}

PreparedWrite prepareDifferenceBmpFileFollowing(FinishedRows& rows, std::shared_ptr<const Picture> original,
                                                const std::filesystem::path& file) {
  FollowingRows following(rows);
  const int gridRows = gridOf(*original).rows;
  std::optional<MagnitudeMapRows> map;
  const auto stride = static_cast<std::size_t>(original->stride());
  const auto paint = [&](int first, int count, std::uint8_t* out) {
    for (int r = first; r < first + count; ++r, out += stride) map->paint(r, out);
  };
  return prepareBmpFileByRows(
      original->width(), original->height(),
      [&](int first, int count, std::span<std::uint8_t> room) {
        // The rows past the grid read no level, and come once the array is
        // let go: they are painted from the map made with the first rows.
        if (!map || first < gridRows)
          following.read(std::min(first + count, gridRows), [&](const GrayImage& levels) {
            if (!map) map.emplace(*original, levels);
            if (first < gridRows) paint(first, std::min(count, gridRows - first), room.data());
          });
        if (first + count > gridRows) {
          const int from = std::max(first, gridRows);
          paint(from, first + count - from, room.data() + static_cast<std::size_t>(from - first) * stride);
        }
        return room.first(static_cast<std::size_t>(count) * stride);
      },
      file);
}

}  // namespace zub::cli
