#pragma once
// Why an operation ended on the error path: the one failure value (its kind,
// the platform's detail where there is one, and the reason in Spanish words a
// user can follow), as the window receives it.
#include "failure/failure.h"

namespace zub {

using OperationFailure = Failure;

}  // namespace zub
