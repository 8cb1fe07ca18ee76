#pragma once
// The one place the core calls Qt: decoding the formats we do not read
// ourselves (BMP of other depths or compressions, JPEG, GIF, PNG). Qt itself
// is in the picture decoder module (picture_decoder_module.cpp), which is
// opened at the first decoding: a program that only reads the BMPs we take
// ourselves never maps Qt.
#include <cstddef>
#include <span>
#include <string>
#include <variant>

#include "picture_decoder_entry.h"
#include "picture_file.h"
#include "program_module.h"

namespace zub {

// format: Qt's name of the format the content was recognised as ("bmp",
// "jpeg", "gif", "png"); the reader is held to it. The result has bottom-up
// B, G, R rows with alignment bytes 0. Works with or without a
// QCoreApplication or QGuiApplication. Through the module installed with the
// program (program_module.h), opened at the first call, from any thread, and
// kept for the rest of the process; when it cannot be opened, every call
// fails with DecoderMissing, naming the reason.
LoadResult decodeWithQt(std::span<const std::byte> data, const char* format);

// The decoder module as opened by the caller: decodeWithQt's own, or another
// one (a missing or broken module, in the tests).
class QtDecoderModule {
 public:
  explicit QtDecoderModule(std::variant<SharedModule, std::string> opened);
  LoadResult decode(std::span<const std::byte> data, const char* format) const;

 private:
  ModuleFunction<PictureDecodeEntry> entry_;
};

}  // namespace zub
