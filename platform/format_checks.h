#pragma once
// Checks on a JPEG, GIF or PNG before Qt decodes it. Qt's decoders give back a
// picture for a file cut short, or for a small file whose header claims a
// large size, with the missing part grey or empty, and say so only in a log
// line; and they allocate the claimed size first. These walks over each
// format's structure refuse such files instead. They judge only the cut and
// the claimed size against the data there is, with bounds no genuine file can
// break; a file whose structure they do not follow is left for the decoder to
// accept or refuse, and so is a size beyond Picture's limit (refused there).
#include <cstddef>
#include <cstdint>
#include <span>

namespace zub {

enum class StreamCheck {
  Plausible,     // nothing found against it
  Cut,           // ends before its first picture does
  TooLittleData, // far fewer coded bytes than its claimed size needs
};

// data starts with a JPEG's SOI marker. Cut: no EOI marker closes the first
// picture. TooLittleData: a Huffman-coded picture whose scans hold less than
// one bit per 8 x 8 block, the least that coding can spend.
StreamCheck checkJpeg(std::span<const std::byte> data) noexcept;

// data starts with a GIF signature. Cut: it ends inside the header, the colour
// tables or before the first picture's data is closed (the first picture is
// the one decoded). TooLittleData: that picture's area is beyond what its LZW
// data can give (every code at least 2 bits and at most 4096 pixels).
StreamCheck checkGif(std::span<const std::byte> data) noexcept;

// data starts with a PNG signature. TooLittleData: the whole file, inflated
// at deflate's best ratio (1032 to 1), is smaller than the pixel bytes its
// header claims. Cut PNGs are refused by the decoder itself.
StreamCheck checkPng(std::span<const std::byte> data) noexcept;

// pixels: an RLE8 (or, with fourBit, RLE4) BMP's data from its pixel offset.
// Qt leaves a pixel the runs do not write uninitialised, so the stream must
// write every pixel of every row: runs that fill each row exactly, an end of
// line after every row but the last (where the end of the picture, or of the
// data, may close it), no jumps. Cut otherwise.
StreamCheck checkBmpRle(std::span<const std::byte> pixels, std::int32_t width, std::int32_t height,
                        bool fourBit) noexcept;

}  // namespace zub
