// The study window's fields checked by the command line's rules: a bad value
// gets its message beside its own field and no plan; good ones make the plan
// the command line would make, numbers with a decimal comma or point.
#include <gtest/gtest.h>

#include "case_name.h"
#include "shell/study/study_request.h"

namespace zub::test {
namespace {

using shell::RequestCheck;
using shell::StudyRequest;
using study::StudyParameter;

// Leaves the repetitions at the request's default, which the expected run counts below rely on: 1,
// 3, 5 make 9 runs, so 3 seeds for each value. The seed is typed so that it does not come from the
// clock.
StudyRequest rangeOf(StudyParameter parameter, std::string from, std::string to, std::string step) {
  StudyRequest request;
  request.parameter = parameter;
  request.from = std::move(from);
  request.to = std::move(to);
  request.step = std::move(step);
  request.firstSeed = "1";
  return request;
}

// `list` makes checkRequest read `values`, separated by semicolons, in place of from, to and step.
StudyRequest listOf(StudyParameter parameter, std::string values) {
  StudyRequest request;
  request.parameter = parameter;
  request.list = true;
  request.values = std::move(values);
  request.firstSeed = "1";
  return request;
}

// Works on its own copy and returns it, so a table row can change one field of a rangeOf request
// within a single expression.
template <class Change>
StudyRequest with(StudyRequest request, Change change) {
  change(request);
  return request;
}

// Which message a bad request shows.
enum class Field { From, To, Step, Values, Repetitions, FirstSeed, Sweep };

// Returns a reference into `check`, which must outlive it. The switch has no default, so a
// compiler can warn when a new Field is left out; the return after it serves values outside the
// enumeration.
const std::string& messageOf(const RequestCheck& check, Field field) {
  switch (field) {
    case Field::From: return check.from;
    case Field::To: return check.to;
    case Field::Step: return check.step;
    case Field::Values: return check.values;
    case Field::Repetitions: return check.repetitions;
    case Field::FirstSeed: return check.firstSeed;
    case Field::Sweep: return check.sweep;
  }
  return check.sweep;
}

struct BadRow {
  std::string name;
  StudyRequest request;
  Field field;
  std::string mentions;  // a piece of the message
};

class BadRequests : public ::testing::TestWithParam<BadRow> {};

// Looks for a piece of the message in the expected field, so the wording around that piece can
// change freely. Messages in the other fields are not examined.
TEST_P(BadRequests, ShowTheirMessageBesideTheFieldAndMakeNoPlan) {
  const RequestCheck check = shell::checkRequest(GetParam().request);
  EXPECT_FALSE(check.plan);
  EXPECT_NE(messageOf(check, GetParam().field).find(GetParam().mentions), std::string::npos)
      << messageOf(check, GetParam().field);
}

const auto iter = StudyParameter::Iteraciones;

// Each row spoils one thing, to show which field takes the blame. A range from 20 down to 1 is
// reported at `to`, not at `from`. " ; ; " holds nothing but blanks, so the list counts as empty.
// In TooManyRuns every field is valid alone, but 30000 values by 10 repetitions are 300000 runs,
// over the 100000 named in the message, so it belongs to the whole sweep.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadRequests,
    ::testing::Values(
        BadRow{"IterationsFromZero", rangeOf(iter, "0", "20", "1"), Field::From, "Desde: debe ser un número"},
        BadRow{"IterationsToText", rangeOf(iter, "1", "veinte", "1"), Field::To, "Hasta: debe ser un número"},
        BadRow{"ToBelowFrom", rangeOf(iter, "20", "1", "1"), Field::To, "menor que desde"},
        BadRow{"StepZero", rangeOf(iter, "1", "20", "0"), Field::Step, "paso"},
        BadRow{"StepNegative", rangeOf(iter, "1", "20", "-1"), Field::Step, "paso"},
        BadRow{"StepEmpty", rangeOf(iter, "1", "20", ""), Field::Step, "paso"},
        BadRow{"UmbralOfTwo", rangeOf(StudyParameter::Umbral, "0,5", "2", "0,5"), Field::To, "Hasta: "},
        BadRow{"EmptyList", listOf(iter, " ; ; "), Field::Values, "al menos un valor"},
        BadRow{"ListWithAZeroPopulation", listOf(StudyParameter::Poblacion, "10; 0; 20"), Field::Values,
               "\"0\""},
        BadRow{"NoRepetitions", with(rangeOf(iter, "1", "3", "1"), [](StudyRequest& r) { r.repetitions = "0"; }),
               Field::Repetitions, "repeticiones"},
        BadRow{"RepetitionsAsText", with(rangeOf(iter, "1", "3", "1"), [](StudyRequest& r) { r.repetitions = "tres"; }),
               Field::Repetitions, "repeticiones"},
        BadRow{"NegativeSeed", with(rangeOf(iter, "1", "3", "1"), [](StudyRequest& r) { r.firstSeed = "-4"; }),
               Field::FirstSeed, "semilla"},
        BadRow{"TooManyRuns", with(rangeOf(iter, "1", "30000", "1"), [](StudyRequest& r) { r.repetitions = "10"; }),
               Field::Sweep, "100000"}),
    CaseName());

// `values` are the texts expected in the plan, and `runs` is their number times the repetitions.
struct GoodRow {
  std::string name;
  StudyRequest request;
  std::vector<std::string> values;
  std::uint64_t runs;
};

class GoodRequests : public ::testing::TestWithParam<GoodRow> {};

// The two ASSERTs come first because the lines after them dereference the plan and index its first
// sweep. On failure the first one prints the messages that explain the missing plan.
TEST_P(GoodRequests, MakeTheCommandLinesPlan) {
  const RequestCheck check = shell::checkRequest(GetParam().request);
  ASSERT_TRUE(check.plan) << check.from << check.to << check.step << check.values << check.sweep;
  ASSERT_EQ(check.plan->sweeps.size(), 1u);
  EXPECT_EQ(check.plan->sweeps[0].parameter, GetParam().request.parameter);
  EXPECT_EQ(check.plan->sweeps[0].values, GetParam().values);
  EXPECT_EQ(check.runs, GetParam().runs);
  EXPECT_EQ(check.plan->fixed, GetParam().request.fixed);
  EXPECT_TRUE(check.from.empty() && check.to.empty() && check.step.empty() && check.values.empty() &&
              check.repetitions.empty() && check.firstSeed.empty() && check.sweep.empty());
}

// The upper end belongs to the range when a step lands on it: 0,1 to 0,5 by 0,1 gives five values,
// and 5 x 3 seeds make 15 runs. Values come out in one spelling, whatever was typed: "0,1" becomes
// "0.1", and the middle of 0.5 to 1.5 is "1". A range with equal ends is one value, not an error.
INSTANTIATE_TEST_SUITE_P(
    Fields, GoodRequests,
    ::testing::Values(
        GoodRow{"IterationsOneToFive", rangeOf(iter, "1", "5", "2"), {"1", "3", "5"}, 9},
        GoodRow{"UmbralWithDecimalCommas", rangeOf(StudyParameter::Umbral, "0,1", "0,5", "0,1"),
                {"0.1", "0.2", "0.3", "0.4", "0.5"}, 15},
        GoodRow{"WsWithDecimalPoints", rangeOf(StudyParameter::Ws, "0.5", "1.5", "0.5"), {"0.5", "1", "1.5"}, 9},
        GoodRow{"PopulationList", listOf(StudyParameter::Poblacion, " 10; 20 ;40"), {"10", "20", "40"}, 9},
        GoodRow{"OneRepetition", with(rangeOf(iter, "2", "2", "1"), [](StudyRequest& r) { r.repetitions = "1"; }),
                {"2"}, 1}),
    CaseName());

// An empty seed is valid and means the clock. Its value cannot be foreseen, so the flag is checked
// instead of the number.
TEST(StudyRequest, TheSeedIsTheTypedOneOrTheClocks) {
  StudyRequest request = rangeOf(iter, "1", "2", "1");
  request.firstSeed = "42";
  RequestCheck check = shell::checkRequest(request);
  ASSERT_TRUE(check.plan);
  EXPECT_EQ(check.plan->firstSeed, 42u);
  EXPECT_FALSE(check.seedFromClock);
  request.firstSeed = "";
  check = shell::checkRequest(request);
  ASSERT_TRUE(check.plan);
  EXPECT_TRUE(check.seedFromClock);
}

}  // namespace
}  // namespace zub::test
