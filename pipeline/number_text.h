#pragma once
// Numbers typed as text with a given decimal separator: an optional sign,
// digits with at most one separator, an optional exponent; blanks around the
// number are allowed. Used where no desktop locale exists (the command-line
// tool, tests); the window reads numbers in the user's locale instead.
#include <optional>
#include <string_view>

namespace zub {

std::optional<double> parseDecimalNumber(std::string_view text, char decimalSeparator = '.');

}  // namespace zub
