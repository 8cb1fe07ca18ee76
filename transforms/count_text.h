#pragma once
// A count and the noun it counts, for the reasons a user reads: "1 fila",
// "3 filas", "0 filas". Only one takes the singular.
#include <string>
#include <string_view>

namespace zub {

inline std::string countText(long long count, std::string_view one, std::string_view many) {
  return std::to_string(count).append(" ").append(count == 1 ? one : many);
}

}  // namespace zub
