// The controls of the main window as drawn: names, places and sizes in twips
// at the screen's logical resolution, captions, tooltips, fonts, colours and
// enabled flags; the toolbar's 21 items and the menus; and the whole design
// scaled by one factor to fill a larger window or screen.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QApplication>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "case_name.h"
#include "shell/common/colours.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Checks the main window's controls against tables of the design held in twips. The tests build a
// window through the fixture, find controls by objectName and compare what Qt reports with table
// values turned into pixels by pixels() or scaled(). The tables designedPlaces, designedLabels and
// designedFonts serve twice: row by row for the window as built, and as a whole in
// expectDesignAtScale, which the resizing, maximising and screen-changing tests call after
// processEvents has let the new layout settle. The toolbar and menu tests stand apart, since those
// parts keep their native size.
int pixels(int twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

// Left and top are relative to the parent, so a row means nothing without its parent's name. The
// rows fill the members by position; toRightEdge stays last so that rows which leave it out get
// false.
struct Place {
  std::string name;
  const char* parent;  // objectName of the control it is placed in
  int left, top, width, height;
  bool toRightEdge = false;  // a strip that runs on to the window's right edge when scaled
};

class ControlPlaces : public WindowTestWithParam<Place> {};

TEST_P(ControlPlaces, AreTheirTwipsAtTheLogicalResolution) {
  const Place& p = GetParam();
  makeWindow();
  auto* control = window().findChild<QWidget*>(QString::fromStdString(p.name));
  ASSERT_NE(control, nullptr);
  // The parent is checked as well because geometry() is relative to it: the same numbers under
  // another parent would be another place on the window.
  EXPECT_EQ(control->parentWidget()->objectName(), p.parent);
  const int dx = control->logicalDpiX(), dy = control->logicalDpiY();
  // Left, top, width and height are rounded one by one, not the right and bottom edges. At 96 dots
  // per inch 15 twips make a pixel, so Frame1 is expected at 56, 64 with a size of 307 x 265.
  // toRightEdge is not consulted here, so Image1 must have its plain designed width in the window
  // as built.
  EXPECT_EQ(control->geometry(), QRect(pixels(p.left, dx), pixels(p.top, dy), pixels(p.width, dx),
                                       pixels(p.height, dy)));
}

// Read by ControlPlaces and by expectDesignAtScale, so a changed row changes what is expected at
// the designed size and at the larger ones. Image1 gives the design its extent: it is 15480 wide
// and ends at 10200 + 975 = 11175, the two figures used in expectedScale.
const Place designedPlaces[] = {Place{"Frame1", "Form1Client", 840, 960, 4605, 3975},
                      Place{"Frame3", "Form1Client", 9720, 960, 4605, 3975},
                      Place{"Frame2", "Form1Client", 840, 5640, 4605, 3855},
                      Place{"Frame4", "Form1Client", 9720, 5640, 4605, 3975},
                      Place{"Picture1", "Frame1", 120, 240, 4335, 3615},
                      Place{"Picture2", "Frame3", 120, 240, 4335, 3615},
                      Place{"Picture3", "Frame2", 120, 240, 4335, 3495},
                      Place{"Picture4", "Frame4", 120, 240, 4335, 3615},
                      Place{"Frame5", "Form1Client", 5640, 6840, 3200, 2655},
                      Place{"txtUmbral", "Frame5", 240, 360, 975, 360},
                      Place{"txtIter", "Frame5", 240, 960, 975, 360},
                      Place{"txtWS", "Frame5", 240, 1560, 975, 360},
                      Place{"txtPoblacion", "Frame5", 240, 2160, 975, 330},
                      Place{"Command1", "Frame5", 2450, 1920, 735, 735},
                      Place{"txtayuda", "Form1Client", 5640, 1080, 3855, 3855},
                      Place{"progess", "Form1Client", 960, 9720, 4335, 255},
                      Place{"Text3", "Form1Client", 11685, 9600, 2655, 585},
                      Place{"Image2", "Form1Client", 0, 120, 585, 10815},
                      Place{"Image1", "Form1Client", 0, 10200, 15480, 975, true}};

INSTANTIATE_TEST_SUITE_P(Controls, ControlPlaces, ::testing::ValuesIn(designedPlaces), CaseName());

// Run a second time by CTest on an offscreen screen of 144 dots per inch
// (ZUB_TEST_DPI names it): the window grows with the resolution it is given.
TEST_F(WindowTest, FollowsTheLogicalResolutionItIsGiven) {
  makeWindow();
  auto* frame1 = window().findChild<QWidget*>("Frame1");
  // Without the variable only the sizes below are checked, and they would agree at any resolution
  // because the expected values use the widget's own. This comparison proves that the special run
  // really got the resolution it asked for.
  if (const char* asked = std::getenv("ZUB_TEST_DPI")) {
    EXPECT_EQ(frame1->logicalDpiX(), std::atoi(asked));
  }
  // Frame1's 4605 twips are 307 pixels at 96 dots per inch; at 144 they are 460.5, which lround
  // takes away from zero to 461.
  EXPECT_EQ(frame1->width(), pixels(4605, frame1->logicalDpiX()));
  EXPECT_EQ(window().findChild<QWidget*>("Text3")->height(), pixels(585, frame1->logicalDpiY()));
}

// Only the top differs between labels, so the common left of 1320 twips stands in the tests. Each
// top is 120 twips below that of the label's field, such as 480 for Label1 against 360 for
// txtUmbral. The fields end at 240 + 975 = 1215 twips, which leaves a gap of 105.
struct Label {
  std::string name;
  const char* caption;
  int top;
};

class FieldLabels : public WindowTestWithParam<Label> {};

// Right of their fields, sized to their captions, in Arial 9.75 bold and the
// system's text colour (the frame's caption colour is the frame's alone).
TEST_P(FieldLabels, StandRightOfTheirFields) {
  const Label& l = GetParam();
  makeWindow();
  auto* label = window().findChild<QLabel*>(QString::fromStdString(l.name));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QString::fromUtf8(l.caption));
  EXPECT_EQ(label->pos(), QPoint(pixels(1320, label->logicalDpiX()), pixels(l.top, label->logicalDpiY())));
  // A lower bound, not an exact width: the text's advance depends on the font the machine finds
  // for the requested family.
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  EXPECT_EQ(label->font().families().front(), "Arial");
  EXPECT_EQ(label->font().pointSizeF(), 9.75);
  EXPECT_TRUE(label->font().bold());
  // Compared with the application's palette for QLabel and not with a fixed colour, because the
  // system decides it. A Qt child takes over colours set on its parent, so the brown set on Frame5
  // would show up here if it reached the labels.
  EXPECT_EQ(label->palette().color(QPalette::WindowText),
            QApplication::palette("QLabel").color(QPalette::WindowText));
}

