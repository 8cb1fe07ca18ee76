#pragma once
// A 24-bit BMP file made a few rows at a time as it is written, with no
// picture of it in memory: the header, then the rows' bytes as the caller
// makes them, in a Picture's order (bottom-up, row r of the picture right
// after row r - 1), as many whole rows to a piece as the writer's room holds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "platform/atomic_write.h"

namespace zub::cli {

// rows(first, count, room) makes rows first .. first + count - 1, each of
// Picture::strideFor(width) bytes with its alignment bytes, and gives their
// bytes: made in room (which holds them) or lying elsewhere until the next
// call. It is called once through the rows, in order.
using BmpRows = std::function<std::span<const std::uint8_t>(int first, int count, std::span<std::uint8_t> room)>;

// The file written beside its place, as preparePictureFile() writes a
// picture's (pipeline/frame_store.h), and put there by commitPictureFile().
// The size must be one Picture allows. Throws what preparePictureFile() would
// for a picture of that size: ImageFailure(SaveFailed) naming the file and the
// reason.
PreparedWrite prepareBmpFileByRows(std::int32_t width, std::int32_t height, const BmpRows& rows,
                                   const std::filesystem::path& file);

}  // namespace zub::cli
