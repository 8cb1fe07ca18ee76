#pragma once
// What the dispatcher needs of the window, and nothing more: the four frames,
// the parameter fields, the progress bar and pointer, the beep, message boxes
// and the work folder. The Qt window, the command-line tool and the tests each
// implement it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace zub {

enum class Frame { Picture1, Picture2, Picture3, Picture4 };
enum class ParameterField { Umbral, Iter, WS, Poblacion };
enum class MessageIcon { None, Critical, Exclamation, Information };

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // The frame's current picture; nullptr when it holds none.
  virtual Picture* picture(Frame frame) = 0;
  // Replace the frame's picture by a file's; throws ImageFailure(LoadFailed).
  virtual void loadPicture(Frame frame, const std::filesystem::path& file) = 0;
  // Write the frame's picture as BMP; throws ImageFailure(SaveFailed).
  virtual void savePicture(Frame frame, const std::filesystem::path& file) = 0;
  // Show the frame's pixels as they are now (called after every row written).
  virtual void repaint(Frame frame) = 0;

  virtual std::string parameterText(ParameterField field) = 0;
  // A parameter text read as a number in the user's locale; nullopt when it is
  // not one.
  virtual std::optional<double> parseNumber(std::string_view text) = 0;
  virtual void enableParameter(ParameterField field) = 0;
  virtual void focusParameter(ParameterField field) = 0;

  virtual void setProgressVisible(bool visible) = 0;
  virtual void setProgressMin(float value) = 0;
  virtual void setProgressMax(float value) = 0;
  virtual void setProgressValue(float value) = 0;
  virtual float progressValue() = 0;
  virtual void setDefaultPointer() = 0;

  virtual void beep() = 0;
  virtual void showMessage(const std::string& text, const std::string& title,
                           MessageIcon icon) = 0;

  // The folder the work files are written to and read from.
  virtual std::filesystem::path workFolder() = 0;

  // The restoration's base seed (the window: the clock at the start of the
  // run; the command-line tool: --semilla) and how many threads it may use.
  virtual std::uint64_t restorationSeed() = 0;
  virtual unsigned restorationThreads() = 0;
};

}  // namespace zub