// Also read by expectDesignAtScale, which multiplies the tops by the window's scale.
const Label designedLabels[] = {Label{"Label1", "Umbral", 480},
                                 Label{"Labeliter", "Núm. iteraciones", 1080},
                                 Label{"labelWS", "Ws", 1680},
                                 Label{"Label2", "Población", 2280}};

INSTANTIATE_TEST_SUITE_P(Fields, FieldLabels, ::testing::ValuesIn(designedLabels), CaseName());

// points is the size at scale 1. onToolbar matters only in expectDesignAtScale, where it keeps the
// size from being multiplied; ControlFonts checks the unscaled window and does not read it.
struct FontCase {
  std::string name;
  const char* family;
  double points;
  bool onToolbar = false;  // native: never scaled
};

class ControlFonts : public WindowTestWithParam<FontCase> {};

TEST_P(ControlFonts, AreTheDesignedFamilyAndSizeInBold) {
  const FontCase& f = GetParam();
  makeWindow();
  auto* control = window().findChild<QWidget*>(QString::fromStdString(f.name));
  ASSERT_NE(control, nullptr);
  // families() holds the names asked for, not the face the machine resolved, so this passes on a
  // machine without the font. The designed family must come first, with its substitutes behind it.
  EXPECT_EQ(control->font().families().front(), f.family);
  EXPECT_GT(control->font().families().size(), 1) << "a close family when the machine lacks it";
  // Exact comparison works because 8.25, 9 and 9.75 have exact binary values.
  EXPECT_EQ(control->font().pointSizeF(), f.points);
  EXPECT_TRUE(control->font().bold());
}

