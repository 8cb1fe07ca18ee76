#include "difference_bmp_file.h"

#include "bmp_rows_file.h"
#include "pipeline/difference_maps.h"

namespace zub::cli {

PreparedWrite prepareDifferenceBmpFile(const Picture& original, const Picture& restored,
                                       const std::filesystem::path& file) {
  const MagnitudeMapRows map(original, restored);
  return prepareBmpFileByRows(map.width(), map.height(),
                              [&map](int row, std::uint8_t* out) { map.paint(row, out); }, file);
}

}  // namespace zub::cli
