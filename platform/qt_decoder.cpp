#include "qt_decoder.h"

#include <exception>
#include <new>
#include <utility>

namespace zub {
namespace {

// Qt's allocation limit, in MiB: our largest picture as 32-bit pixels (Qt's
// usual decoding format), rounded up. The claimed size is checked against
// Picture's limit first; this catches a decoder that allocates before saying.
constexpr int qtAllocationLimitMiB =
    static_cast<int>((Picture::maxPixelBytes / 3 * 4 + (1 << 20) - 1) >> 20);

LoadResult failure(PictureErrorCode code) { return {std::nullopt, pictureError(code)}; }

// What the module's calls back into: the picture being made, and what its
// making threw, to be thrown again once the module has returned.
struct PictureInTheMaking {
  LoadResult result;
  std::exception_ptr thrown;
};

bool sizeAllowed(void*, int width, int height) { return Picture::sizeAllowed(width, height); }

unsigned char* allocate(void* context, int width, int height, std::ptrdiff_t* stride) {
  auto& making = *static_cast<PictureInTheMaking*>(context);
  try {
    Picture& picture = making.result.picture.emplace(width, height);
    *stride = picture.stride();
    return picture.row(0);
  } catch (...) {
    making.thrown = std::current_exception();
    return nullptr;
  }
}

}  // namespace

QtDecoderModule::QtDecoderModule(std::variant<SharedModule, std::string> opened)
    : entry_(std::move(opened), pictureDecodeEntryName) {}

LoadResult QtDecoderModule::decode(std::span<const std::byte> data, const char* format) const {
  if (!entry_.get())
    return {std::nullopt, pictureError(PictureErrorCode::DecoderMissing,
                                       "no se encuentra el decodificador de imágenes (" +
                                           entry_.failure() + ")")};
  PictureInTheMaking making;
  PictureDecodeRequest request;
  request.data = reinterpret_cast<const unsigned char*>(data.data());
  request.size = data.size();
  request.format = format;
  request.allocationLimitMiB = qtAllocationLimitMiB;
  request.picture = &making;
  request.sizeAllowed = sizeAllowed;
  request.allocate = allocate;
  const PictureDecodeOutcome outcome = entry_.get()(&request);
  if (making.thrown) std::rethrow_exception(making.thrown);
  switch (outcome) {
    case PictureDecodeOutcome::Decoded: return std::move(making.result);
    case PictureDecodeOutcome::TooLarge: return failure(PictureErrorCode::TooLarge);
    case PictureDecodeOutcome::OutOfMemory: throw std::bad_alloc();
    case PictureDecodeOutcome::NotAPicture: break;
  }
  return failure(PictureErrorCode::NotAPicture);
}

LoadResult decodeWithQt(std::span<const std::byte> data, const char* format) {
  // Opened once, by the first caller; never closed: Qt is not unloaded while
  // its own handlers may still run at exit.
  static const QtDecoderModule* const installed =
      new QtDecoderModule(openProgramModule(pictureDecoderModuleFile));
  return installed->decode(data, format);
}

}  // namespace zub
