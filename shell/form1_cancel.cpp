// Stopping a restoration from the window: Esc, or the Cancelar button beside
// the progress bar. They are the only input the window takes while a
// restoration runs; the restoration asks after every row of blocks whether to
// stop, and the window's events are processed between rows (flushRepaints).
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <cmath>

#include "form1.h"
#include "pipeline/texts.h"
#include "texts.h"

namespace zub::shell {
namespace {

// The button's shape in twips, against the bar's height of 255: it stands 120
// twips right of the bar, 1095 wide and 375 high, centred on the bar.
constexpr double barTwips = 255, gapTwips = 120, widthTwips = 1095, heightTwips = 375;

}  // namespace

void Form1::buildCancelButton() {
  cancel_ = new QPushButton(QString::fromUtf8(texts::cancelCaption), client_);
  cancel_->setObjectName("cmdCancelar");
  // A click must not move the focus; Esc is the keyboard's way.
  cancel_->setFocusPolicy(Qt::NoFocus);
  cancel_->hide();
  placeCancelButton();
}

// Measured from the bar as it stands, so the button follows it wherever the
// layout puts it and at whatever size.
void Form1::placeCancelButton() {
  const QRect bar = progess_->geometry();
  const double unit = bar.height() / barTwips;
  const int width = static_cast<int>(std::lround(widthTwips * unit));
  const int height = static_cast<int>(std::lround(heightTwips * unit));
  const int left = bar.x() + bar.width() + static_cast<int>(std::lround(gapTwips * unit));
  cancel_->setGeometry(left, bar.y() - (height - bar.height()) / 2, width, height);
}

void Form1::showCancelButton(bool shown) {
  if (shown) placeCancelButton();
  cancel_->setVisible(shown);
}

void Form1::stopRestoration() {
  if (running_ == Restore) stopAsked_ = true;
}

// Esc is taken here and goes no further. The mouse reaches the button the way
// the window system sends it: first to the window, which passes it to the
// control under the pointer (or to the button holding the mouse once pressed).
bool Form1::passesDuringRestoration(QObject* watched, QEvent* event) {
  if (running_ != Restore) return false;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    stopRestoration();
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: break;
    default: return false;
  }
  if (!cancel_->isVisible() || !cancel_->isEnabled()) return false;
  if (watched == cancel_) return true;
  if (watched != windowHandle()) return false;
  const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
  return cancel_->isDown() || cancel_->rect().contains(cancel_->mapFromGlobal(at.toPoint()));
}

// The window as it was before the run: the bar hidden again, the run button
// enabled and the fields as they were, still locked and validated.
void Form1::showCancelled() {
  progess_->hide();
  setStepEnabled(RunButton, true);
  message(texts::restorationCancelled, zub::texts::programTitle, MessageIcon::Information);
}

}  // namespace zub::shell
