#pragma once
// What the dispatcher needs of the window, and nothing more: the four frames,
// the parameter fields, the progress bar and pointer, the beep, message boxes
// and the work folder. The Qt window, the command-line tool and the tests each
// implement it. The frames, the parameter texts and the work folder are what
// every window must have; the rest does nothing unless a window wants it.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture.h"
#include "transforms/failure.h"

namespace zub {

class ParallelRows;

enum class Frame { Picture1, Picture2, Picture3, Picture4 };
enum class ParameterField { Umbral, Iter, WS, Poblacion };
enum class MessageIcon { None, Critical, Exclamation, Information };

// Why an operation ended on the error path: its kind, and the reason in
// Spanish words a user can follow.
struct OperationFailure {
  FailureKind kind;
  std::string reason;
};

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // The frame's current picture; nullptr when it holds none. An operation
  // reads it through here, and asks for it through changePicture() before it
  // writes into it.
  virtual Picture* picture(Frame frame) = 0;
  // The frame's picture, about to be written into: the same picture, unless
  // the window still shares it with work that reads it (the command-line
  // tool's background writes), when it may first wait for that work or make
  // the frame a copy of its own.
  virtual Picture* changePicture(Frame frame) { return picture(frame); }
  // Replace the frame's picture by a file's; throws ImageFailure(LoadFailed).
  virtual void loadPicture(Frame frame, const std::filesystem::path& file) = 0;
  // Write the frame's picture as BMP; throws ImageFailure(SaveFailed).
  virtual void savePicture(Frame frame, const std::filesystem::path& file) = 0;
  // Show the frame's pixels as they are now (called after every row written,
  // or once a pass over the rows on the row team is over).
  virtual void repaint(Frame frame) { (void)frame; }
  // Threads the operations may share out the rows of a pass on, for a window
  // that does not show each row as it is written (the command-line tool).
  // nullptr: every row on the calling thread, repainted as it is written.
  virtual ParallelRows* rowTeam() { return nullptr; }
  // Puts `picture` into the frame (nullopt empties it) and gives back what the
  // frame held, moved rather than copied: an operation that may be stopped
  // takes a frame's picture aside this way and puts it back when it is.
  virtual std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) = 0;

  virtual std::string parameterText(ParameterField field) = 0;
  // A parameter text read as a number in the user's locale; nullopt when it is
  // not one.
  virtual std::optional<double> parseNumber(std::string_view text) = 0;
  virtual void enableParameter(ParameterField field) { (void)field; }
  virtual void focusParameter(ParameterField field) { (void)field; }

  virtual void setProgressVisible(bool visible) { (void)visible; }
  virtual void setProgressMin(float value) { (void)value; }
  virtual void setProgressMax(float value) { (void)value; }
  virtual void setProgressValue(float value) { progressValue_ = value; }
  virtual float progressValue() { return progressValue_; }
  virtual void setDefaultPointer() {}

  virtual void beep() {}
  virtual void showMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    (void)text, (void)title, (void)icon;
  }
  // Called on the error path right after its message, before the clean-up.
  virtual void operationFailed(const OperationFailure& failure) { (void)failure; }
  // Asked when an operation fails, before its error path, and when a
  // restoration is stopped: waits for what the window still does in the
  // background for earlier operations (the command-line tool writes their
  // pictures while the next one runs). A failure there would have ended an
  // earlier operation, so it is the one the error path reports; nullptr when
  // there is none.
  virtual std::exception_ptr earlierFailure() { return nullptr; }

  // The folder the work files are written to and read from.
  virtual std::filesystem::path workFolder() = 0;

  // The restoration's base seed (the window: the clock at the start of the
  // run; the command-line tool: --semilla) and how many threads it may use.
  virtual std::uint64_t restorationSeed() { return 0; }
  virtual unsigned restorationThreads() { return 1; }
  // The program's pool of threads, which the restoration (at most
  // restorationThreads() of them) and the quality measures share their rows
  // out on; nullptr: the calling thread alone. The window whose passes show
  // each row as it is written offers it here and not as rowTeam().
  virtual ParallelRows* threadPool() { return nullptr; }
  // Asked between rows of blocks: true stops the restoration there.
  virtual bool restorationStopRequested() { return false; }
  // Called when restorationStopRequested() has stopped a restoration. That is
  // no failure: no message, no clean-up; Picture3 shows what it showed before
  // the run and "genetico.bmp" was not written.
  virtual void restorationCancelled() {}
  // Whether the window shows or reports a completed restoration's summary:
  // its quality measures take passes over the picture and every candidate,
  // which a window that will not use them is spared (the command-line tool
  // without a report).
  virtual bool wantsRunSummary() { return true; }

 private:
  float progressValue_ = 0;
};

}  // namespace zub
