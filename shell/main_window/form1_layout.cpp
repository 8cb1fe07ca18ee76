// The controls of Form1, each at its place in twips, and the one scale that
// makes the design fill the window.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include "form1.h"
#include "run_cancel.h"
#include "pipeline/parameters.h"
#include "pipeline/texts.h"
#include "shell/common/colours.h"
#include "shell/common/fonts.h"
#include "shell/common/picture_view.h"
#include "shell/common/scaled_layout.h"
#include "shell/common/stretched_image.h"
#include "shell/common/texts.h"
#include "shell/common/twips.h"
#include "shell/common/window_placement.h"

namespace zub::shell {
namespace {

// Everything the form draws, the strips included: the extent that the scale
// fits into the window.
constexpr QSize designTwips(15480, 11175);

void setColour(QWidget& control, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = control.palette();
  palette.setColor(role, colour);
  control.setPalette(palette);
}

QGroupBox* frame(ScaledLayout& layout, QWidget* parent, const char* name, const char* caption) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  layout.font(*box, arialFont(9.75));
  return box;
}

// A text box that only shows its centred lines: disabled and read-only, with
// its colours kept when disabled.
QTextEdit* captionBox(ScaledLayout& layout, QWidget* parent, const char* name, const char* text,
                      const QFont& font, const QColor& background, const QColor& foreground) {
  auto* box = new QTextEdit(parent);
  box->setObjectName(name);
  layout.font(*box, font);
  box->setReadOnly(true);
  box->setEnabled(false);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  box->document()->setDocumentMargin(1);
  box->setPlainText(QString::fromUtf8(text));
  setColour(*box, QPalette::Base, background);
  setColour(*box, QPalette::Text, foreground);
  return box;
}

}  // namespace

void Form1::buildWindow() {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(zub::texts::programTitle));
  // No maximise box: the window always opens maximised.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  client_ = new QWidget(this);
  client_->setObjectName("Form1Client");
  setCentralWidget(client_);
  client_->installEventFilter(this);  // its resizes rescale the design
  client_->setAutoFillBackground(true);
  setColour(*client_, QPalette::Window, colours::formBackground);
  layout_.font(*client_, comicFont(8.25));
  setGeometry(twipsRect(*this, 60, 630, 15240, 10770));
  // Lowest first: the toolbar overlaps the top of the left strip.
  buildStrips();
  buildFrames();
  buildParameterFrame();
  buildTextBoxes();
  cancel_ = std::make_unique<RunCancel>(*this, client_, *progess_, session_);
  buildToolbar();
  buildMenus();
}

void Form1::buildStrips() {
  auto* left = new StretchedImage(":/zub/franja_izquierda.svg", client_);
  left->setObjectName("Image2");
  layout_.place(*left, QRect(0, 120, 585, 10815));
  auto* bottom = new StretchedImage(":/zub/franja_inferior.svg", client_);
  bottom->setObjectName("Image1");
  layout_.place(*bottom, QRect(0, 10200, 15480, 975), ScaledLayout::Width::ToParentsRightEdge);
}

void Form1::buildFrames() {
  const struct {
    const char* name;
    const char* caption;
    int left, top, height;
    Frame picture;
    const char* pictureName;
    int pictureHeight;
  } frames[] = {
      {"Frame1", texts::frame1Caption, 840, 960, 3975, Frame::Picture1, "Picture1", 3615},
      {"Frame3", texts::frame3Caption, 9720, 960, 3975, Frame::Picture2, "Picture2", 3615},
      {"Frame2", texts::frame2Caption, 840, 5640, 3855, Frame::Picture3, "Picture3", 3495},
      {"Frame4", texts::frame4Caption, 9720, 5640, 3975, Frame::Picture4, "Picture4", 3615},
  };
  for (const auto& f : frames) {
    QGroupBox* box = frame(layout_, client_, f.name, f.caption);
    layout_.place(*box, QRect(f.left, f.top, 4605, f.height));
    auto* view = new PictureView(frames_, f.picture, box);
    view->setObjectName(f.pictureName);
    layout_.place(*view, QRect(120, 240, 4335, f.pictureHeight));
    views_[static_cast<int>(f.picture)] = view;
  }
}

