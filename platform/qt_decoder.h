#pragma once
// The one place the core calls Qt: decoding the formats we do not read
// ourselves (BMP of other depths or compressions, JPEG, GIF, PNG).
#include <cstddef>
#include <span>

#include "picture_file.h"

namespace zub {

// format: Qt's name of the format the content was recognised as ("bmp",
// "jpeg", "gif", "png"); the reader is held to it. The result has bottom-up
// B, G, R rows with alignment bytes 0. Works with or without a
// QCoreApplication or QGuiApplication.
LoadResult decodeWithQt(std::span<const std::byte> data, const char* format);

}  // namespace zub