const FontCase designedFonts[] = {FontCase{"Form1Client", "Comic Sans MS", 8.25},
                                           FontCase{"Frame1", "Arial", 9.75},
                                           FontCase{"Frame2", "Arial", 9.75},
                                           FontCase{"Frame3", "Arial", 9.75},
                                           FontCase{"Frame4", "Arial", 9.75},
                                           FontCase{"Frame5", "Arial", 9.75},
                                           FontCase{"txtUmbral", "Arial", 9.75},
                                           FontCase{"txtIter", "Arial", 9.75},
                                           FontCase{"txtWS", "Arial", 9.75},
                                           FontCase{"txtPoblacion", "Arial", 9},
                                           FontCase{"Text1", "Arial", 9, true},
                                           FontCase{"Text3", "Times New Roman", 9}};

INSTANTIATE_TEST_SUITE_P(Controls, ControlFonts, ::testing::ValuesIn(designedFonts), CaseName());

TEST_F(WindowTest, FramesCarryTheirCaptions) {
  makeWindow();
  const std::pair<const char*, const char*> frames[] = {
      {"Frame1", "IMAGEN ORIGINAL"}, {"Frame3", "IMAGEN DEGRADADA"}, {"Frame2", "ALGORITMO GENÉTICO"},
      {"Frame4", "EXPANDIDA GRIS"}, {"Frame5", "Datos para Algoritmo Genético"}};
  for (const auto& [name, caption] : frames)
    EXPECT_EQ(window().findChild<QGroupBox*>(name)->title(), QString::fromUtf8(caption)) << name;
  // QPalette::WindowText is the role a group box draws its title with. FieldLabels checks the
  // other side, that the labels inside keep the system's colour.
  EXPECT_EQ(window().findChild<QGroupBox*>("Frame5")->palette().color(QPalette::WindowText),
            QColor(128, 64, 0));
}

TEST_F(WindowTest, TheWindowHasItsColoursAndNoMaximiseBox) {
  makeWindow();
  EXPECT_EQ(window().objectName(), "Form1");
  // Only required to be there; the wording is not fixed by this test.
  EXPECT_FALSE(window().windowTitle().isEmpty());
  EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window().findChild<QWidget*>("Form1Client")->palette().color(QPalette::Window),
            QColor(71, 125, 199));
}

TEST_F(WindowTest, TheTextBoxesAreDisabledCaptions) {
  makeWindow();
  auto* text1 = window().findChild<QTextEdit*>("Text1");
  EXPECT_EQ(text1->toPlainText(), QString::fromUtf8("Ejecución\npaso a paso"));
  EXPECT_FALSE(text1->isEnabled());
  EXPECT_EQ(text1->frameShape(), QFrame::NoFrame);
  // The colours are read from the Disabled group because the boxes are disabled, and Qt then
  // paints them from that group. Colours set for the active state alone would leave them in the
  // style's grey.
  EXPECT_EQ(text1->palette().color(QPalette::Disabled, QPalette::Base), colours::menuBar());
  EXPECT_EQ(text1->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
  // Masked, since an alignment can carry vertical flags beside the horizontal one.
  EXPECT_EQ(text1->document()->defaultTextOption().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

  auto* text3 = window().findChild<QTextEdit*>("Text3");
  // toPlainText() turns paragraph breaks into newlines, so one newline means two lines of text
  // before any wrapping. CaptionsFitTheirControls checks that wrapping adds no more.
  EXPECT_EQ(text3->toPlainText().count('\n'), 1) << "two lines";
  EXPECT_FALSE(text3->isEnabled());
  EXPECT_TRUE(text3->isReadOnly());
  EXPECT_EQ(text3->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 224, 192));
  EXPECT_EQ(text3->palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 64, 64));
}

