#include "session_state.h"

namespace zub::shell {

ActionStates actionsFor(const SessionState& state) {
  ActionStates shown;
  switch (state.stage) {
    // Before any open the step buttons stay enabled, so that a click says
    // that a picture must be opened first.
    case Stage::NoPicture: shown.steps = {true, true, true, true}; break;
    case Stage::Opened: shown.steps = {true, false, false, false}; break;
    case Stage::Contracted: shown.steps = {false, true, false, false}; break;
    case Stage::Expanded: shown.steps = {false, false, true, false}; break;
    case Stage::Grayed: shown.steps = {false, false, false, true}; break;
    case Stage::Restored: shown.steps = {false, false, false, false}; break;
  }
  shown.explicacionChecked = state.helpShown;
  shown.noExplicacionChecked = !state.helpShown;
  return shown;
}

bool studyAvailable(const SessionState& state) {
  const bool grayed = state.stage == Stage::Grayed || state.stage == Stage::Restored;
  return grayed && state.originalGray && state.seedsOfThisPicture && !state.running;
}

}  // namespace zub::shell
