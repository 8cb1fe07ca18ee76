#pragma once
// What the program and the picture decoder module (picture_decoder_module.cpp,
// Qt) share: one entry with C linkage on plain types, so that neither side
// depends on the other's C++ types or libraries. The program owns the picture:
// the module asks it, through the request, whether a size may be made and for
// the rows to fill.
#include <cstddef>

namespace zub {

struct PictureDecodeRequest {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  const char* format = "";  // Qt's name of the format ("bmp", "jpeg", "gif", "png"); the reader is held to it
  int allocationLimitMiB = 0;  // the decoder's own limit on what it allocates
  void* picture = nullptr;     // the caller's, handed back to the two calls below
  // Whether a picture of that size may be made: asked for the size the file
  // claims, before the decoder allocates for it, and for the size it decoded.
  bool (*sizeAllowed)(void* picture, int width, int height) = nullptr;
  // The rows of a picture of that size, every byte zero: the first byte of
  // row 0 (the bottom row), and in *stride the bytes from a row to the next.
  // Null when it cannot be made. Never throws.
  unsigned char* (*allocate)(void* picture, int width, int height, std::ptrdiff_t* stride) = nullptr;
};

enum class PictureDecodeOutcome : int {
  Decoded,      // the rows are filled: bottom-up B, G, R, alignment bytes 0
  NotAPicture,  // the decoder refused the content
  TooLarge,     // sizeAllowed said no
  OutOfMemory,  // the decoder or allocate could not get the memory
};

extern "C" {
// The entry's type and its name in the module. The name carries the version of
// this request, so that a module of another version is not found at all.
using PictureDecodeEntry = PictureDecodeOutcome(const PictureDecodeRequest* request) noexcept;
}
inline constexpr char pictureDecodeEntryName[] = "zub_decode_picture_v1";
inline constexpr char pictureDecoderModuleFile[] = "zub_picture_decoder.so";

}  // namespace zub
