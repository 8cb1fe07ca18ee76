#pragma once
// The four frames and the work files of a study, all in memory: a stage that
// writes "expandida.bmp" keeps a copy of the picture under that name, and the
// next stage that reads the file gets a copy of it back. Nothing reaches the
// disk, and no folder is needed; a copy is what the file's bytes would have
// read back as, since a BMP holds a picture's bytes unchanged.
#include <filesystem>
#include <map>

#include "pipeline/frame_port.h"
#include "pipeline/frame_store.h"

namespace zub::study {

class MemoryFrames final : public FramePort {
 public:
  // The name the work files are kept under; no folder of that name is made.
  static constexpr const char* folder = "estudio";

  void set(Frame frame, Picture picture) { frames_.set(frame, std::move(picture)); }

  const Picture* picture(Frame frame) const override { return frames_.picture(frame); }
  Picture* changePicture(Frame frame) override { return frames_.picture(frame); }
  // Throws ImageFailure(LoadFailed) for a file never written.
  void loadPicture(Frame frame, const std::filesystem::path& file) override;
  // Throws ImageFailure(SaveFailed) for an empty frame.
  void savePicture(Frame frame, const std::filesystem::path& file) override;
  std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) override {
    return frames_.exchange(frame, std::move(picture));
  }
  std::filesystem::path workFolder() override { return folder; }

  // The picture kept under a file's name; nullptr when none was written.
  const Picture* file(const std::filesystem::path& name) const;

 private:
  FrameStore frames_;
  std::map<std::filesystem::path, Picture> files_;
};

}  // namespace zub::study
