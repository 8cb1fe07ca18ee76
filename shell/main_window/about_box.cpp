/*
 * Builds a white, fixed-size dialog whose controls sit at places given in twips, with no layout
 * manager. The constructor sets up the window, palette and size, then creates labels, separator
 * and buttons as children, which Qt deletes along with the dialog. One button closes the window
 * and the other runs the callback stored at construction.
 */
#include "about_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "pipeline/texts.h"
#include "shell/common/fonts.h"
#include "shell/common/texts.h"
#include "shell/common/twips.h"

namespace zub::shell {
namespace {

const QColor titleColour(128, 64, 64);
const QColor creditColour(64, 0, 64);
const QColor buttonColour(71, 125, 199);

// The parent owns the returned label. Callers that only move it rely on the size set here; the
// title is given its own rectangle afterwards.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font,
              const QColor& colour) {
  auto* control = new QLabel(text, parent);
  control->setObjectName(name);
  control->setFont(font);
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, colour);
  control->setPalette(palette);
  // Has to follow setFont, because the size is computed from the font in force.
  control->adjustSize();  // a label sizes itself to its caption
  return control;
}

// A push button whose caption uses the whole face and wraps onto a second
// line when one is not enough, instead of being clipped at both ends; the
// access key stays underlined.
class CaptionButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text cleared, the style draws only the button's face, frame and focus; the caption
    // is then drawn separately, as the style would put it on a single line.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(QPalette::ButtonText));
    // One pixel is kept free on each side, and the mnemonic flag turns the ampersand in the
    // caption into an underline instead of printing it.
    painter.drawText(rect().adjusted(1, 1, -1, -1),
                     Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
  }
};

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* control = new CaptionButton(QString::fromUtf8(caption), parent);
  control->setObjectName(name);
  control->setFont(arialFont(8.25));
  QPalette palette = control->palette();
  palette.setColor(QPalette::Button, buttonColour);
  control->setPalette(palette);
  // Otherwise a focused button in a dialog becomes the default one; with this off, Enter stays
  // with the button that is explicitly made default.
  control->setAutoDefault(false);
  return control;
}

}  // namespace

// The callback is called without a check when its button is clicked, so it must hold a target.
AboutBox::AboutBox(std::function<void()> startSysInfo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      startSysInfo_(std::move(startSysInfo)) {
  setObjectName("frmAbout");
  setWindowTitle(QString::fromUtf8(texts::aboutCaption));
  setModal(false);
  // Closing destroys the object, so it has to be created with new, and whoever keeps a pointer to
  // it needs one that notices the deletion, such as QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setFixedSize(twipsRect(*this, 0, 0, 5580, 2970).size());
  buildLabels();
  buildSeparator();
  buildButtons();
  // Centres the dialog on the primary screen's available area, which leaves out taskbars. It comes
  // after setFixedSize because rect() must already have the final size; with no screen the
  // position is left to the system.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void AboutBox::buildLabels() {
  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  placeTwips(*icon, 360, 240, 480, 480);
  // The picture is rendered at the label's size, so placeTwips has to come first.
  icon->setPixmap(QIcon(":/zub/zubgenetico.svg").pixmap(icon->size()));
  auto* title = label(this, "lblTitle", QString::fromUtf8(texts::aboutTitle),
                      arialFont(15.75), titleColour);
  // The title wraps inside the fixed rectangle set below, unlike the other labels, which keep the
  // size of their text and are only moved.
  title->setWordWrap(true);
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeTwips(*title, 1140, 240, 3300, 1065);
  moveTwips(*label(this, "Label1", QString::fromUtf8(texts::aboutAuthors), arialFont(9.75),
                   titleColour), 240, 1680);
  moveTwips(*label(this, "Label2", QString::fromUtf8(texts::aboutCredit1), arialFont(12),
                   creditColour), 240, 2040);
  moveTwips(*label(this, "lblDisclaimer", QString::fromUtf8(texts::aboutCredit2), arialFont(12),
                   creditColour), 240, 2400);
}

void AboutBox::buildButtons() {
  auto* ok = button(this, "cmdOK", texts::aboutOK);
  placeTwips(*ok, 3840, 1800, 1500, 345);
  ok->setDefault(true);  // Enter presses it; QDialog turns Esc into a close as well
  // Closing also deletes the dialog, through the attribute set in the constructor.
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  auto* sysInfo = button(this, "cmdSysInfo", texts::aboutSysInfo);
  placeTwips(*sysInfo, 3840, 2280, 1485, 465);
  connect(sysInfo, &QPushButton::clicked, this, [this] { startSysInfo_(); });
}

// Line1: an etched separator, a grey line with a white one of width 2 beside
// it, both ending at x 5400.
void AboutBox::buildSeparator() {
  const struct { int left; int height; QColor colour; } lines[] = {
      {90, 1, QColor(128, 128, 128)}, {120, 2, Qt::white}};
  // Only the top is converted from twips. From there y advances in pixels, so the two lines touch
  // at any scale: the grey one takes row y, the white one rows y + 1 and y + 2.
  int y = twipsRect(*this, 0, 1560, 0, 0).top();
  for (const auto& line : lines) {
    auto* control = new QFrame(this);
    control->setObjectName("Line1");
    control->setFrameShape(QFrame::NoFrame);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, line.colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    // The width is what remains up to 5400, so the indented line is shorter: 5310 twips from 90,
    // 5280 from 120.
    const QRect span = twipsRect(*this, line.left, 0, 5400 - line.left, 0);
    control->setGeometry(span.left(), y, span.width(), line.height);
    y += line.height;
  }
}

}  // namespace zub::shell
