#include "number_text.h"

#include <cctype>
#include <charconv>
#include <string>

namespace zub {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> parseDecimalNumber(std::string_view text, char decimalSeparator) {
  std::string body(trimmed(text));
  if (!body.empty() && body.front() == '+') body.erase(0, 1);
  if (body.empty() || body.front() == '+') return std::nullopt;
  for (char& ch : body) {
    if (ch == decimalSeparator) ch = '.';
    else if (ch == '.' && decimalSeparator != '.') return std::nullopt;
  }
  // from_chars would take "inf" and "nan"; a parameter is digits only.
  for (char ch : body)
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == 'e' ||
          ch == 'E'))
      return std::nullopt;
  double value = 0;
  const char* end = body.data() + body.size();
  const auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace zub
