/*
 * Stands in for files on disk with a map from path to picture; paths are compared, not resolved,
 * so save and load must name a file alike.
 */
#include "memory_frames.h"

#include "transforms/failure.h"

namespace zub::study {

void MemoryFrames::loadPicture(Frame frame, const std::filesystem::path& file) {
  const auto kept = files_.find(file);
  if (kept == files_.end())
    throw ImageFailure(FailureKind::LoadFailed, "no se puede abrir \"" + file.string() + "\": no se ha escrito");
  frames_.set(frame, kept->second);
}

void MemoryFrames::savePicture(Frame frame, const std::filesystem::path& file) {
  const Picture* held = frames_.picture(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  // A second save under the same name replaces the picture, where insert would keep the old one.
  files_.insert_or_assign(file, *held);
}

const Picture* MemoryFrames::file(const std::filesystem::path& name) const {
  const auto kept = files_.find(name);
  return kept == files_.end() ? nullptr : &kept->second;
}

}  // namespace zub::study
