#pragma once
// The kind of ImageFailure a call throws, or nothing when it returns: lets a
// table row say "fails with Overflow" or "succeeds" in one column.
#include <optional>
#include <ostream>

#include "transforms/failure.h"

// In zub, beside the type, where the test library looks for a printer.
namespace zub {

inline std::ostream& operator<<(std::ostream& out, FailureKind kind) {
  switch (kind) {
    case FailureKind::OutOfRange: return out << "OutOfRange";
    case FailureKind::Overflow: return out << "Overflow";
    case FailureKind::LoadFailed: return out << "LoadFailed";
    case FailureKind::SaveFailed: return out << "SaveFailed";
    case FailureKind::BadNumber: return out << "BadNumber";
    case FailureKind::BadSeed: return out << "BadSeed";
    case FailureKind::Unexpected: return out << "Unexpected";
  }
  return out << "FailureKind(" << static_cast<int>(kind) << ")";
}

namespace test {

template <class Call>
std::optional<FailureKind> failureOf(Call call) {
  try {
    call();
  } catch (const ImageFailure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

}  // namespace test
}  // namespace zub
