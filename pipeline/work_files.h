#pragma once
// Paths of the work files inside the window's work folder.
#include <filesystem>

#include "texts.h"
#include "window_port.h"

namespace zub {

inline std::filesystem::path workFile(WindowPort& window, const char* name) {
  return window.workFolder() / name;
}

}  // namespace zub
