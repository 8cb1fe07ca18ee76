#include "run_cancel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <cmath>

#include "shell/common/texts.h"

namespace zub::shell {
namespace {

// The button's shape in twips, against the bar's height of 255: it stands 120
// twips right of the bar, 1095 wide and 375 high, centred on the bar.
constexpr double barTwips = 255, gapTwips = 120, widthTwips = 1095, heightTwips = 375;

}  // namespace

RunCancel::RunCancel(const QWidget& window, QWidget* parent, const QProgressBar& bar,
                     const SessionState& session)
    : window_(window), bar_(bar), session_(session) {
  button_ = new QPushButton(QString::fromUtf8(texts::cancelCaption), parent);
  button_->setObjectName("cmdCancelar");
  // A click must not move the focus; Esc is the keyboard's way.
  button_->setFocusPolicy(Qt::NoFocus);
  button_->hide();
  place();
}

// Measured from the bar as it stands, so the button follows it wherever the
// layout puts it and at whatever size.
void RunCancel::place() {
  const QRect bar = bar_.geometry();
  const double unit = bar.height() / barTwips;
  const int width = static_cast<int>(std::lround(widthTwips * unit));
  const int height = static_cast<int>(std::lround(heightTwips * unit));
  const int left = bar.x() + bar.width() + static_cast<int>(std::lround(gapTwips * unit));
  button_->setGeometry(left, bar.y() - (height - bar.height()) / 2, width, height);
}

void RunCancel::begin() {
  stopAsked_ = cancelled_ = false;
  place();
  button_->setVisible(true);
}

void RunCancel::end() { button_->setVisible(false); }

void RunCancel::ask() {
  if (restoring()) stopAsked_ = true;
}

// The mouse reaches the button the way the window system sends it: first to
// the window, which passes it to the control under the pointer (or to the
// button holding the mouse once pressed).
bool RunCancel::passes(QObject* watched, QEvent* event) {
  if (!restoring()) return false;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ask();
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: break;
    default: return false;
  }
  if (!button_->isVisible() || !button_->isEnabled()) return false;
  if (watched == button_) return true;
  if (watched != window_.windowHandle()) return false;
  const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
  return button_->isDown() || button_->rect().contains(button_->mapFromGlobal(at.toPoint()));
}

}  // namespace zub::shell
