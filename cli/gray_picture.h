#pragma once
// A gray array as a picture of the tool's own, for the pictures the run keeps
// that no frame shows (the zooms, the unsmoothed restoration).
#include "parallel/parallel_rows.h"
#include "platform/picture.h"
#include "transforms/gray_image.h"

namespace zub::cli {

// levels.columns() x levels.rows() pixels, row r of the picture from row r of
// the array (as the stages write gray levels back), each level in the blue,
// green and red bytes; the alignment bytes 0. Fails (OutOfRange) for an empty
// array: there is no picture of it.
Picture grayPicture(const GrayImage& levels, ParallelRows* team);

}  // namespace zub::cli
