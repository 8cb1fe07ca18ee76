#pragma once
// The kind of ImageFailure a call throws, or nothing when it returns: lets a
// table row say "fails with Overflow" or "succeeds" in one column.
#include <optional>

#include "failure_printer.h"
#include "transforms/failure.h"

namespace zub {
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
