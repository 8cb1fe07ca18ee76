#pragma once
// Whether a JPEG or GIF stops before its picture does. Qt's decoders give back
// a picture for a file cut short, the missing part grey or empty, and say so
// only in a log line; these walks over the format's structure let us refuse
// the file instead. They judge only the cut: a file whose structure they do not
// follow is left for the decoder to accept or refuse.
#include <cstddef>
#include <span>

namespace zub {

// data starts with a JPEG's SOI marker. True when it ends before the EOI
// marker that closes the first picture.
bool jpegIsCut(std::span<const std::byte> data) noexcept;

// data starts with a GIF signature. True when it ends inside the header,
// the colour tables or before the first picture's data has been closed (the
// first picture is the one decoded).
bool gifIsCut(std::span<const std::byte> data) noexcept;

}  // namespace zub
