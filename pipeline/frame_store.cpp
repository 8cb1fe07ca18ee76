/*
 * Turns the error values that the platform's picture reading and writing return into ImageFailure
 * exceptions, and keeps each frame's picture in an optional slot. A frame's load and save pass
 * through the same free functions that work without a frame, so both routes fail alike.
 */
#include "frame_store.h"

#include "platform/picture_file.h"
#include "transforms/failure.h"

namespace zub {

namespace {

[[noreturn]] void failSave(const std::filesystem::path& file, const PictureError& error) {
  throw ImageFailure(FailureKind::SaveFailed, "no se pudo guardar " + file.string() + ": " + error.message,
                     failureDetail(error));
}

}  // namespace

void savePictureFile(const Picture& picture, const std::filesystem::path& file) {
  if (auto error = savePictureBmp(picture, file)) failSave(file, *error);
}

PreparedWrite preparePictureFile(const Picture& picture, const std::filesystem::path& file) {
  auto prepared = preparePictureBmp(picture, file);
  if (const auto* error = std::get_if<PictureError>(&prepared)) failSave(file, *error);
  // failSave does not return, so the variant holds a PreparedWrite here and std::get cannot throw.
  return std::move(std::get<PreparedWrite>(prepared));
}

void commitPictureFile(PreparedWrite& prepared, const std::filesystem::path& file) {
  if (auto error = commitPictureBmp(prepared)) failSave(file, *error);
}

Picture* FrameStore::picture(Frame frame) noexcept {
  auto& held = slot(frame);
  // The pointer leads into the slot itself, not to a copy, so clearing the slot leaves it
  // dangling.
  return held ? &*held : nullptr;
}

const Picture* FrameStore::picture(Frame frame) const noexcept {
  const auto& held = slot(frame);
  return held ? &*held : nullptr;
}

Picture loadPictureFileOrFail(const std::filesystem::path& file, ParallelRows* team) {
  LoadResult loaded = loadPictureFile(file, team);
  if (!loaded)
    throw ImageFailure(FailureKind::LoadFailed,
                       "no se pudo cargar " + file.string() + ": " + loaded.error.message,
                       failureDetail(loaded.error));
  return std::move(*loaded.picture);
}

void FrameStore::load(Frame frame, const std::filesystem::path& file) {
  // The file is read before the slot is assigned: when loading throws, the frame keeps its
  // previous picture.
  slot(frame) = loadPictureFileOrFail(file);
}

void FrameStore::save(Frame frame, const std::filesystem::path& file) const {
  const Picture* held = picture(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  savePictureFile(*held, file);
}

}  // namespace zub
