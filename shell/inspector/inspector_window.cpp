/*
 * Builds the inspector window and drives it from one inspected block. The constructor creates the
 * widgets once, empty; inspect() then replays a block, stores the result and has the fill methods
 * put it into them. The slider and both buttons lead to showGeneration(), which keeps generation_,
 * the slider and the lists in step. A click on a tile goes through tileChosen() to the breakdown
 * panel. Everything shown derives from inspection_ and generation_, so the inspection must be
 * stored before anything is filled.
 */
#include "inspector_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "breakdown_panel.h"
#include "inspector_texts.h"
#include "neighbourhood_view.h"
#include "origin_view.h"
#include "shell/common/number_format.h"
#include "tile_grid.h"

namespace zub::shell {
namespace {

namespace t = texts::inspector;

// Also used with an empty text for labels that are filled later; word wrap lets the long
// explanations follow the window's width.
QLabel* note(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

QLabel* bold(const char* text, QWidget* parent) {
  QLabel* label = note(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// A grid in a scroll area of its own, `height` pixels high.
QScrollArea* scrolled(TileGrid* grid, int height, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  // With a resizable widget the grid takes the width of the area, so its tiles can only overflow
  // downwards and the horizontal bar is not needed.
  area->setWidget(grid);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedHeight(height);
  return area;
}

// Same order as surroundings_ and the inspection's own surroundings: original, expanded, restored.
constexpr const char* surroundingsCaptions[3] = {t::placeOriginal, t::placeExpanded, t::placeRestored};

}  // namespace

// Qt::Window makes it a window of its own although it has a parent, which still owns it. build()
// has to run before updateActions(), which uses the buttons and the slider.
InspectorWindow::InspectorWindow(Dialogs& dialogs, const QLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), locale_(locale) {
  setObjectName("inspector");
  setWindowTitle(QString::fromUtf8(t::windowTitle));
  build();
  if (const QScreen* shown = screen()) {
    const QSize available = shown->availableGeometry().size();
    // Nine tenths of the free screen area, at most 1280 wide and at least 600 high: 1920 × 1080
    // gives 1280 × 972. On a screen with less than 667 free pixels in height the minimum of 600
    // prevails.
    resize(std::min(1280, available.width() * 9 / 10), std::max(600, available.height() * 9 / 10));
  }
  updateActions();
}

// The widgets kept as raw pointers belong to Qt's parent tree, which deletes them; nothing is
// released here.
InspectorWindow::~InspectorWindow() = default;

// Runs once, from the constructor. The sections go into a scroll area because together they may be
// higher than the window.
void InspectorWindow::build() {
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);
  heading_ = bold("", content);
  heading_->setObjectName("encabezado");
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  parameters_ = note("", content);
  parameters_->setObjectName("parametros");
  layout->addWidget(heading_);
  layout->addWidget(parameters_);
  layout->addWidget(note(t::pixelOrder, content));
  auto* top = new QHBoxLayout;
  top->addWidget(buildPlace(content));
  top->addWidget(buildSeeds(content), 1);
  layout->addLayout(top);
  layout->addWidget(buildGenerations(content));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buildOrigin(content), 1);
  bottom->addWidget(buildSmoothing(content), 1);
  layout->addLayout(bottom);
  auto* group = new QGroupBox(QString::fromUtf8(t::breakdownGroup), content);
  auto* groupLayout = new QVBoxLayout(group);
  breakdown_ = new BreakdownPanel(locale_, group);
  groupLayout->addWidget(breakdown_);
  layout->addWidget(group);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  // The buttons are laid out outside the scroll area, so they stay in view wherever the sections
  // are scrolled to.
  saveTrace_ = new QPushButton(QString::fromUtf8(t::saveTrace), this);
  saveTrace_->setObjectName("guardarTraza");
  auto* close = new QPushButton(QString::fromUtf8(t::close), this);
  close->setObjectName("cerrar");
  buttons->addWidget(saveTrace_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  outer->addLayout(buttons);
  connect(saveTrace_, &QPushButton::clicked, this, [this] { saveTrace(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* InspectorWindow::buildPlace(QWidget* parent) {
  auto* group = new QGroupBox(QString::fromUtf8(t::placeGroup), parent);
  auto* row = new QHBoxLayout(group);
  for (std::size_t n = 0; n < 3; ++n) {
    auto* column = new QVBoxLayout;
    column->addWidget(bold(surroundingsCaptions[n], group));
    surroundings_[n] = new NeighbourhoodView(9, group);
    surroundings_[n]->setObjectName(QString("alrededor%1").arg(n + 1));
    column->addWidget(surroundings_[n]);
    // Only the original can be absent, so only its column gets the note, which inspect() shows or
    // hides.
    if (n == 0) {
      originalMissing_ = note(t::noOriginal, group);
      column->addWidget(originalMissing_);
    }
    column->addStretch(1);
    row->addLayout(column);
  }
  return group;
}

QWidget* InspectorWindow::buildSeeds(QWidget* parent) {
  auto* group = new QGroupBox(QString::fromUtf8(t::seedsGroup), parent);
  auto* column = new QVBoxLayout(group);
  seeds_ = new TileGrid(64, TileGrid::CaptionSide::Below, 200, group);
  seeds_->setObjectName("semillas");
  // clicked is a callback member rather than a signal and carries just the index; the lambda adds
  // the grid, so that tileChosen() knows which data the index refers to.
  seeds_->clicked = [this](int index) { tileChosen(seeds_, index); };
  column->addWidget(seeds_);
  column->addWidget(note(t::errorNote, group));
  column->addStretch(1);
  return group;
}

QWidget* InspectorWindow::buildGenerations(QWidget* parent) {
  auto* group = new QGroupBox(QString::fromUtf8(t::generationsGroup), parent);
  auto* column = new QVBoxLayout(group);
  auto* controls = new QHBoxLayout;
  previous_ = new QPushButton(QString::fromUtf8(t::previous), group);
  previous_->setObjectName("anterior");
  next_ = new QPushButton(QString::fromUtf8(t::next), group);
  next_->setObjectName("siguiente");
  slider_ = new QSlider(Qt::Horizontal, group);
  slider_->setObjectName("generacion");
  slider_->setTickPosition(QSlider::TicksBelow);
  // One page is one generation, so Page Up, Page Down and a click beside the handle don't skip
  // any.
  slider_->setPageStep(1);
  generationLabel_ = bold("", group);
  generationLabel_->setObjectName("generacionDe");
  // Room for the widest expected text is reserved beforehand; otherwise the slider next to it
  // would change its length as the numbers gain digits.
  generationLabel_->setMinimumWidth(generationLabel_->fontMetrics().horizontalAdvance("Generación 32767 de 32767"));
  controls->addWidget(previous_);
  controls->addWidget(slider_, 1);
  controls->addWidget(next_);
  controls->addWidget(generationLabel_);
  column->addLayout(controls);
  generationText_ = note("", group);
  generationText_->setObjectName("explicacionGeneracion");
  best_ = bold("", group);
  best_->setObjectName("mejor");
  column->addWidget(generationText_);
  column->addWidget(best_);

  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(bold(t::populationCaption, group));
  population_ = new TileGrid(40, TileGrid::CaptionSide::Below, 78, group);
  population_->setObjectName("poblacion");
  population_->clicked = [this](int index) { tileChosen(population_, index); };
  // The population and the pairs get their own scroll areas, as their number of tiles grows with
  // the population.
  left->addWidget(scrolled(population_, 330, group));
  auto* right = new QVBoxLayout;
  right->addWidget(bold(t::pairsCaption, group));
  pairs_ = new TileGrid(48, TileGrid::CaptionSide::Right, 230, group);
  pairs_->setObjectName("parejas");
  pairs_->clicked = [this](int index) { tileChosen(pairs_, index); };
  right->addWidget(scrolled(pairs_, 330, group));
  lists->addLayout(left, 3);
  lists->addLayout(right, 2);
  column->addLayout(lists);

  // The slider reports here both when dragged and when moved by keyboard; the buttons reach the
  // same method, so there is a single path for changing generation.
  connect(slider_, &QSlider::valueChanged, this, [this](int value) { showGeneration(value); });
  connect(previous_, &QPushButton::clicked, this, [this] { previousGeneration(); });
  connect(next_, &QPushButton::clicked, this, [this] { nextGeneration(); });
  return group;
}

QWidget* InspectorWindow::buildOrigin(QWidget* parent) {
  auto* group = new QGroupBox(QString::fromUtf8(t::originGroup), parent);
  auto* row = new QHBoxLayout(group);
  origin_ = new OriginView(44, group);
  origin_->setObjectName("origen");
  row->addWidget(origin_, 0, Qt::AlignTop);
  originText_ = note("", group);
  originText_->setObjectName("explicacionOrigen");
  row->addWidget(originText_, 1);
  return group;
}

QWidget* InspectorWindow::buildSmoothing(QWidget* parent) {
  auto* group = new QGroupBox(QString::fromUtf8(t::smoothingGroup), parent);
  auto* column = new QVBoxLayout(group);
  smoothing_ = new TileGrid(112, TileGrid::CaptionSide::Below, 190, group);
  smoothing_->setObjectName("suavizado");
  smoothing_->clicked = [this](int index) { tileChosen(smoothing_, index); };
  column->addWidget(smoothing_);
  smoothingText_ = note(t::smoothingNote, group);
  column->addWidget(smoothingText_);
  column->addStretch(1);
  return group;
}

// The enumerator's value is the index, so Surroundings must list the pictures in the order of
// surroundings_.
NeighbourhoodView* InspectorWindow::surroundings(Surroundings which) const {
  return surroundings_[static_cast<std::size_t>(which)];
}

QString InspectorWindow::number(double value) const { return formatGeneral(locale_, value); }

// The replay goes into a local outcome first. On refusal the method returns before touching any
// member, which is how the block shown earlier stays whole.
bool InspectorWindow::inspect(const InspectorInput& input) {
  InspectionOutcome outcome = inspectBlock(input);
  if (!outcome.inspection) {
    QString reason = QString::fromStdString(outcome.refusal);
    // The reason is worded to stand inside a sentence, so its first letter is raised for the
    // message box; the test keeps an empty reason from being indexed.
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    dialogs_.message(reason, QString::fromUtf8(t::cannotInspectTitle), MessageIcon::Exclamation);
    return false;
  }
  inspection_ = std::move(outcome.inspection);
  fillHeading();
  for (std::size_t n = 0; n < 3; ++n) surroundings_[n]->setNeighbourhood(inspection_->surroundings[n]);
  originalMissing_->setVisible(!inspection_->originalBlock);
  fillSeeds();
  fillOrigin();
  fillSmoothing();
  // The breakdown belonged to a tile of the previous block, so it goes together with the
  // selections that the fill methods drop.
  breakdown_->clear();
  {
    // Setting the range can clamp the old value and emit valueChanged, which would fill the lists
    // for a generation nobody chose; signals stay blocked until the slider is at 0.
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, inspection_->generations());
    slider_->setValue(0);
  }
  // -1 matches no generation, so showGeneration(0) can't take its early return. Without it, a new
  // block opened while generation 0 was on view would keep the old block's population.
  generation_ = -1;
  showGeneration(0);
  return true;
}

void InspectorWindow::showGeneration(int generation) {
  if (!inspection_) return;
  // Out-of-range requests are brought to the nearest end: with 20 generations, 21 becomes 20 and
  // -1 becomes 0.
  generation = std::clamp(generation, 0, inspection_->generations());
  // Moves the slider when the change came from a button or a caller; blocked, since its signal
  // would call this method again.
  if (slider_->value() != generation) {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(generation);
  }
  // Comes after the slider is put right, so a request beyond either end still leaves the slider
  // correct but doesn't rebuild the tiles.
  if (generation == generation_) return;
  generation_ = generation;
  fillGeneration();
  updateActions();
}

// Neither step checks the ends itself; the clamp in showGeneration() turns a step beyond them into
// no change.
void InspectorWindow::previousGeneration() { showGeneration(generation_ - 1); }
void InspectorWindow::nextGeneration() { showGeneration(generation_ + 1); }

// Follows each change of generation. Before the first inspection, shown is false and all four
// controls are disabled; with a run of 0 generations the slider and both step buttons stay
// disabled, but the trace can be saved.
void InspectorWindow::updateActions() {
  const bool shown = inspection_.has_value();
  const int last = shown ? inspection_->generations() : 0;
  previous_->setEnabled(shown && generation_ > 0);
  next_->setEnabled(shown && generation_ < last);
  slider_->setEnabled(shown && last > 0);
  saveTrace_->setEnabled(shown);
}

}  // namespace zub::shell
