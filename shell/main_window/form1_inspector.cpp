// The block inspector: opened on a block of the last restoration from the
// compare view, with what the restoration left and its parameters read as
// it read them.
#include "form1.h"
#include "shell/common/number_format.h"
#include "shell/inspector/inspector_texts.h"
#include "shell/inspector/inspector_window.h"
#include "pipeline/restoration_parameters.h"
#include "transforms/failure.h"

namespace zub::shell {

InspectorWindow* Form1::inspectorWindow() const { return inspector_.data(); }

// A finished restoration whose pictures are still those on show.
bool Form1::BlockInspectionPossible() const {
  return session_.stage == Stage::Restored && !operationRunning() && lastRun() != nullptr &&
         holdsPicture(Frame::Picture1) && holdsPicture(Frame::Picture3) && holdsPicture(Frame::Picture4);
}

// Never more than one and never modal; each call shows another block in it.
void Form1::InspectBlock(int fila, int columna) {
  if (!BlockInspectionPossible()) return;
  const RunSummary& run = *lastRun();
  InspectorInput input;
  try {
    input.parameters = readRestorationParameters(run.parameters, [this](std::string_view text) { return parseNumber(text); });
  } catch (const ImageFailure& failure) {
    dialogs_.message(QString::fromUtf8(failure.what()), QString::fromUtf8(texts::inspector::cannotInspectTitle),
                     MessageIcon::Exclamation);
    return;
  }
  const PipelineState& state = principal_.state();
  input.originalGray = session_.originalGray ? frames_.picture(Frame::Picture1) : nullptr;
  input.expandedGray = frames_.picture(Frame::Picture4);
  input.restored = frames_.picture(Frame::Picture3);
  input.zoomAveraged = session_.seedsOfThisPicture && !state.zoomAveraged.empty() ? &state.zoomAveraged : nullptr;
  input.zoomBilinear = session_.seedsOfThisPicture && !state.zoomBilinear.empty() ? &state.zoomBilinear : nullptr;
  input.rows = run.rows;
  input.columns = run.columns;
  // The compare view counts rows in the opened picture's lines.
  input.pictureHeight = frames_.picture(Frame::Picture1)->height();
  input.texts = run.parameters;
  input.seed = run.seed;
  input.fila = fila;
  input.columna = columna;
  const bool opened = inspector_ != nullptr;
  if (!inspector_) inspector_ = new InspectorWindow(dialogs_, shownNumbersLocale(locale_), this);
  if (!inspector_->inspect(input)) {
    if (!opened) delete inspector_.data();
    return;
  }
  if (!opened) placeClearOfControls(*inspector_);
  inspector_->show();
  inspector_->raise();
  inspector_->activateWindow();
}

}  // namespace zub::shell
