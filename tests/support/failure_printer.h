#pragma once
// How the tests print a failure's kind and detail: by name rather than as a
// dump of bytes.
#include <ostream>

#include "failure/failure.h"

// In zub, beside the type, where the test library looks for a printer.
namespace zub {

inline std::ostream& operator<<(std::ostream& out, FailureKind kind) {
  switch (kind) {
    case FailureKind::OutOfRange: return out << "OutOfRange";
    case FailureKind::Overflow: return out << "Overflow";
    case FailureKind::LoadFailed: return out << "LoadFailed";
    case FailureKind::SaveFailed: return out << "SaveFailed";
    case FailureKind::RunFileFailed: return out << "RunFileFailed";
    case FailureKind::BadNumber: return out << "BadNumber";
    case FailureKind::BadSeed: return out << "BadSeed";
    case FailureKind::Unexpected: return out << "Unexpected";
  }
  return out << "FailureKind(" << static_cast<int>(kind) << ")";
}

inline std::ostream& operator<<(std::ostream& out, FailureDetail::Source source) {
  switch (source) {
    case FailureDetail::Source::None: return out << "None";
    case FailureDetail::Source::System: return out << "System";
    case FailureDetail::Source::PictureFile: return out << "PictureFile";
  }
  return out << "Source(" << static_cast<int>(source) << ")";
}

// "System(2)", "PictureFile(2)" or "None": the source and its code.
inline std::ostream& operator<<(std::ostream& out, const FailureDetail& detail) {
  out << detail.source;
  if (detail.source != FailureDetail::Source::None) out << "(" << detail.code << ")";
  return out;
}

}  // namespace zub
