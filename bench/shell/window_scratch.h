#pragma once
// What the window benchmarks share: a scratch folder holding a 4000 x 3000
// picture for the open dialog to pick, and the window's set-up inside it.
#include <filesystem>
#include <stdexcept>

#include "platform/picture_file.h"
#include "program_pool.h"
#include "shell/common/dialogs.h"
#include "shell/main_window/form1.h"
#include "striped_picture.h"
#include "temp_folder.h"

namespace zub::test {

constexpr int kLargeWidth = 4000, kLargeHeight = 3000;

// Removed, picture and all, when its owner ends.
struct LargePictureFolder {
  TempFolder folder;
  std::filesystem::path picture = folder / "grande.bmp";
  LargePictureFolder() {
    if (savePictureBmp(stripedPicture(kLargeWidth, kLargeHeight), picture))
      throw std::runtime_error("could not write the picture");
  }
};

// The window's program and cache folders inside `folder`, the program's made.
inline shell::Form1Setup windowSetup(shell::Dialogs& dialogs, const std::filesystem::path& folder) {
  shell::Form1Setup setup;
  setup.dialogs = &dialogs;
  setup.programFolder = folder / "programa";
  setup.cacheFolder = folder / "cache";
  setup.threadPool = programPool();
  std::filesystem::create_directories(setup.programFolder);
  return setup;
}

}  // namespace zub::test
