#pragma once
// Paths of the work files inside the window's work folder.
#include <filesystem>

#include "texts.h"
#include "frame_port.h"

namespace zub {

inline std::filesystem::path workFile(FramePort& frames, const char* name) {
  return frames.workFolder() / name;
}

}  // namespace zub
