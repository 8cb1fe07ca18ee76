#pragma once
// The one value a failure is carried in, from the platform's file calls up to
// each front end: its kind, the code of the layer where it began, and the
// reason in Spanish words a user can follow. A layer that learns more (which
// file it was) adds it to the reason and keeps the rest, so tests, the
// command-line tool and the window tell failures apart by kind and detail,
// never by parsing the text.
#include <string>

namespace zub {

enum class FailureKind {
  OutOfRange,   // an index outside an array or a view, or an empty area
  Overflow,     // a 16-bit counter or product left -32768..32767
  LoadFailed,   // a picture file could not be loaded into a frame
  SaveFailed,   // a frame's picture, or another file of the run, could not be written
  RunFileFailed,  // a file a front end writes for its run, not an operation's work file, could not be written
  BadNumber,    // a parameter text that does not convert to a number
  BadSeed,      // a seed picture that is missing or too small
  Unexpected,   // any other failure, such as memory running out
};

// What the layer where a failure began knew beyond its kind.
struct FailureDetail {
  enum class Source : unsigned char {
    None,         // nothing beyond the kind (an operation's own failure)
    System,       // code is the errno value of the system call that refused
    PictureFile,  // code is the PictureErrorCode of a file read but refused
  };
  Source source = Source::None;
  int code = 0;

  static constexpr FailureDetail system(int errorNumber) noexcept {
    return {Source::System, errorNumber};
  }
  // The errno value, or 0 when no system call failed.
  constexpr int systemError() const noexcept { return source == Source::System ? code : 0; }
  friend constexpr bool operator==(const FailureDetail&, const FailureDetail&) = default;
};

struct Failure {
  FailureKind kind = FailureKind::Unexpected;
  std::string reason;  // Spanish, for the user
  FailureDetail detail{};
};

}  // namespace zub
