// What the error path hands the window besides its one message: the kind of
// failure and a reason a user can follow.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "case_name.h"
#include "failure_of.h"
#include "fake_window.h"
#include "picture_fixtures.h"
#include "pipeline/principal.h"
#include "pipeline/texts.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::CaseName;
using test::PrintTo;

// Runs Contract, Expand, ToGray and Restore in that order, up to the one a case expects to fail,
// then checks the message, the kind and the reason the window received. Later steps need the files
// and stage the earlier ones leave, so those must succeed first. Faulty parameters are therefore
// set from the start but must surface only at Restore.
struct Scenario {
  int width, height;
  // The second is the iteration count, the third Ws and the fourth the population, as the reasons
  // expected below show.
  std::array<std::string, 4> parameters;  // the window's locale has a decimal comma
  bool removeExpansion = false;           // before the step that needs it
  int16 failingOperation;
};

struct ReasonCase {
  const char* name;
  Scenario scenario;
  FailureKind kind;
  const char* reason;  // a part of the reason
};

class FailureReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FailureReason, ReachesTheWindowAfterTheMessage) {
  const ReasonCase& c = GetParam();
  const Scenario& s = c.scenario;
  test::TempFolder folder;
  test::FakeWindow window(folder.path());
  Principal principal = test::dispatcherOn(window);
  window.open(test::patternPicture(s.width, s.height));
  window.parameters = s.parameters;
  const auto width = static_cast<int16>(s.width);
  for (int16 op : {Contract, Expand, ToGray, Restore}) {
    // Expand writes this file earlier in the same loop, so it can only be removed just before the
    // step that loads it.
    if (s.removeExpansion && op == s.failingOperation) std::filesystem::remove(folder / "expandida.bmp");
    principal.RunImageOperation(Frame::Picture2, width, op, folder.path());
    if (op == s.failingOperation) break;
    ASSERT_TRUE(window.failures.empty()) << window.failures[0].reason;
  }
  ASSERT_EQ(window.failures.size(), 1u);
  ASSERT_FALSE(window.messages.empty());
  // Only the last message is compared; a complaint about the cleanup would come after it and fail
  // this check.
  EXPECT_EQ(window.messages.back().text, texts::imageProblem);
  std::ostringstream kind;
  kind << window.failures[0].kind;
  std::ostringstream expectedKind;
  expectedKind << c.kind;
  EXPECT_EQ(kind.str(), expectedKind.str());
  // A partial match, because a load failure's reason also holds the temporary folder's path.
  EXPECT_NE(window.failures[0].reason.find(c.reason), std::string::npos) << window.failures[0].reason;
}

// Each parameter case replaces one entry: "abc" is no number, 40000 exceeds the 16-bit maximum of
// 32767, and a population of 2 is below 3.
const std::array<std::string, 4> defaults{"1", "3", "1", "30"};

// In TooWideToContract, source column 10922 has its third byte at 3 * 10922 + 2 = 32768, one past
// the 16-bit range.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureReason,
    ::testing::Values(
        ReasonCase{"ThreeRows", {10, 3, defaults, false, Contract}, FailureKind::OutOfRange,
                   "la imagen tiene 3 filas; hacen falta al menos 4"},
        ReasonCase{"OneRow", {10, 1, defaults, false, Contract}, FailureKind::OutOfRange,
                   "la imagen tiene 1 fila; hacen falta al menos 4"},
        ReasonCase{"OneColumn", {1, 8, defaults, false, Contract}, FailureKind::OutOfRange,
                   "la imagen tiene 1 píxel de ancho; hacen falta al menos 3"},
        ReasonCase{"TwoColumns", {2, 8, defaults, false, Contract}, FailureKind::OutOfRange,
                   "la imagen tiene 2 píxeles de ancho; hacen falta al menos 3"},
        ReasonCase{"TooWideToContract", {11000, 4, defaults, false, Contract}, FailureKind::Overflow,
                   "la imagen tiene 11000 píxeles de ancho; es demasiado ancha"},
        ReasonCase{"ExpansionGone", {8, 8, defaults, true, ToGray}, FailureKind::LoadFailed,
                   "no se pudo cargar"},
        ReasonCase{"WsNotANumber", {8, 8, {"1", "3", "abc", "30"}, false, Restore}, FailureKind::BadNumber,
                   "el parámetro Ws no es un número: \"abc\""},
        ReasonCase{"IterationsPast16Bits", {8, 8, {"1", "40000", "1", "30"}, false, Restore},
                   FailureKind::Overflow, "Núm. iteraciones vale \"40000\", que no cabe en un entero de 16 bits"},
        ReasonCase{"PopulationBelowTheSeeds", {8, 8, {"1", "3", "1", "2"}, false, Restore},
                   FailureKind::OutOfRange, "la población es de 2; hacen falta al menos 3"}),
    CaseName());

}  // namespace
}  // namespace zub::test