TEST_F(WindowTest, StartUpHidesTheProgressAndHelpAndLocksTheFields) {
  makeWindow();
  EXPECT_FALSE(window().findChild<QProgressBar*>("progess")->isVisible());
  EXPECT_FALSE(window().findChild<QTextEdit*>("txtayuda")->isVisible());
  for (const char* name : {"txtUmbral", "txtIter", "txtWS", "txtPoblacion"}) {
    EXPECT_FALSE(field(name)->isEnabled()) << name;
    // A line edit's alignment also holds a vertical flag, so only the horizontal bit is compared.
    EXPECT_EQ(field(name)->alignment() & Qt::AlignRight, Qt::AlignRight) << name;
  }
  // These four texts are the Defaults row of the validation cases in parameters_test.cpp, which is
  // accepted without a message.
  EXPECT_EQ(field("txtUmbral")->text(), "1");
  EXPECT_EQ(field("txtIter")->text(), "3");
  EXPECT_EQ(field("txtWS")->text(), "1");
  EXPECT_EQ(field("txtPoblacion")->text(), "30");
  auto* command1 = window().findChild<QPushButton*>("Command1");
  // The button stays usable while the four fields are locked, and since it has no text, the icon
  // and the tooltip have to say what it does.
  EXPECT_TRUE(command1->isEnabled());
  EXPECT_TRUE(command1->text().isEmpty());
  EXPECT_FALSE(command1->icon().isNull());
  EXPECT_EQ(command1->toolTip(), QString::fromUtf8("Validación de datos de algoritmo genético"));
  EXPECT_EQ(command1->palette().color(QPalette::Button), QColor(255, 224, 192));
}

// Counts lines after wrapping: a block is one paragraph, and its layout holds as many lines as the
// box's width forced. A two-paragraph caption with one wrapped paragraph gives 3. A block that has
// not been laid out adds 0, so callers run processEvents first.
int laidOutLines(const QTextEdit* box) {
  int lines = 0;
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
    lines += block.layout()->lineCount();
  return lines;
}

// With the designed fonts' metrics (or a face that has them) the captions fit
// their controls as drawn, without wrapping or clipping.
TEST_F(WindowTest, CaptionsFitTheirControls) {
  makeWindow();
  QApplication::processEvents();
  EXPECT_EQ(laidOutLines(window().findChild<QTextEdit*>("Text1")), 2);
  EXPECT_EQ(laidOutLines(window().findChild<QTextEdit*>("Text3")), 2);
  auto* frame5 = window().findChild<QGroupBox*>("Frame5");
  EXPECT_LE(frame5->fontMetrics().horizontalAdvance(frame5->title()), frame5->width());
  for (const char* name : {"Label1", "Labeliter", "labelWS", "Label2"}) {
    auto* label = window().findChild<QLabel*>(name);
    // The label's geometry is in its parent's coordinates, so its right edge can be held directly
    // against the frame's width.
    EXPECT_LE(label->geometry().right(), frame5->width()) << name;
  }
}

// --- Toolbar -------------------------------------------------------------------------------

struct Item {
  // Counted from 1, as toolbarItem() counts; the list from QToolBar::actions() starts at 0.
  int index;
  const char* tooltip;  // nullptr: a separator; "" the placeholder
};

