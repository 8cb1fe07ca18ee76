#pragma once
// The four frames' pictures, for the window implementations that keep them as
// plain values (the command-line tool, the tests, and the Qt window's model).
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/atomic_write.h"
#include "platform/picture.h"
#include "frame_port.h"

namespace zub {

class ParallelRows;

// Writes a picture as BMP; throws ImageFailure(SaveFailed) naming the file and
// the reason, with the system's errno as its detail. A frame's save and the
// command-line tool's difference map both go through here.
void savePictureFile(const Picture& picture, const std::filesystem::path& file);
// The same in two steps: the new file written beside the target, then put in
// its place; each throws what savePictureFile would have at that point.
PreparedWrite preparePictureFile(const Picture& picture, const std::filesystem::path& file);
void commitPictureFile(PreparedWrite& prepared, const std::filesystem::path& file);
// Reads a picture file; throws ImageFailure(LoadFailed) naming the file and the
// reason, with the errno or the picture file's code as its detail. A team,
// when given, reads the rows of a plain BMP.
Picture loadPictureFileOrFail(const std::filesystem::path& file, ParallelRows* team = nullptr);

class FrameStore {
 public:
  Picture* picture(Frame frame) noexcept;
  const Picture* picture(Frame frame) const noexcept;
  // Throws ImageFailure(LoadFailed) naming the file and the reason.
  void load(Frame frame, const std::filesystem::path& file);
  // Throws ImageFailure(SaveFailed) (also when the frame holds no picture).
  void save(Frame frame, const std::filesystem::path& file) const;
  void set(Frame frame, Picture picture) { slot(frame) = std::move(picture); }
  // Puts `picture` (nullopt: none) in the frame; returns what it held.
  std::optional<Picture> exchange(Frame frame, std::optional<Picture> picture) noexcept {
    return std::exchange(slot(frame), std::move(picture));
  }
  void clear(Frame frame) noexcept { slot(frame).reset(); }

 private:
  std::optional<Picture>& slot(Frame frame) noexcept { return frames_[static_cast<int>(frame)]; }
  const std::optional<Picture>& slot(Frame frame) const noexcept {
    return frames_[static_cast<int>(frame)];
  }
  std::array<std::optional<Picture>, 4> frames_;
};

}  // namespace zub
