#pragma once
// What the operations need of the window's four frames and of the files they
// are written to and read from. A frame is read through picture(), which
// hands out the picture read-only, and written only through changePicture():
// a window that still shares a frame's picture with work that reads it (the
// command-line tool writes the stage pictures in the background) must know
// before it changes.
#include <exception>
#include <filesystem>
#include <optional>

#include "platform/picture.h"

namespace zub {

enum class Frame { Picture1, Picture2, Picture3, Picture4 };

class FramePort {
 public:
  virtual ~FramePort() = default;

  // The frame's current picture, to be read; nullptr when it holds none.
  virtual const Picture* picture(Frame frame) const = 0;
  // The frame's picture, about to be written into: the same picture, unless
  // the window still shares it with work that reads it, when it may first
  // wait for that work or make the frame a copy of its own.
  virtual Picture* changePicture(Frame frame) = 0;
  // Replace the frame's picture by a file's; throws ImageFailure(LoadFailed).
  virtual void loadPicture(Frame frame, const std::filesystem::path& file) = 0;
  // Write the frame's picture as BMP; throws ImageFailure(SaveFailed).
  virtual void savePicture(Frame frame, const std::filesystem::path& file) = 0;
  // Show the frame's pixels as they are now (called after every row written,
  // or once a pass over the rows on the row team is over).
  virtual void repaint(Frame frame) { (void)frame; }
  // Puts `picture` into the frame (nullopt empties it) and gives back what the
  // frame held, moved rather than copied: an operation that may be stopped
  // takes a frame's picture aside this way and puts it back when it is.
  virtual std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) = 0;

  // The folder the work files are written to and read from.
  virtual std::filesystem::path workFolder() = 0;

  // Asked when an operation fails, before its error path, and when a
  // restoration is stopped: waits for what the window still writes in the
  // background for earlier operations (the command-line tool writes their
  // pictures while the next one runs). A failure there would have ended an
  // earlier operation, so it is the one the error path reports; nullptr when
  // there is none.
  virtual std::exception_ptr earlierFailure() { return nullptr; }
};

}  // namespace zub