TEST_F(WindowTest, TheToolbarHas21ItemsInTheirOrder) {
  makeWindow();
  const Item items[] = {
      {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, "Abrir imagen"},
      {5, "Guardar imagen resultante del algoritmo genético"}, {6, nullptr}, {7, nullptr},
      {8, nullptr}, {9, nullptr}, {10, "Paint"},
      {11, "Configuración de parámetros del algoritmo genético"}, {12, nullptr}, {13, nullptr},
      {14, ""}, {15, "Contraer imagen original"}, {16, nullptr}, {17, "Expandir imagen contraida"},
      {18, nullptr}, {19, "Pasar imagen a escala de grises"}, {20, nullptr},
      {21, "Ejecutar Algoritmo Genético"}};
  auto* toolbar = window().findChild<QToolBar*>("Toolbar1");
  ASSERT_EQ(toolbar->actions().size(), 21);
  // One step outside either end of 1 to 21 must give null, not a neighbouring item.
  EXPECT_EQ(window().toolbarItem(0), nullptr);
  EXPECT_EQ(window().toolbarItem(22), nullptr);
  for (const Item& item : items) {
    QAction* action = window().toolbarItem(item.index);
    ASSERT_NE(action, nullptr) << item.index;
    EXPECT_EQ(toolbar->actions()[item.index - 1], action) << item.index;
    // The null test has to come before the tooltip's first character is read. Item 1 has nullptr
    // and must be a separator, item 14 has an empty text and must hold Text1, and item 4 has words
    // and must be a picture button.
    if (!item.tooltip) {
      EXPECT_TRUE(action->isSeparator()) << item.index;
    } else if (*item.tooltip == '\0') {
      // An action that carries a widget shows it through the toolbar, so the holder is asked for
      // by action, and Text1 is then searched for inside it alone.
      QWidget* holder = toolbar->widgetForAction(action);
      ASSERT_NE(holder, nullptr);
      EXPECT_NE(holder->findChild<QTextEdit*>("Text1"), nullptr) << "Text1 sits on the placeholder";
      // 1300 twips are 86.67 pixels at 96 dots per inch, so 87 are expected.
      EXPECT_EQ(holder->width(), pixels(1300, holder->logicalDpiX()));
    } else {
      // QAction falls back to its text when no tooltip is set; as the text must be empty, the
      // words compared here can only come from a tooltip of its own.
      EXPECT_EQ(action->toolTip(), QString::fromUtf8(item.tooltip)) << item.index;
      EXPECT_TRUE(action->text().isEmpty()) << "pictures only, no captions";
      EXPECT_FALSE(action->icon().isNull()) << item.index;
    }
  }
  EXPECT_EQ(toolbar->geometry().topLeft(), QPoint(0, 0));
  // The toolbar is measured against the client area, whose full width it must span from the top
  // left corner, 480 twips high: 32 pixels at 96 dots per inch.
  EXPECT_EQ(toolbar->width(), window().findChild<QWidget*>("Form1Client")->width());
  EXPECT_EQ(toolbar->height(), pixels(480, toolbar->logicalDpiY()));
}

class FileButtons : public WindowTestWithParam<WorkflowState> {};

// Open, save, paint and configuration stay enabled whatever the workflow does.
TEST_P(FileButtons, AreAlwaysEnabled) {
  // A fresh window is brought to the row's state for each case, so one state's effect on the
  // buttons cannot hide another's.
  driveTo(GetParam());
  for (int index : {OpenButton, SaveButton, PaintButton, ConfigButton})
    EXPECT_TRUE(window().toolbarItem(index)->isEnabled()) << index;
}

INSTANTIATE_TEST_SUITE_P(EveryState, FileButtons,
                         ::testing::Values(WorkflowState::NoPicture, WorkflowState::Opened,
                                           WorkflowState::Contracted, WorkflowState::Expanded,
                                           WorkflowState::Grayed, WorkflowState::Validated,
                                           WorkflowState::Restored),
                         CaseName());

// --- Menus -----------------------------------------------------------------------------------

TEST_F(WindowTest, TheMenusHoldTheirItemsInOrder) {
  makeWindow();
  const QList<QAction*> bar = window().menuBar()->actions();
  // An assertion and not an expectation, because the lines below index the list; the same holds
  // for the two submenus.
  ASSERT_EQ(bar.size(), 4);
  EXPECT_EQ(bar[0]->objectName(), "archivo");
  EXPECT_EQ(bar[0]->text(), "Archivo");
  EXPECT_EQ(bar[1]->objectName(), "config");
  EXPECT_EQ(bar[1]->text(), QString::fromUtf8("Configuración"));
  EXPECT_EQ(bar[1]->menu(), nullptr) << "a command itself";
  EXPECT_EQ(bar[2]->objectName(), "PASOAPASO");
  EXPECT_EQ(bar[2]->text(), "Ayuda");
  EXPECT_EQ(bar[3]->objectName(), "ver");
  EXPECT_EQ(bar[3]->text(), "Ver");

  const std::pair<const char*, const char*> archivo[] = {
      {"nuevo", "Nuevo"}, {"abrir", "Abrir"}, {"guardar", "Guardar Como.."}, {"separador", ""},
      {"cerrar", "Cerrar"}};
  const QList<QAction*> fileItems = bar[0]->menu()->actions();
  ASSERT_EQ(fileItems.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fileItems[i]->objectName(), archivo[i].first);
    EXPECT_EQ(fileItems[i]->text(), archivo[i].second);
  }
  EXPECT_TRUE(fileItems[3]->isSeparator());

  const std::pair<const char*, const char*> ayuda[] = {
      {"explicacion", "Con explicación"}, {"noExplicacion", "Sin explicación"},
      {"comoFunciona", "Cómo funciona el algoritmo"}, {"acerca", "Acerca de ..."}};
  const QList<QAction*> helpItems = bar[2]->menu()->actions();
  ASSERT_EQ(helpItems.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(helpItems[i]->objectName(), ayuda[i].first);
    EXPECT_EQ(helpItems[i]->text(), QString::fromUtf8(ayuda[i].second));
  }
}

