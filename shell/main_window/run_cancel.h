#pragma once
// Stopping a restoration from the window: Esc, or the Cancelar button beside
// the progress bar. They are the only input the window takes while a
// restoration runs; the restoration asks after every row of blocks whether to
// stop, and the window's events are processed between rows.
#include "session_state.h"

class QEvent;
class QObject;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zub::shell {

class RunCancel {
 public:
  // The button is made hidden in `parent`, beside `bar`; `window` is the
  // top-level window the mouse reaches first.
  RunCancel(const QWidget& window, QWidget* parent, const QProgressBar& bar, const SessionState& session);
  RunCancel(const RunCancel&) = delete;
  RunCancel& operator=(const RunCancel&) = delete;

  QPushButton* button() const noexcept { return button_; }

  // A restoration is about to start: no stop asked yet, the button shown.
  void begin();
  // It is over: the button hidden again.
  void end();

  // Esc or Cancelar: the restoration running now stops after its row.
  void ask();
  bool stopAsked() const noexcept { return stopAsked_; }
  // The restoration has told that it stopped.
  void markCancelled() noexcept { cancelled_ = true; }
  bool cancelled() const noexcept { return cancelled_; }

  // Whether the input `event` sent to `watched` gets through while a
  // restoration runs. Esc asks for the stop and goes no further.
  bool passes(QObject* watched, QEvent* event);

  // Puts the button beside the bar as the bar stands now, shown or not, so
  // that its place is known (and kept clear) before it appears.
  void place();

 private:
  bool restoring() const noexcept { return session_.running == Restore; }

  const QWidget& window_;
  const QProgressBar& bar_;
  const SessionState& session_;
  QPushButton* button_ = nullptr;
  bool stopAsked_ = false;  // during the restoration running now
  bool cancelled_ = false;  // the last restoration was stopped
};

}  // namespace zub::shell
