// The toolbar's 21 indexed items, the menus, the one function that wires
// every action to its command and the one that sets them from the session.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>

#include "form1.h"
#include "run_cancel.h"
#include "shell/common/colours.h"
#include "shell/common/fonts.h"
#include "shell/common/texts.h"
#include "shell/common/twips.h"

namespace zub::shell {
namespace {

// Builds the window's toolbar and menus, ties their actions to the form's commands and keeps their
// enabled and checked marks in step with the session. A constant table describes the toolbar;
// buildToolbar turns each entry into an action stored under its one-based index, and the wiring,
// lookup and refresh code find it again by that index. Both build functions have to run before
// wireActions and updateActions, which use the stored pointers without a null test. A stage change
// goes through moveTo, which records the stage and then refreshes the actions.
enum class ItemKind { Separator, Button, Placeholder };

// Separators and the placeholder leave both strings null; buildToolbar reads them for the Button
// kind alone.
struct ToolbarItem {
  ItemKind kind;
  const char* icon = nullptr;
  const char* tooltip = nullptr;
};

// Index i of the toolbar is entry i - 1; the dispatch goes by index.
constexpr ItemKind sep = ItemKind::Separator;
// Position is identity here: an entry inserted in the middle shifts the later indices away from
// the constants that buttonEnabled tests. Too few entries would still compile, the remainder
// becoming separators because that enumerator is zero.
const ToolbarItem toolbarLayout[ToolbarItemCount] = {
    {sep}, {sep}, {sep},
    {ItemKind::Button, ":/zub/abrir.svg", texts::tipOpen},             // 4
    {ItemKind::Button, ":/zub/guardar.svg", texts::tipSave},           // 5
    {sep}, {sep}, {sep}, {sep},
    {ItemKind::Button, ":/zub/paint.svg", texts::tipPaint},            // 10
    {ItemKind::Button, ":/zub/configurar.svg", texts::tipConfig},      // 11
    {sep}, {sep},
    {ItemKind::Placeholder},                                           // 14
    {ItemKind::Button, ":/zub/contraer.svg", texts::tipContract},      // 15
    {sep},
    {ItemKind::Button, ":/zub/expandir.svg", texts::tipExpand},        // 17
    {sep},
    {ItemKind::Button, ":/zub/grises.svg", texts::tipGray},            // 19
    {sep},
    {ItemKind::Button, ":/zub/ejecutar.svg", texts::tipRun},           // 21
};

// Text1 sits on the placeholder: two centred lines over the step buttons.
QWidget* placeholderWithText1(QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setFixedSize(twipsRect(*parent, 0, 0, 1300, 480).size());
  auto* text1 = new QTextEdit(holder);
  text1->setObjectName("Text1");
  text1->setFrameShape(QFrame::NoFrame);
  text1->setReadOnly(true);
  // Disabled as well as read-only, so the caption takes neither focus nor a text cursor.
  text1->setEnabled(false);
  text1->setFont(arialFont(9));
  text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  text1->document()->setDocumentMargin(0);
  text1->setPlainText(QString::fromUtf8(texts::text1Caption));
  // Setting a role without naming a colour group covers the disabled group too, so the text stays
  // black although the box is disabled.
  QPalette palette = text1->palette();
  palette.setColor(QPalette::Base, colours::menuBar());
  palette.setColor(QPalette::Text, Qt::black);
  text1->setPalette(palette);
  // The box is narrower but taller than its holder, which clips it: at 96 pixels per inch, 555
  // twips are 37 pixels against the holder's 32.
  const QRect place = twipsRect(*parent, 0, 0, 1215, 555);
  text1->setGeometry((holder->width() - place.width()) / 2, 0, place.width(), place.height());
  return holder;
}

// The step buttons as the session allows them; the others are always enabled.
bool buttonEnabled(const ActionStates& shown, int index) {
  switch (index) {
    case ContractButton: return shown.steps[0];
    case ExpandButton: return shown.steps[1];
    case GrayButton: return shown.steps[2];
    case RunButton: return shown.steps[3];
    default: return true;
  }
}

// The menu owns the new action, so callers keep a plain pointer and must not delete it.
QAction* menuAction(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(name);
  return action;
}

}  // namespace

// relayout takes a null toolbar_ to mean that the window is still being built, so command1_ and
// cancel_, which it uses after that test, must exist before this runs. The toolbar is a plain
// child of client_, outside the main window's own toolbar areas, which is why its geometry is set
// by hand.
void Form1::buildToolbar() {
  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setGeometry(twipsRect(*client_, 0, 0, 15240, 480));
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolbar_->setAutoFillBackground(true);
  // Without its own palette the toolbar would inherit the form's background colour from client_.
  toolbar_->setPalette(QApplication::palette("QToolBar"));
  for (int index = 1; index <= ToolbarItemCount; ++index) {
    const ToolbarItem& item = toolbarLayout[index - 1];
    QAction* action = nullptr;
    switch (item.kind) {
      case ItemKind::Separator: action = toolbar_->addSeparator(); break;
      case ItemKind::Placeholder: action = toolbar_->addWidget(placeholderWithText1(toolbar_)); break;
      case ItemKind::Button:
        action = toolbar_->addAction(QIcon(item.icon), QString());
        action->setToolTip(QString::fromUtf8(item.tooltip));
        break;
    }
    action->setData(index);
    // The index is used unshifted, so slot 0 gets no action and the last item sits at
    // ToolbarItemCount.
    toolbarItems_[static_cast<std::size_t>(index)] = action;
  }
}

void Form1::buildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* archivo = bar->addMenu(QString::fromUtf8(texts::menuArchivo));
  archivo->setObjectName("archivo");
  // A menu and the action that opens it are separate objects, so each needs the name to be found
  // by it.
  archivo->menuAction()->setObjectName("archivo");
  nuevo_ = menuAction(archivo, "nuevo", texts::menuNuevo);
  abrir_ = menuAction(archivo, "abrir", texts::menuAbrir);
  guardar_ = menuAction(archivo, "guardar", texts::menuGuardar);
  archivo->addSeparator()->setObjectName("separador");
  cerrar_ = menuAction(archivo, "cerrar", texts::menuCerrar);