// --- The design at the window's size ---------------------------------------------------------

// The form's design, 15480 x 11175 twips, scaled by one factor to fit the
// client area and never below 1.
double expectedScale(const QWidget& client) {
  // The design's extent in pixels divides the client area's on either axis, and the smaller ratio
  // wins so that nothing is cut off. At 96 dots per inch the design is 1032 x 745: a client of
  // 1280 x 1000 gives 1.24 and 1.34, so 1.24. Below the designed size the result stays 1 and the
  // design runs past the edge.
  const double byWidth = client.width() / (15480 * client.logicalDpiX() / 1440.0);
  const double byHeight = client.height() / (11175 * client.logicalDpiY() / 1440.0);
  return std::max(1.0, std::min(byWidth, byHeight));
}

// Rounds once, after scaling. Scaling pixels already rounded would drift: 3200 twips at 96 dots
// per inch and a scale of 2.4 give 512, but 213 rounded pixels times 2.4 give 511. With a scale of
// 1 the result equals pixels().
int scaled(int twips, int dpi, double scale) {
  return static_cast<int>(std::lround(twips * scale * dpi / 1440.0));
}

// ByHeight and ByWidth name the side with the smaller ratio, the one the design fills exactly;
// space may be left over on the other. AsDrawn means a scale of exactly 1.
enum class Fit { AsDrawn, ByHeight, ByWidth };

