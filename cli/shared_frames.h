#pragma once
// The four frames as the command-line tool keeps them. A picture may be held
// by several frames at once, and by the writes still running: it is copied
// only when a frame that shares it with another frame is about to change it.
// Every copy and every read of a file runs on the tool's team of threads.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "parallel/parallel_rows.h"
#include "pipeline/frame_port.h"
#include "platform/picture.h"

namespace zub::cli {

class SharedFrames {
 public:
  using Held = std::shared_ptr<Picture>;

  explicit SharedFrames(ParallelRows& team) : team_(team) {}

  // The frame's picture, to be read only.
  const Picture* picture(Frame frame) const noexcept { return slot(frame).get(); }
  // The frame's picture, to be changed: a copy of it first when another frame
  // holds it too. Whoever else holds it (a write, a file's bytes kept) must let
  // it go before it changes.
  Picture* changeable(Frame frame);
  // The picture itself, for a write or a file's bytes kept.
  const Held& held(Frame frame) const noexcept { return slot(frame); }

  void set(Frame frame, Picture picture) { slot(frame) = std::make_shared<Picture>(std::move(picture)); }
  void share(Frame frame, Held picture) { slot(frame) = std::move(picture); }
  void clear(Frame frame) noexcept { slot(frame).reset(); }
  // Puts `picture` (nullopt: none) in the frame and gives back what it held:
  // moved out when nothing else holds it, else copied.
  std::optional<Picture> exchange(Frame frame, std::optional<Picture> picture);
  // Throws ImageFailure(LoadFailed), as the window's frames do.
  void load(Frame frame, const std::filesystem::path& file);

 private:
  Held& slot(Frame frame) noexcept { return frames_[static_cast<int>(frame)]; }
  const Held& slot(Frame frame) const noexcept { return frames_[static_cast<int>(frame)]; }

  ParallelRows& team_;
  std::array<Held, 4> frames_;
};

// A copy of the picture, its rows copied by the team.
Picture copyOnTeam(const Picture& picture, ParallelRows& team);

}  // namespace zub::cli
