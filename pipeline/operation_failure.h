#pragma once
// Why an operation ended on the error path: its kind, and the reason in
// Spanish words a user can follow.
#include <string>

#include "transforms/failure.h"

namespace zub {

struct OperationFailure {
  FailureKind kind;
  std::string reason;
};

}  // namespace zub
