#pragma once
// What ImageFailure a call throws: its kind, or nothing when it returns (a
// table row can say "fails with Overflow" or "succeeds" in one column), or
// the words of a save failure.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "failure_printer.h"
#include "transforms/failure.h"

namespace zub {
namespace test {

template <class Call>
std::optional<FailureKind> failureOf(Call call) {
  try {
    call();
  } catch (const ImageFailure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

// The message of the save failure a call throws: what a test compares with the
// words of another way of saving. A call that throws none fails the test.
template <class Call>
std::string saveFailureMessage(Call call) {
  try {
    call();
  } catch (const ImageFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::SaveFailed);
    return failure.what();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

}  // namespace test
}  // namespace zub
