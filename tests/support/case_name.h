#pragma once
// Table rows are known by their `name` field: in the test names and wherever
// GoogleTest prints a parameter (instead of a dump of its bytes).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zub::test {

struct CaseName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

template <class Row>
  requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

}  // namespace zub::test
