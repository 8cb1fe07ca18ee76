#pragma once
// What the session has reached, in one value. The window sets every toolbar
// button and menu item from it (Form1::updateActions) and never reads its
// state back from them.
#include <array>
#include <optional>

#include "pipeline/principal.h"

namespace zub::shell {

// The step the workflow has reached with the picture open now.
enum class Stage {
  NoPicture,   // before the first open: every step button asks for a picture
  Opened,      // a picture is open: the contraction comes next
  Contracted,  // the expansion comes next
  Expanded,    // the gray step comes next
  Grayed,      // the restoration comes next (also after a stopped one)
  Restored,    // a restoration has run; only a new open leads on
};

struct SessionState {
  Stage stage = Stage::NoPicture;
  // The seeds the pipeline keeps after an expansion stand for the picture
  // open now: its expansion has run and left them.
  bool seedsOfThisPicture = false;
  // The gray step has turned Picture1 gray (save choice 1 needs it).
  bool originalGray = false;
  // The operation running now, if any.
  std::optional<ImageOperation> running;
  // Whether the step-by-step help is shown (Ayuda's two checked items).
  bool helpShown = false;
};

// What updateActions shows for a state. Every other toolbar button and menu
// item is always enabled, but for the parameter study (studyAvailable).
struct ActionStates {
  std::array<bool, 4> steps{};  // contract, expand, gray, run
  bool explicacionChecked = false;
  bool noExplicacionChecked = false;
  friend bool operator==(const ActionStates&, const ActionStates&) = default;
};

ActionStates actionsFor(const SessionState& state);

// Ver's "Estudio de parámetros": once the gray step has run on the picture
// open now (its copies are what a study restores), while no operation runs.
bool studyAvailable(const SessionState& state);

}  // namespace zub::shell
