#pragma once
// The one kind of failure that the image operations throw. The dispatcher's
// error path catches it (and any other std::exception) and hands the failure
// it carries to the window, so tests and the command-line tool tell failures
// apart without parsing text. what() is the reason, in Spanish.
#include <stdexcept>
#include <string>

#include "failure/failure.h"

namespace zub {

class ImageFailure : public std::runtime_error {
 public:
  ImageFailure(FailureKind kind, const std::string& what, FailureDetail detail = {})
      : std::runtime_error(what), kind_(kind), detail_(detail) {}
  explicit ImageFailure(const Failure& failure)
      : ImageFailure(failure.kind, failure.reason, failure.detail) {}
  FailureKind kind() const noexcept { return kind_; }
  FailureDetail detail() const noexcept { return detail_; }
  // The reason is held once, by std::runtime_error, whose copies cannot throw
  // (an exception is copied on its way to the error path).
  Failure failure() const { return {kind_, what(), detail_}; }

 private:
  FailureKind kind_;
  FailureDetail detail_;
};

[[noreturn]] inline void failOutOfRange(const std::string& what) {
  throw ImageFailure(FailureKind::OutOfRange, what);
}
[[noreturn]] inline void failOverflow(const std::string& what) {
  throw ImageFailure(FailureKind::Overflow, what);
}

}  // namespace zub
