#pragma once
// The set-up the stage tests share: a window in memory with its work folder,
// the dispatcher on it, and the operations run on Picture2 as the window's
// buttons run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_window.h"
#include "pipeline/principal.h"
#include "platform/picture_file.h"
#include "temp_folder.h"

namespace zub::test {

// A table row for the operations: a picture's size and the picture width the
// window passes with each button.
struct OperationCase {
  const char* name;
  int width, height, pictureWidth;
};

// The three stages before a restoration, one after the other.
inline void runUpToGray(Principal& principal, int16 width, const std::filesystem::path& folder) {
  for (int16 op : {Contract, Expand, ToGray}) principal.RunImageOperation(Frame::Picture2, width, op, folder);
}

class StageFixture : public ::testing::Test {
 protected:
  StageFixture() : window(folder.path()), principal(dispatcherOn(window)) {}
  void open(const Picture& p) { window.open(p); }
  void run(int16 op, int16 width) { principal.RunImageOperation(Frame::Picture2, width, op, folder.path()); }
  void runUpToGray(int16 width) { test::runUpToGray(principal, width, folder.path()); }
  const Picture& frame(Frame f) { return *window.frames.picture(f); }
  Picture fileOf(const char* name) {
    LoadResult r = loadPictureFile(folder / name);
    EXPECT_TRUE(r) << name << ": " << r.error.message;
    return r ? *r.picture : Picture(1, 1);
  }

  TempFolder folder;
  FakeWindow window;
  Principal principal;
};

}  // namespace zub::test
