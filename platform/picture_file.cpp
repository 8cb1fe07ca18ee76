#include "picture_file.h"
// Stub: replaced by the real loader and saver.
namespace zub {
LoadResult loadPictureFile(const std::filesystem::path&) { return {}; }
LoadResult decodePicture(std::span<const std::byte>) { return {}; }
std::optional<PictureError> savePictureBmp(const Picture&, const std::filesystem::path&) {
  return PictureError{PictureErrorCode::WriteFailed, "sin implementar"};
}
}  // namespace zub
