// The session's state and what the window shows of it: the enabled step
// buttons and the checked help items follow from the value alone, and the
// other toolbar buttons and menu items are always enabled.
#include <QAction>
#include <QPushButton>
#include <string>

#include "case_name.h"
#include "shell/main_window/session_state.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;
using shell::ActionStates;
using shell::SessionState;
using shell::Stage;

// --- From the value alone ----------------------------------------------------------

struct ActionsRow {
  std::string name;
  SessionState state;
  ActionStates expected;
};

// Only the stage is set; the rest keeps SessionState's defaults, so a row names just what matters
// to it.
SessionState at(Stage stage) {
  SessionState state;
  state.stage = stage;
  return state;
}

// Changes its own copy and returns it. The change is a plain function pointer, so the lambdas
// passed in the table cannot capture anything.
SessionState with(SessionState state, void (*change)(SessionState&)) {
  change(state);
  return state;
}

constexpr bool helpHidden = false;

// The steps stand in the order they are run: contract, expand, gray, restore. The two help items
// are opposites, so exactly one of them is checked in any expected value.
ActionStates showing(std::array<bool, 4> steps, bool helpShown = helpHidden) {
  return {steps, helpShown, !helpShown};
}

class ActionsFor : public ::testing::TestWithParam<ActionsRow> {};

// Needs no window: actionsFor is called on a bare value, and the whole result is compared at once.
TEST_P(ActionsFor, EnableTheStepsOfTheStageAndCheckTheHelpShown) {
  EXPECT_EQ(shell::actionsFor(GetParam().state), GetParam().expected);
}

// With no picture all four steps are enabled, from Opened to Grayed just the next one, and after
// the restoration none. A running operation changes nothing: ContractionRunning expects the same
// buttons as Opened. What keeps input out during an operation is therefore not the enabled state.
INSTANTIATE_TEST_SUITE_P(
    States, ActionsFor,
    ::testing::Values(
        ActionsRow{"NoPicture", at(Stage::NoPicture), showing({true, true, true, true})},
        ActionsRow{"Opened", at(Stage::Opened), showing({true, false, false, false})},
        ActionsRow{"Contracted", at(Stage::Contracted), showing({false, true, false, false})},
        ActionsRow{"Expanded", at(Stage::Expanded), showing({false, false, true, false})},
        ActionsRow{"Grayed", at(Stage::Grayed), showing({false, false, false, true})},
        ActionsRow{"Restored", at(Stage::Restored), showing({false, false, false, false})},
        ActionsRow{"HelpShownBeforeAnyPicture",
                   with(at(Stage::NoPicture), [](SessionState& s) { s.helpShown = true; }),
                   showing({true, true, true, true}, true)},
        ActionsRow{"HelpShownWhenGrayed",
                   with(at(Stage::Grayed), [](SessionState& s) { s.helpShown = true; }),
                   showing({false, false, false, true}, true)},
        ActionsRow{"RestorationRunning",
                   with(at(Stage::Restored), [](SessionState& s) { s.running = Restore; }),
                   showing({false, false, false, false})},
        ActionsRow{"ContractionRunning",
                   with(at(Stage::Opened), [](SessionState& s) { s.running = Contract; }),
                   showing({true, false, false, false})},
        ActionsRow{"SeedsAndGrayOriginalChangeNoButton",
                   with(at(Stage::Expanded),
                        [](SessionState& s) {
                          // Both flags are set at once, and the expected value is still that of
                          // the plain Expanded row.
                          s.seedsOfThisPicture = true;
                          s.originalGray = true;
                        }),
                   showing({false, false, true, false})}),
    CaseName());

// --- In the window --------------------------------------------------------------------

using S = WorkflowState;

// Pairs a state of the workflow, as the fixture drives it, with the stage the session should then
// hold. The two do not match one to one: Validated has no stage of its own and stays at Grayed.
struct WindowRow {
  S state;
  Stage stage;
  bool seeds;  // the kept seeds stand for the picture open now
};
// The rows have no name field, so the case is named after its workflow state.
std::string nameOf(const WindowRow& row) { return stateName(row.state); }

class SessionInTheWindow : public WindowTestWithParam<WindowRow> {};

TEST_P(SessionInTheWindow, FollowsTheSteps) {
  driveTo(GetParam().state);
  EXPECT_EQ(window().session().stage, GetParam().stage);
  EXPECT_EQ(window().session().seedsOfThisPicture, GetParam().seeds);
  // The steps have finished by the time driveTo returns, so a value left in running would mean an
  // operation did not clear it.
  EXPECT_FALSE(window().session().running.has_value());
}

// The toolbar's other buttons and every menu item stay enabled at every step.
TEST_P(SessionInTheWindow, LeavesTheOtherActionsEnabled) {
  driveTo(GetParam().state);
  // The four toolbar buttons that are not steps; the step buttons do change with the stage.
  for (int index : {OpenButton, SaveButton, PaintButton, ConfigButton})
    EXPECT_TRUE(window().toolbarItem(index)->isEnabled()) << index;
  for (const char* name : {"nuevo", "abrir", "guardar", "cerrar", "config", "explicacion",
                           "noExplicacion", "comoFunciona", "acerca", "resultados", "comparar"}) {
    auto* action = window().findChild<QAction*>(name);
    // Checked before use, since findChild returns null when no action has that object name.
    ASSERT_NE(action, nullptr) << name;
    EXPECT_TRUE(action->isEnabled()) << name;
  }
}

// A step moves the buttons on but leaves the help as the user set it.
TEST_P(SessionInTheWindow, KeepsTheHelpCheckedThroughTheSteps) {
  // The window is made here, ahead of driveTo, so that the help is already switched on when the
  // first step runs. The steps must then go on in this same window, or the choice would be lost.
  makeWindow();
  window().findChild<QAction*>("explicacion")->trigger();
  driveTo(GetParam().state);
  EXPECT_TRUE(window().findChild<QAction*>("explicacion")->isChecked());
  EXPECT_FALSE(window().findChild<QAction*>("noExplicacion")->isChecked());
  EXPECT_TRUE(window().session().helpShown);
  // The expectation is the one for the state alone, so showing the help must not alter anything
  // else that observe() reports.
  EXPECT_EQ(observe(), expectedFor(GetParam().state));
}

// The seeds count as this picture's from the expansion onwards: false up to Contracted, true from
// Expanded to Restored.
INSTANTIATE_TEST_SUITE_P(EveryState, SessionInTheWindow,
                         ::testing::Values(WindowRow{S::NoPicture, Stage::NoPicture, false},
                                           WindowRow{S::Opened, Stage::Opened, false},
                                           WindowRow{S::Contracted, Stage::Contracted, false},
                                           WindowRow{S::Expanded, Stage::Expanded, true},
                                           WindowRow{S::Grayed, Stage::Grayed, true},
                                           WindowRow{S::Validated, Stage::Grayed, true},
                                           WindowRow{S::Restored, Stage::Restored, true}),
                         CaseName());

// A new open starts the session afresh: the seeds of the last picture are
// not this one's.
TEST_F(WindowTest, OpeningAgainForgetsWhoseSeedsTheyAre) {
  // Starts from Restored because the seeds flag is true there, as the table above has it; from an
  // earlier state the check could pass without any reset.
  driveTo(S::Restored);
  // The same path as before, so it is the act of opening that resets the session, not a change of
  // file.
  openPicture(samplePath());
  EXPECT_EQ(window().session().stage, Stage::Opened);
  EXPECT_FALSE(window().session().seedsOfThisPicture);
  EXPECT_FALSE(window().session().originalGray);
}

}  // namespace
}  // namespace zub::test