void Form1::buildParameterFrame() {
  frame5_ = frame(layout_, client_, "Frame5", texts::frame5Caption);
  layout_.place(*frame5_, QRect(5640, 6840, 3200, 2655));
  setColour(*frame5_, QPalette::WindowText, colours::frame5Caption);
  buildParameterField(ParameterField::Umbral, "txtUmbral", "Label1", texts::labelUmbral, 360, 360, 9.75);
  buildParameterField(ParameterField::Iter, "txtIter", "Labeliter", texts::labelIter, 960, 360, 9.75);
  buildParameterField(ParameterField::WS, "txtWS", "labelWS", texts::labelWS, 1560, 360, 9.75);
  buildParameterField(ParameterField::Poblacion, "txtPoblacion", "Label2", texts::labelPoblacion,
                      2160, 330, 9.0);
  field(ParameterField::Umbral)->setText(parameters::defaultUmbral);
  field(ParameterField::Iter)->setText(parameters::defaultIter);
  field(ParameterField::WS)->setText(parameters::defaultWS);
  field(ParameterField::Poblacion)->setText(parameters::defaultPoblacion);
  setFieldBackground(field(ParameterField::Umbral), colours::firstField);

  command1_ = new QPushButton(frame5_);
  command1_->setObjectName("Command1");
  layout_.place(*command1_, QRect(2450, 1920, 735, 735));
  command1_->setIcon(QIcon(":/zub/validar.svg"));
  command1_->setIconSize(command1_->size() * 2 / 3);
  command1_->setToolTip(QString::fromUtf8(texts::command1Tooltip));
  setColour(*command1_, QPalette::Button, colours::command1Background);
}

// A field and the label to its right; the label's top is 120 twips below the
// field's and it sizes itself to its caption.
void Form1::buildParameterField(ParameterField which, const char* name, const char* labelName,
                                const char* caption, int top, int height, double points) {
  auto* edit = new QLineEdit(frame5_);
  edit->setObjectName(name);
  layout_.font(*edit, arialFont(points));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout_.place(*edit, QRect(240, top, 975, height));
  setFieldBackground(edit, colours::windowBackground());
  edit->installEventFilter(this);  // the focus colour
  fields_[static_cast<int>(which)] = edit;

  auto* label = new QLabel(QString::fromUtf8(caption), frame5_);
  label->setObjectName(labelName);
  layout_.font(*label, arialFont(9.75));
  // The frame's caption colour is its own: the labels keep the system's.
  setColour(*label, QPalette::WindowText, QApplication::palette("QLabel").color(QPalette::WindowText));
  layout_.anchor(*label, QPoint(1320, top + 120));
}

void Form1::buildTextBoxes() {
  txtayuda_ = new QTextEdit(client_);
  txtayuda_->setObjectName("txtayuda");
  layout_.place(*txtayuda_, QRect(5640, 1080, 3855, 3855));
  txtayuda_->setLineWrapMode(QTextEdit::WidgetWidth);

  progess_ = new QProgressBar(client_);
  progess_->setObjectName("progess");
  progess_->setTextVisible(false);
  layout_.place(*progess_, QRect(960, 9720, 4335, 255));

  auto* credits = captionBox(layout_, client_, "Text3", texts::text3Credits, timesFont(9),
                             colours::creditsBackground, colours::creditsText);
  layout_.place(*credits, QRect(11685, 9600, 2655, 585));
}

void Form1::openMaximised() {
  if (const QScreen* shown = screen()) setGeometry(shown->availableGeometry());
  showMaximized();
}

double Form1::layoutScale() const noexcept { return layout_.scale(); }

// The design at the scale that fits the client area, with the resolution of
// the screen the window is on now. The toolbar stays at its native height,
// docked at the top across the client area's full width.
void Form1::relayout() {
  if (!toolbar_) return;  // still being built
  const double scale = zub::shell::layoutScale(client_->size(), designTwips, client_->logicalDpiX(),
                                               client_->logicalDpiY());
  layout_.apply(scale);
  command1_->setIconSize(command1_->size() * 2 / 3);
  toolbar_->setGeometry(0, 0, client_->width(), twipsToPixels(480, client_->logicalDpiY()));
  cancel_->place();
}

// The side window's frame is not known before it is first shown; this
// window's own frame stands in for it.
void Form1::placeClearOfControls(QWidget& window) const {
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect inner = geometry(), outer = frameGeometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  const auto global = [](const QWidget& control) {
    return QRect(control.mapToGlobal(QPoint(0, 0)), control.size());
  };
  const QRect keepClear[] = {global(*menuBar()) | global(*toolbar_),
                             global(*progess_) | global(*cancel_->button())};
  const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize()).grownBy(frame);
  const QRect placed =
      placeClearOf(window.size().grownBy(frame), minimum, keepClear, shown->availableGeometry());
  window.resize(placed.size().shrunkBy(frame));
  window.move(placed.topLeft());
}

// A move to a screen of another resolution, or a change of the resolution
// itself, changes every place in pixels even when the window keeps its size.
void Form1::followScreen() {
  QWindow* handle = windowHandle();
  if (!handle || screenWatch_) return;
  screenWatch_ = connect(handle, &QWindow::screenChanged, this, [this](QScreen* now) {
    watchResolution(now);
    relayout();
  });
  watchResolution(handle->screen());
}

void Form1::watchResolution(QScreen* screen) {
  disconnect(resolutionWatch_);
  if (screen)
    resolutionWatch_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { relayout(); });
}

void Form1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  followScreen();
  relayout();
}

}  // namespace zub::shell
