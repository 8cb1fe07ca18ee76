/*
 * Turns typed text into numbers without consulting a locale. Both parsers cut the blanks, settle
 * the sign and the permitted characters themselves, and leave the conversion to from_chars, which
 * must consume the whole text. The decimal parser answers every refusal alike, while the unsigned
 * one keeps text that is no number apart from digits whose value it cannot return.
 */
#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace zub {
namespace {

// The result points into the caller's text, so it lives no longer than that does. Blank text
// returns early because npos must not reach the substr arithmetic.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> parseDecimalNumber(std::string_view text, char decimalSeparator) {
  std::string body(trimmed(text));
  // from_chars takes no leading '+': one sign, either one, is taken off here.
  if (!body.empty() && body.front() == '+') {
    body.erase(0, 1);
    if (!body.empty() && body.front() == '-') return std::nullopt;
  }
  if (body.empty() || body.front() == '+') return std::nullopt;
  // With ',' as separator "1,5" becomes "1.5" and a typed "1.5" is refused. "1,2,3" becomes
  // "1.2.3", which passes the character check but stops from_chars at the second point.
  for (char& ch : body) {
    if (ch == decimalSeparator) ch = '.';
    else if (ch == '.' && decimalSeparator != '.') return std::nullopt;
  }
  // from_chars would take "inf" and "nan"; a parameter is digits only. A '+'
  // may still sign the exponent ("1e+3"), as from_chars allows.
  for (std::size_t k = 0; k < body.size(); ++k) {
    const char ch = body[k];
    const bool exponentSign = ch == '+' && k > 0 && (body[k - 1] == 'e' || body[k - 1] == 'E');
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == 'e' ||
          ch == 'E' || exponentSign))
      return std::nullopt;
  }
  double value = 0;
  const char* end = body.data() + body.size();
  const auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
  // Refuses a value out of a double's range, such as "1e999", and text with a valid start only,
  // such as "1-2".
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

UnsignedNumber parseUnsignedNumber(std::string_view text) {
  std::string_view body = trimmed(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  const auto isDigit = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; };
  // Tested before the sign counts, so "-x" or a lone "-" is no number, while "-5" is reported as
  // out of range.
  if (body.empty() || !std::all_of(body.begin(), body.end(), isDigit)) return {};
  if (negative) return {std::nullopt, true};
  std::uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec == std::errc::result_out_of_range) return {std::nullopt, true};
  if (ec != std::errc() || ptr != body.data() + body.size()) return {};
  return {value, false};
}

}  // namespace zub