  // An action placed directly on the bar, without a submenu: a click triggers it at once.
  config_ = bar->addAction(QString::fromUtf8(texts::menuConfig));
  config_->setObjectName("config");

  QMenu* ayuda = bar->addMenu(QString::fromUtf8(texts::menuAyuda));
  ayuda->setObjectName("PASOAPASO");
  ayuda->menuAction()->setObjectName("PASOAPASO");
  explicacion_ = menuAction(ayuda, "explicacion", texts::menuExplicacion);
  noExplicacion_ = menuAction(ayuda, "noExplicacion", texts::menuNoExplicacion);
  // The two checkable items share no action group; updateActions is what sets their marks after a
  // click has toggled one.
  explicacion_->setCheckable(true);
  noExplicacion_->setCheckable(true);
  comoFunciona_ = menuAction(ayuda, "comoFunciona", texts::menuComoFunciona);
  acerca_ = menuAction(ayuda, "acerca", texts::menuAcerca);

  buildViewMenu();
}

// Ver: the windows beside the main one.
void Form1::buildViewMenu() {
  QMenu* ver = menuBar()->addMenu(QString::fromUtf8(texts::menuVer));
  ver->setObjectName("ver");
  ver->menuAction()->setObjectName("ver");
  resultados_ = menuAction(ver, "resultados", texts::menuResultados);
  comparar_ = menuAction(ver, "comparar", texts::menuComparar);
  estudio_ = menuAction(ver, "estudio", texts::menuEstudio);
}

// Must run once: a second call would add a second set of connections, and each click would then
// run its command twice.
void Form1::wireActions() {
  for (int index = 1; index <= ToolbarItemCount; ++index)
    connect(toolbarItems_[static_cast<std::size_t>(index)], &QAction::triggered, this,
            [this, index] { ToolbarButtonClick(index); });
  connect(nuevo_, &QAction::triggered, this, [this] { StartPaint(); });
  connect(abrir_, &QAction::triggered, this, [this] { OpenPicture(); });
  connect(guardar_, &QAction::triggered, this, [this] { SavePictureAs(); });
  connect(cerrar_, &QAction::triggered, this, [this] { CloseMainWindow(); });
  connect(config_, &QAction::triggered, this, [this] { EnableParameterFields(); });
  connect(explicacion_, &QAction::triggered, this, [this] { ShowHelp(); });
  connect(noExplicacion_, &QAction::triggered, this, [this] { HideHelp(); });
  connect(comoFunciona_, &QAction::triggered, this, [this] { ShowExplanation(); });
  connect(acerca_, &QAction::triggered, this, [this] { ShowAbout(); });
  connect(resultados_, &QAction::triggered, this, [this] { ShowResults(); });
  connect(comparar_, &QAction::triggered, this, [this] { ShowCompare(); });
  connect(estudio_, &QAction::triggered, this, [this] { ShowStudy(); });
  connect(command1_, &QPushButton::clicked, this, [this] { ValidateParameters(); });
  // The lambda captures the form and reads cancel_ at the click, but cancel_ must already exist
  // here to supply the button.
  connect(cancel_->button(), &QPushButton::clicked, this, [this] { cancel_->ask(); });
}

// Takes the same one-based index as the table: 1 and 21 are valid, 0 and 22 give nullptr.
QAction* Form1::toolbarItem(int index) const {
  if (index < 1 || index > ToolbarItemCount) return nullptr;
  return toolbarItems_[static_cast<std::size_t>(index)];
}

// Every toolbar button and menu item, from the session's state alone.
void Form1::updateActions() {
  const ActionStates shown = actionsFor(session_);
  for (int index = 1; index <= ToolbarItemCount; ++index)
    if (toolbarLayout[index - 1].kind == ItemKind::Button)
      toolbarItems_[static_cast<std::size_t>(index)]->setEnabled(buttonEnabled(shown, index));
  for (QAction* always : {nuevo_, abrir_, guardar_, cerrar_, config_, explicacion_, noExplicacion_,
                          comoFunciona_, acerca_, resultados_, comparar_})
    always->setEnabled(true);
  estudio_->setEnabled(studyAvailable(session_));
  // setChecked emits toggled but not triggered, so setting the marks here cannot call ShowHelp or
  // HideHelp again.
  explicacion_->setChecked(shown.explicacionChecked);
  noExplicacion_->setChecked(shown.noExplicacionChecked);
}

// The stage is stored first because updateActions reads it from session_. Code that changes other
// session fields, as ShowHelp does with helpShown, has to call updateActions itself.
void Form1::moveTo(Stage stage) {
  session_.stage = stage;
  updateActions();
}

}  // namespace zub::shell
