#pragma once
// The one kind of failure that the image operations throw. The dispatcher's
// error path catches it (and any other std::exception) and hands its kind and
// its reason to the window, so tests and the command-line tool tell failures
// apart without parsing text. The reason is Spanish, in words a user can follow.
#include <stdexcept>
#include <string>

namespace zub {

enum class FailureKind {
  OutOfRange,   // an index outside an array or a view, or an empty area
  Overflow,     // a 16-bit counter or product left -32768..32767
  LoadFailed,   // a picture file could not be loaded into a frame
  SaveFailed,   // a frame's picture could not be written
  RunFileFailed,  // a file a front end writes for its run, not an operation's work file, could not be written
  BadNumber,    // a parameter text that does not convert to a number
  BadSeed,      // a seed picture that is missing or too small
  Unexpected,   // any other failure, such as memory running out
};

class ImageFailure : public std::runtime_error {
 public:
  ImageFailure(FailureKind kind, const std::string& what)
      : std::runtime_error(what), kind_(kind) {}
  FailureKind kind() const noexcept { return kind_; }

 private:
  FailureKind kind_;
};

[[noreturn]] inline void failOutOfRange(const std::string& what) {
  throw ImageFailure(FailureKind::OutOfRange, what);
}
[[noreturn]] inline void failOverflow(const std::string& what) {
  throw ImageFailure(FailureKind::Overflow, what);
}

}  // namespace zub
