/*
 * Lets frames share one picture by reference count and separates them only when one asks for a
 * changeable picture, so a pointer read from that frame earlier may still name the shared one.
 */
#include "shared_frames.h"

#include <cstring>

#include "pipeline/frame_store.h"

namespace zub::cli {

Picture copyOnTeam(const Picture& picture, ParallelRows& team) {
  Picture copy = Picture::unfilled(picture.width(), picture.height());
  const auto stride = static_cast<std::size_t>(picture.stride());
  // Each range exceeds 1 MiB unless the picture is smaller: a 3000-byte stride gives 1 + 349 = 350
  // rows.
  team.run(picture.height(), 1 + static_cast<int>((1 << 20) / stride), [&](int first, int last) {
    std::memcpy(copy.row(first), picture.row(first), stride * static_cast<std::size_t>(last - first));
  });
  return copy;
}

Picture* SharedFrames::changeable(Frame frame) {
  Held& held = slot(frame);
  if (!held) return nullptr;
  for (const Held& other : frames_)
    if (&other != &held && other == held) {
      held = std::make_shared<Picture>(copyOnTeam(*held, team_));
      break;
    }
  return held.get();
}

std::optional<Picture> SharedFrames::exchange(Frame frame, std::optional<Picture> picture) {
  // Emptying the slot first keeps this frame out of the count tested below.
  Held leaving = std::move(slot(frame));
  slot(frame) = picture ? std::make_shared<Picture>(std::move(*picture)) : nullptr;
  if (!leaving) return std::nullopt;
  if (leaving.use_count() == 1) return std::move(*leaving);
  return *leaving;
}

void SharedFrames::load(Frame frame, const std::filesystem::path& file) {
  set(frame, loadPictureFileOrFail(file, &team_));
}

}  // namespace zub::cli
