// The controls of Form1, each at its place in twips.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "colours.h"
#include "fonts.h"
#include "pipeline/texts.h"
#include "pipeline/parameters.h"
#include "form1.h"
#include "picture_view.h"
#include "stretched_image.h"
#include "texts.h"
#include "twips.h"

namespace zub::shell {
namespace {

// Without a colour group, setColor() sets the role for active, inactive and disabled alike; that
// is how captionBox() keeps its colours while disabled.
void setColour(QWidget& control, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = control.palette();
  palette.setColor(role, colour);
  control.setPalette(palette);
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  box->setFont(arialFont(9.75));
  return box;
}

// A text box that only shows its centred lines: disabled and read-only, with
// its colours kept when disabled.
QTextEdit* captionBox(QWidget* parent, const char* name, const char* text, const QFont& font,
                      const QColor& background, const QColor& foreground) {
  auto* box = new QTextEdit(parent);
  box->setObjectName(name);
  box->setFont(font);
  box->setReadOnly(true);
  box->setEnabled(false);
  // With both scroll bars off, text that outgrows the box is cut, so the caption must fit the size
  // its caller gives.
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
  // The parent of the controls built below. Its font is set before they are made, and those that
  // set none of their own inherit it.
  client_ = new QWidget(this);
  client_->setObjectName("Form1Client");
  setCentralWidget(client_);
  client_->setAutoFillBackground(true);
  setColour(*client_, QPalette::Window, colours::formBackground);
  client_->setFont(comicFont(8.25));
  setGeometry(twipsRect(*this, 60, 630, 15240, 10770));
  // Lowest first: the toolbar overlaps the top of the left strip.
  buildStrips();
  buildFrames();
  buildParameterFrame();
  // Must run before buildCancelButton(), which places its button from the progress bar's geometry
  // and would find a null pointer.
  buildTextBoxes();
  buildCancelButton();
  buildToolbar();
  buildMenus();
}

// Built first, so the strips lie beneath the other children of client_. They overlap at the lower
// left: the left one reaches down to 120 + 10815 = 10935 and the bottom one starts at 10200 and,
// being made later, covers it there.
void Form1::buildStrips() {
  auto* left = new StretchedImage(":/zub/franja_izquierda.svg", client_);
  left->setObjectName("Image2");
  placeTwips(*left, 0, 120, 585, 10815);
  auto* bottom = new StretchedImage(":/zub/franja_inferior.svg", client_);
  bottom->setObjectName("Image1");
  placeTwips(*bottom, 0, 10200, 15480, 975);
}

// Frame and picture numbers differ: Frame3 holds Picture2 and Frame2 holds Picture3. Each picture
// is 360 twips lower than its frame (3975 − 3615, 3855 − 3495): 240 above it for the caption and
// 120 below.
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
    QGroupBox* box = frame(client_, f.name, f.caption);
    placeTwips(*box, f.left, f.top, 4605, f.height);
    auto* view = new PictureView(frames_, f.picture, box);
    view->setObjectName(f.pictureName);
    placeTwips(*view, 120, 240, 4335, f.pictureHeight);
    // Indexed by the enum value, so the rows of the table may stand in any order.
    views_[static_cast<int>(f.picture)] = view;
  }
}

void Form1::buildParameterFrame() {
  frame5_ = frame(client_, "Frame5", texts::frame5Caption);
  placeTwips(*frame5_, 5640, 6840, 3200, 2655);
  setColour(*frame5_, QPalette::WindowText, colours::frame5Caption);
  buildParameterField(ParameterField::Umbral, "txtUmbral", "Label1", texts::labelUmbral, 360, 360, 9.75);
  buildParameterField(ParameterField::Iter, "txtIter", "Labeliter", texts::labelIter, 960, 360, 9.75);
  buildParameterField(ParameterField::WS, "txtWS", "labelWS", texts::labelWS, 1560, 360, 9.75);
  buildParameterField(ParameterField::Poblacion, "txtPoblacion", "Label2", texts::labelPoblacion,
                      2160, 330, 9.0);
  // field() finds a box through fields_, which buildParameterField() fills, so the texts can be
  // set from here on.
  field(ParameterField::Umbral)->setText(parameters::defaultUmbral);
  field(ParameterField::Iter)->setText(parameters::defaultIter);
  field(ParameterField::WS)->setText(parameters::defaultWS);
  field(ParameterField::Poblacion)->setText(parameters::defaultPoblacion);
  // Replaces the plain background that buildParameterField() has just given this field, so it has
  // to follow that call.
  setFieldBackground(field(ParameterField::Umbral), colours::firstField);

  command1_ = new QPushButton(frame5_);
  command1_->setObjectName("Command1");
  // Sits in the frame's lower right corner: 2450 + 735 = 3185 of 3200 across, and 1920 + 735 =
  // 2655, the full height.
  placeTwips(*command1_, 2450, 1920, 735, 735);
  command1_->setIcon(QIcon(":/zub/validar.svg"));
  // Taken from the button's size, hence after placeTwips(). At 15 twips to the pixel the button is
  // 49 pixels wide and the icon 33.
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
  edit->setFont(arialFont(points));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The field ends at 240 + 975 = 1215, which leaves 105 twips before the label at 1320.
  placeTwips(*edit, 240, top, 975, height);
  setFieldBackground(edit, colours::windowBackground());
  edit->installEventFilter(this);  // the focus colour
  fields_[static_cast<int>(which)] = edit;

  auto* label = new QLabel(QString::fromUtf8(caption), frame5_);
  label->setObjectName(labelName);
  label->setFont(arialFont(9.75));
  // The frame's caption colour is its own: the labels keep the system's.
  setColour(*label, QPalette::WindowText, QApplication::palette("QLabel").color(QPalette::WindowText));
  // No layout manages the label, so it must be sized by hand, and after its font is set, or the
  // caption would be measured in another font.
  label->adjustSize();
  moveTwips(*label, 1320, top + 120);
}

void Form1::buildTextBoxes() {
  txtayuda_ = new QTextEdit(client_);
  txtayuda_->setObjectName("txtayuda");
  placeTwips(*txtayuda_, 5640, 1080, 3855, 3855);
  txtayuda_->setLineWrapMode(QTextEdit::WidgetWidth);

  progess_ = new QProgressBar(client_);
  progess_->setObjectName("progess");
  progess_->setTextVisible(false);
  // The Cancelar button is measured from this bar: moving or resizing it here moves and scales the
  // button as well.
  placeTwips(*progess_, 960, 9720, 4335, 255);

  auto* credits = captionBox(client_, "Text3", texts::text3Credits, timesFont(9), colours::creditsBackground,
                             colours::creditsText);
  placeTwips(*credits, 11685, 9600, 2655, 585);
}

void Form1::openMaximised() {
  // Replaces the geometry set in buildWindow() with the screen's free area, before the window is
  // maximised. Without a screen this step is skipped and the window is still shown.
  if (const QScreen* shown = screen()) setGeometry(shown->availableGeometry());
  showMaximized();
}

// The toolbar is docked at the top: it keeps the client area's full width.
void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A resize can arrive before buildToolbar() has made the toolbar, hence the test. The width
  // follows the client area and the height stays as it is.
  if (toolbar_) toolbar_->resize(client_->width(), toolbar_->height());
}

}  // namespace zub::shell
