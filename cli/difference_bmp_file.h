#pragma once
// The magnitude map of a restoration against the original in gray
// (pipeline/difference_maps.h), on the fixed scale, written as a 24-bit BMP
// file with no picture of it in memory: the file holds the bytes the picture
// magnitudeMap() makes would be saved as, made a few rows at a time from the
// two references as they are written. A team, when given, paints the rows;
// the bytes are the same.
#include <filesystem>
#include <memory>

#include "platform/atomic_write.h"
#include "platform/picture.h"
#include "restore/finished_rows.h"

namespace zub {
class ParallelRows;
}

namespace zub::cli {

// The file written beside its place, as preparePictureFile() writes a
// picture's (pipeline/frame_store.h), and put there by commitPictureFile().
// Throws what magnitudeMap() throws for references of different sizes
// (std::invalid_argument), and what preparePictureFile() would for the map:
// ImageFailure(SaveFailed) naming the file and the reason.
PreparedWrite prepareDifferenceBmpFile(const Picture& original, const Picture& restored,
                                       const std::filesystem::path& file, ParallelRows* team = nullptr);

// The same map while the restoration runs, from the original and the
// restored levels' rows as they become final, painted on the calling thread
// (the team is the restoration's meanwhile). Over the grid the restored
// picture's pixels are its levels; past it the map is white. The original is
// held until the file is made. Throws RowsNotFinished, with nothing left
// beside the place, when the restoration ends without the rows;
// std::invalid_argument when the levels do not cover the original's grid.
PreparedWrite prepareDifferenceBmpFileFollowing(FinishedRows& rows, std::shared_ptr<const Picture> original,
                                                const std::filesystem::path& file);

}  // namespace zub::cli
