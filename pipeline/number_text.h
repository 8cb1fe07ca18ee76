#pragma once
// Numbers typed as text with a given decimal separator: an optional sign,
// digits with at most one separator, an optional exponent; blanks around the
// number are allowed. Used where no desktop locale exists (the command-line
// tool, tests); the window reads numbers in the user's locale instead.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zub {

std::optional<double> parseDecimalNumber(std::string_view text, char decimalSeparator = '.');

// A whole number from 0 up, with blanks around it and a sign allowed as for
// the decimal numbers above; no separator, no exponent.
struct UnsignedNumber {
  std::optional<std::uint64_t> value;
  bool outOfRange = false;  // digits, but negative or past the 64 bits
};
UnsignedNumber parseUnsignedNumber(std::string_view text);

}  // namespace zub
