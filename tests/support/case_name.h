#pragma once
// Table rows are known by their name: their `name` field, or, for rows whose
// values say what they are (a size, an enumerator), nameOf(row) declared beside
// the row's type. The name is the test's name (CaseName) and what GoogleTest
// prints for the parameter instead of a dump of its bytes (PrintTo). PrintTo is
// found beside the row's type: a file whose rows live in its anonymous
// namespace brings it there with `using test::PrintTo;`.
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace zub::test {

template <class Row>
concept NamedRow = requires(const Row& row) { std::string(row.name); } ||
                   requires(const Row& row) { { nameOf(row) } -> std::convertible_to<std::string>; };

template <NamedRow Row>
std::string rowName(const Row& row) {
  if constexpr (requires { std::string(row.name); })
    return std::string(row.name);
  else
    return nameOf(row);
}

struct CaseName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return rowName(row.param);
  }
};

template <NamedRow Row>
void PrintTo(const Row& row, std::ostream* out) {
  *out << rowName(row);
}

}  // namespace zub::test
