#pragma once
// A gray array written as a 24-bit BMP file with no picture of it in memory:
// the file holds the bytes grayPicture() (gray_picture.h) would give, each
// level in the blue, green and red bytes, made a few rows at a time as they
// are written.
#include <filesystem>

#include "platform/atomic_write.h"
#include "restore/finished_rows.h"
#include "transforms/gray_image.h"

namespace zub::cli {

// The file written beside its place, as preparePictureFile() writes a
// picture's (pipeline/frame_store.h), and put there by commitPictureFile().
// Throws what preparePictureFile() would for the picture of the levels:
// ImageFailure(SaveFailed) naming the file and the reason; and, as
// grayPicture() does, ImageFailure(OutOfRange) for an empty array.
PreparedWrite prepareGrayBmpFile(const GrayImage& levels, const std::filesystem::path& file);

// The same for the array whose rows a restoration hands out as they become
// final, written as they do, waiting when it catches up: the bytes are those
// of the final array. Throws RowsNotFinished, with nothing left beside the
// place, when the restoration ends without them.
PreparedWrite prepareGrayBmpFileFollowing(FinishedRows& rows, const std::filesystem::path& file);

}  // namespace zub::cli
