#pragma once
// The parameter texts as the restoration reads them: numbers in the user's
// locale (the window decides what that is), converted as the fields' types
// demand. A text that is not a number, or a value that does not fit, fails.
#include <string>

#include "transforms/numeric.h"
#include "parameter_port.h"

namespace zub {

// A fractional count is rounded to the nearest integer, ties to the even one.
int16 toInt16Parameter(ParameterPort& fields, const std::string& text, const char* name);
// Single precision; a value beyond the range of a float is an overflow.
float toSingleParameter(ParameterPort& fields, const std::string& text, const char* name);

}  // namespace zub
