#include "frame_store.h"

#include "platform/picture_file.h"
#include "transforms/failure.h"

namespace zub {

void savePictureFile(const Picture& picture, const std::filesystem::path& file) {
  if (auto error = savePictureBmp(picture, file))
    throw ImageFailure(FailureKind::SaveFailed,
                       "no se pudo guardar " + file.string() + ": " + error->message);
}

Picture* FrameStore::picture(Frame frame) noexcept {
  auto& held = slot(frame);
  return held ? &*held : nullptr;
}

const Picture* FrameStore::picture(Frame frame) const noexcept {
  const auto& held = slot(frame);
  return held ? &*held : nullptr;
}

void FrameStore::load(Frame frame, const std::filesystem::path& file) {
  LoadResult loaded = loadPictureFile(file);
  if (!loaded)
    throw ImageFailure(FailureKind::LoadFailed,
                       "no se pudo cargar " + file.string() + ": " + loaded.error.message);
  slot(frame) = std::move(*loaded.picture);
}

void FrameStore::save(Frame frame, const std::filesystem::path& file) const {
  const Picture* held = picture(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  savePictureFile(*held, file);
}

}  // namespace zub
