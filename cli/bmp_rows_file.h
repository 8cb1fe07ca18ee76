#pragma once
// A 24-bit BMP file made a few rows at a time as it is written, with no
// picture of it in memory: the header, then each row's bytes as the caller
// paints them, in a Picture's order (bottom-up, row r of the picture first
// after row r - 1), as many whole rows to a piece as the writer's room holds.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/atomic_write.h"

namespace zub::cli {

// paintRow(r, out) writes all Picture::strideFor(width) bytes of row r, its
// alignment bytes included; it is called once for each row, in order.
using RowPainter = std::function<void(int row, std::uint8_t* out)>;

// The file written beside its place, as preparePictureFile() writes a
// picture's (pipeline/frame_store.h), and put there by commitPictureFile().
// The size must be one Picture allows. Throws what preparePictureFile() would
// for a picture of that size: ImageFailure(SaveFailed) naming the file and the
// reason.
PreparedWrite prepareBmpFileByRows(std::int32_t width, std::int32_t height, const RowPainter& paintRow,
                                   const std::filesystem::path& file);

}  // namespace zub::cli