// Every control at its twips times the window's scale; the fonts likewise,
// the toolbar's excepted. `fit` says which side the design reaches.
void expectDesignAtScale(Form1& window, Fit fit) {
  const auto* client = window.findChild<QWidget*>("Form1Client");
  const double scale = window.layoutScale();
  // The window's own figure is checked against an independent calculation first, because every
  // scaled expectation below uses it.
  EXPECT_DOUBLE_EQ(scale, expectedScale(*client));
  switch (fit) {
    case Fit::AsDrawn: EXPECT_EQ(scale, 1.0); break;
    case Fit::ByHeight: {
      const QWidget* bottomStrip = window.findChild<QWidget*>("Image1");
      EXPECT_GT(scale, 1.0);
      // bottom() is the last row inside the rectangle, hence the 1 added. The strip's top and
      // height are rounded separately, by up to half a pixel each, so the sum may miss the
      // client's height by one.
      EXPECT_NEAR(bottomStrip->geometry().bottom() + 1, client->height(), 1)
          << "the bottom strip ends at the bottom";
      break;
    }
    case Fit::ByWidth:
      EXPECT_GT(scale, 1.0);
      EXPECT_NEAR(scale * 15480 * client->logicalDpiX() / 1440.0, client->width(), 0.5);
      break;
  }
  for (const Place& p : designedPlaces) {
    const auto* control = window.findChild<QWidget*>(QString::fromStdString(p.name));
    // In a helper this assertion leaves only expectDesignAtScale; the calling test carries on,
    // already marked as failed.
    ASSERT_NE(control, nullptr) << p.name;
    const int dx = control->logicalDpiX(), dy = control->logicalDpiY();
    QRect expected(scaled(p.left, dx, scale), scaled(p.top, dy, scale), scaled(p.width, dx, scale),
                   scaled(p.height, dy, scale));
    // right() is the last column inside, so the parent's width less 1. With a client 1920 wide and
    // a scale of 1.4 the strip would end near column 1444 and is expected to reach 1919. The
    // maximum keeps the designed width when the client is narrower than the design, as at 1024
    // against 1032.
    if (p.toRightEdge)
      expected.setRight(std::max(expected.right(), control->parentWidget()->width() - 1));
    EXPECT_EQ(control->geometry(), expected) << p.name;
  }
  for (const Label& l : designedLabels) {
    const auto* label = window.findChild<QLabel*>(QString::fromStdString(l.name));
    EXPECT_EQ(label->pos(), QPoint(scaled(1320, label->logicalDpiX(), scale),
                                   scaled(l.top, label->logicalDpiY(), scale)))
        << l.name;
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << l.name;
  }
  for (const FontCase& f : designedFonts) {
    const auto* control = window.findChild<QWidget*>(QString::fromStdString(f.name));
    // Text1 sits on the toolbar and keeps its 9 points; Frame1 at a scale of 1.24 must have 9.75 x
    // 1.24 = 12.09.
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), f.onToolbar ? f.points : f.points * scale) << f.name;
    EXPECT_EQ(control->font().families().front(), f.family) << f.name;
  }
  auto* command1 = window.findChild<QPushButton*>("Command1");
  // Taken from the button's present size, so the icon grows with it. Command1 is 49 pixels square
  // at 96 dots per inch; 98 / 3 rounds to an icon of 33.
  EXPECT_EQ(command1->iconSize(), command1->size() * 2 / 3);
  // The toolbar and the menus stay native.
  auto* toolbar = window.findChild<QToolBar*>("Toolbar1");
  EXPECT_EQ(toolbar->geometry(), QRect(0, 0, client->width(), pixels(480, toolbar->logicalDpiY())));
  EXPECT_EQ(toolbar->iconSize(), QSize(24, 24));
  EXPECT_EQ(window.menuBar()->font(), QApplication::font(window.menuBar()));
}

// The size is the whole window's, menu bar included, so the client area is lower than height says.
// fit is the side expected to limit the design at that size.
struct Screen {
  std::string name;
  int width, height;
  Fit fit;
};

class DesignAtScreenSize : public WindowTestWithParam<Screen> {};

// The window as large as a whole screen, as a maximised window without a
// window manager is.
TEST_P(DesignAtScreenSize, FillsTheClientArea) {
  const Screen& s = GetParam();
  makeWindow();
  window().resize(s.width, s.height);
  QApplication::processEvents();
  // The fit given in the row holds for this size only; had the resize been refused, the checks
  // after it would mean nothing.
  ASSERT_EQ(window().size(), QSize(s.width, s.height));
  expectDesignAtScale(window(), s.fit);
}

// The captions grow with their controls and still fit as drawn.
TEST_P(DesignAtScreenSize, CaptionsStillFitTheirControls) {
  makeWindow();
  window().resize(GetParam().width, GetParam().height);
  QApplication::processEvents();
  // Text1 is left out because the toolbar does not scale.
  EXPECT_EQ(laidOutLines(window().findChild<QTextEdit*>("Text3")), 2);
  auto* frame5 = window().findChild<QGroupBox*>("Frame5");
  EXPECT_LE(frame5->fontMetrics().horizontalAdvance(frame5->title()), frame5->width());
  for (const char* name : {"Label1", "Labeliter", "labelWS", "Label2"})
    EXPECT_LE(window().findChild<QLabel*>(name)->geometry().right(), frame5->width()) << name;
  for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4"}) {
    auto* frame = window().findChild<QGroupBox*>(name);
    EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()), frame->width()) << name;
  }
}

// The fits follow from the design's 1032 x 745 pixels at 96 dots per inch. 1024 is narrower than
// 1032, so the scale stays 1. 1280 / 1032 = 1.24 is less than the height's ratio, so the width
// limits. 1920 / 1032 = 1.86 exceeds 1080 / 745 = 1.45 even before the menu bar is taken off, so
// the height does.
INSTANTIATE_TEST_SUITE_P(Screens, DesignAtScreenSize,
                         ::testing::Values(Screen{"Screen1024x768", 1024, 768, Fit::AsDrawn},
                                           Screen{"Screen1280x1024", 1280, 1024, Fit::ByWidth},
                                           Screen{"Screen1920x1080", 1920, 1080, Fit::ByHeight},
                                           Screen{"Screen2560x1440", 2560, 1440, Fit::ByHeight}),
                         CaseName());

// Shrinking the window again brings back the design as drawn.
TEST_F(WindowTest, BackToASmallSizeTheDesignIsAsDrawn) {
  makeWindow();
  const QSize designed = window().size();
  window().resize(2560, 1440);
  QApplication::processEvents();
  // Shows that the window did grow its design; otherwise the return to 1 below would prove
  // nothing.
  ASSERT_GT(window().layoutScale(), 1.0);
  window().resize(designed);
  QApplication::processEvents();
  // The expected places are worked out from the twips again, so a layout that scaled its current,
  // already rounded geometry back down would be caught.
  expectDesignAtScale(window(), Fit::AsDrawn);
}

// Run again by CTest on offscreen screens of 1920 x 1080 and 2560 x 1440
// (ZUB_TEST_SCREEN names the size): maximised, the window covers the screen
// and its design reaches the bottom. On the default small screen it is drawn
// as designed.
TEST_F(WindowTest, MaximisedTheDesignFillsTheScreen) {
  makeWindow();
  window().openMaximised();
  QApplication::processEvents();
  const QScreen* screen = window().screen();
  ASSERT_NE(screen, nullptr);
  // The frame is compared, not the inner size, and with the available area, which leaves out space
  // the system keeps for itself.
  EXPECT_EQ(window().frameGeometry(), screen->availableGeometry());
  const char* asked = std::getenv("ZUB_TEST_SCREEN");
  if (asked) {
    const QSize size = screen->size();
    EXPECT_EQ(QString::number(size.width()) + "x" + QString::number(size.height()), asked);
  }
  // Both sizes named for the special runs are wider in proportion than the design, so the height
  // limits them. A screen of another shape would need another fit here.
  expectDesignAtScale(window(), asked ? Fit::ByHeight : Fit::AsDrawn);
}

// Run by CTest on two offscreen screens of 96 and 144 dots per inch: moved to
// the other screen at the same size, the window recomputes every place.
TEST_F(WindowTest, MovedToAScreenOfAnotherResolutionItIsLaidOutAgain) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "needs two screens";
  makeWindow();
  // Without the menu bar, whose height follows the resolution, the client
  // area keeps its size: only the resolution changes.
  window().menuBar()->hide();
  window().resize(2400, 1400);  // larger than the design at either resolution
  QApplication::processEvents();
  const auto* frame1 = window().findChild<QWidget*>("Frame1");
  const int before = frame1->logicalDpiX();
  const double scaleBefore = window().layoutScale();
  // Picks whichever of the first two screens the window is not on, since the starting screen is
  // not fixed.
  QScreen* other = screens[0] == window().screen() ? screens[1] : screens[0];
  // With equal resolutions nothing would have to change, and the comparison of scales below would
  // fail for the wrong reason.
  ASSERT_NE(other->logicalDotsPerInchX(), before);
  // The move is made on the native window behind the widget, without a resize, so the layout has
  // to react to the change of screen itself.
  window().windowHandle()->setScreen(other);
  QApplication::processEvents();
  ASSERT_EQ(frame1->logicalDpiX(), static_cast<int>(other->logicalDotsPerInchX()));
  // With the client area still 2400 x 1400, only the resolution can have altered the scale. Going
  // from 96 to 144 dots per inch takes it from 1400 / 745 = 1.88 to 1400 / 1117.5 = 1.25, limited
  // by the height both times.
  ASSERT_EQ(window().findChild<QWidget*>("Form1Client")->size(), QSize(2400, 1400));
  EXPECT_NE(window().layoutScale(), scaleBefore);
  expectDesignAtScale(window(), Fit::ByHeight);
}

}  // namespace
}  // namespace zub::test
