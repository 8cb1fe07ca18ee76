/*
 * Builds four linked picture panes with a legend, a readout and two lists, and keeps them in step.
 * The panes are created with the same stages and view, and report back through callbacks; the
 * window then moves the marks and rewrites the readout. The flag fitted_ decides whether a resize
 * or refresh fits the picture again: user zooms and pans clear it, a fit or a new picture size
 * sets it. Widgets must exist before the update methods run, since these use the pointers
 * unchecked. Keys from the window and from both lists meet in handleKey().
 */
#include "compare_window.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "compare_legend_bar.h"
#include "compare_pane.h"
#include "compare_texts.h"

namespace zub::shell {
namespace {

namespace t = texts::compare;

// The list is filled from a table of these and a chosen index goes straight back into it, so an
// entry added or moved there needs no matching change in the list code.
struct Choice {
  PaneContent content;
  const char* caption;
};

// The fourth pane's choices, in the combo box's order.
constexpr Choice fourthChoices[] = {
    {PaneContent::ColourOriginal, t::colourOriginal}, {PaneContent::ZoomAveraged, t::zoomAveraged},
    {PaneContent::ZoomBilinear, t::zoomBilinear},     {PaneContent::MagnitudeMap, t::magnitudeMap},
    {PaneContent::SignMap, t::signMap},
};

struct ScaleChoice {
  MagnitudeScaleChoice choice;
  const char* caption;
};

// The magnitude map's scales, in the combo box's order.
constexpr ScaleChoice scaleChoices[] = {
    {MagnitudeScaleChoice::Fixed, t::scaleFixed},
    {MagnitudeScaleChoice::Fitted, t::scaleFitted},
};

// The index is also the pane's index in panes_, and build() reads three entries.
constexpr Choice fixedPanes[] = {
    {PaneContent::OriginalGray, t::originalGray},
    {PaneContent::ExpandedGray, t::expandedGray},
    {PaneContent::Restored, t::restored},
};

// Searches both tables, so the readout names a pane as the screen does; content in neither gives
// an empty string.
QString captionOf(PaneContent content) {
  for (const Choice& c : fixedPanes)
    if (c.content == content) return QString::fromUtf8(c.caption);
  for (const Choice& c : fourthChoices)
    if (c.content == content) return QString::fromUtf8(c.caption);
  return {};
}

// A missing value becomes a dash for any content. In the sign map only the sign counts: 1 reads as
// the restoration being closer, -1 as the duplication, 0 as a tie.
QString valueText(PaneContent content, std::optional<int> value) {
  if (!value) return QString::fromUtf8(t::readoutNone);
  if (content != PaneContent::SignMap) return QString::number(*value);
  if (*value > 0) return QString::fromUtf8(t::signValueBetter);
  return QString::fromUtf8(*value < 0 ? t::signValueWorse : t::signValueEqual);
}

// As tall as the fourth pane's list, so that the four panes get one height.
QLabel* caption(const char* text, int height, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setFixedHeight(height);
  return label;
}

// Zooming in and then out multiplies by 2 and by 1/2, back to the start unless a zoom limit cut a
// step short.
constexpr double keyFactor = 2;

}  // namespace

// stages_ is built from *sources_, as the parameter is empty after the move, so sources_ must stay
// declared before stages_ in the class. build() precedes refresh(), which uses the panes, the
// legend and the readout. The size is nine tenths of the free screen, at least 800 by 600: 1920 by
// 1040 gives 1728 by 936.
CompareWindow::CompareWindow(std::unique_ptr<StageSources> sources, QWidget* parent)
    : QWidget(parent, Qt::Window), sources_(std::move(sources)), stages_(*sources_) {
  setObjectName("Comparar");
  setWindowTitle(QString::fromUtf8(t::windowTitle));
  setFocusPolicy(Qt::StrongFocus);
  build();
  if (const QScreen* shown = screen()) {
    const QSize available = shown->availableGeometry().size();
    resize(std::max(800, available.width() * 9 / 10), std::max(600, available.height() * 9 / 10));
  }
  refresh();
  updateActions();
}

CompareWindow::~CompareWindow() = default;

// Under the four panes, the legend of the map in the fourth (under that
// pane) and the readout. Each pane has one line above it, its caption or the
// fourth's list, of one height: the four panes are of one size whatever the
// fourth shows.
void CompareWindow::build() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(6);
  // A view change reported by a pane counts as the user's, so it ends the automatic fit.
  PaneEvents events{[this] { viewChanged(true); },
                    [this](const ComparePane& pane, std::optional<QPointF> at) { hovered(pane, at); },
                    [this] { fitPicture(); }, [this] { panesResized(); }};
  // All four must exist before buildFourthCell(), which puts panes_[3] into its layout.
  for (int i = 0; i < 4; ++i) {
    panes_[static_cast<std::size_t>(i)] = new ComparePane(stages_, view_, events, this);
    panes_[static_cast<std::size_t>(i)]->setObjectName(QString("panel%1").arg(i + 1));
  }
  QWidget* fourthCell = buildFourthCell();
  const int header = fourth_->sizeHint().height();
  for (int i = 0; i < 3; ++i) {
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption(fixedPanes[i].caption, header, cell));
    column->addWidget(panes_[static_cast<std::size_t>(i)], 1);
    panes_[static_cast<std::size_t>(i)]->setContent(fixedPanes[i].content);
    // Fills the grid row by row: 0 goes to (0, 0), 1 to (0, 1) and 2 to (1, 0), leaving (1, 1) for
    // the fourth cell.
    grid->addWidget(cell, i / 2, i % 2);
  }
  grid->addWidget(fourthCell, 1, 1);
  legend_ = new LegendBar(this);
  legend_->setObjectName("leyenda");
  grid->addWidget(legend_, 2, 1);
  readout_ = new QLabel(this);
  readout_->setObjectName("lectura");
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(readout_, 3, 0, 1, 2);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  // These come after the widgets are made because both reach updateLegend(), and the second also
  // updateReadout().
  useMagnitudeScale(stages_.magnitudeScaleChoice());
  showInFourth(PaneContent::ColourOriginal);
  panes_[0]->setFocus();
}

QWidget* CompareWindow::buildFourthCell() {
  auto* cell = new QWidget(this);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  fourth_ = new QComboBox(cell);
  fourth_->setObjectName("cuartoPanel");
  for (const Choice& c : fourthChoices)
    fourth_->addItem(QString::fromUtf8(c.caption), static_cast<int>(c.content));
  fourth_->installEventFilter(this);
  // Connected after the items are in: the first item added to an empty QComboBox becomes current
  // and emits this signal, which would reach legend_ and readout_ before build() creates them.
  connect(fourth_, &QComboBox::currentIndexChanged, this,
          [this](int index) { showInFourth(fourthChoices[index].content); });
  auto* header = new QHBoxLayout;
  header->addWidget(fourth_);
  header->addWidget(buildScaleBox(cell));
  header->addStretch(1);
  column->addLayout(header);
  column->addWidget(panes_[3], 1);
  return cell;
}

// Label and list share one parent widget, so updateLegend() shows or hides both with one call.
// Here too the signal is connected only after the list is filled.
QWidget* CompareWindow::buildScaleBox(QWidget* parent) {
  scaleBox_ = new QWidget(parent);
  auto* row = new QHBoxLayout(scaleBox_);
  row->setContentsMargins(0, 0, 0, 0);
  scale_ = new QComboBox(scaleBox_);
  scale_->setObjectName("escala");
  for (const ScaleChoice& c : scaleChoices) scale_->addItem(QString::fromUtf8(c.caption));
  auto* label = new QLabel(QString::fromUtf8(t::scaleLabel), scaleBox_);
  label->setBuddy(scale_);
  scaleBox_->setToolTip(QString::fromUtf8(t::scaleTip));
  row->addWidget(label);
  row->addWidget(scale_);
  scale_->installEventFilter(this);
  connect(scale_, &QComboBox::currentIndexChanged, this,
          [this](int index) { useMagnitudeScale(scaleChoices[index].choice); });
  return scaleBox_;
}

// Serves both code and the list. From code, setCurrentIndex() emits the signal and enters here
// again with the same choice; by then the index matches, so the recursion stops.
void CompareWindow::useMagnitudeScale(MagnitudeScaleChoice choice) {
  stages_.setMagnitudeScaleChoice(choice);
  for (int i = 0; i < static_cast<int>(std::size(scaleChoices)); ++i)
    if (scaleChoices[i].choice == choice && scale_->currentIndex() != i) scale_->setCurrentIndex(i);
  for (ComparePane* each : panes_) each->update();
  updateLegend();
}

void CompareWindow::showInFourth(PaneContent content) {
  for (int i = 0; i < static_cast<int>(std::size(fourthChoices)); ++i)
    if (fourthChoices[i].content == content && fourth_->currentIndex() != i) fourth_->setCurrentIndex(i);
  panes_[3]->setContent(content);
  updateLegend();
  updateReadout();
}

// Drops what was made of the old stages before asking for the size. A changed size turns fitting
// back on even after a user zoom; with the same size, the user's zoom and position stay.
void CompareWindow::refresh() {
  stages_.stagesChanged();
  const QSizeF size = stages_.pictureSize();
  if (size != view_.pictureSize()) {
    view_.setPictureSize(size);
    fitted_ = true;
  }
  if (fitted_) view_.fit(paneSize());
  for (ComparePane* each : panes_) each->update();
  updateLegend();
  updateReadout();
}

// The panes share the grid equally; the smallest decides a fit.
QSizeF CompareWindow::paneSize() const {
  QSizeF smallest = panes_[0]->size();
  for (const ComparePane* each : panes_) smallest = smallest.boundedTo(each->size());
  return smallest;
}

// Zooming about the middle leaves the view's centre where it is, whatever the pane size, provided
// both arguments use the same one.
void CompareWindow::zoomIn() {
  view_.zoomAt(QPointF(paneSize().width() / 2, paneSize().height() / 2), paneSize(), keyFactor);
  viewChanged(true);
}

void CompareWindow::zoomOut() {
  view_.zoomAt(QPointF(paneSize().width() / 2, paneSize().height() / 2), paneSize(), 1 / keyFactor);
  viewChanged(true);
}

void CompareWindow::fitPicture() {
  view_.fit(paneSize());
  fitted_ = true;
  // False, so that viewChanged() does not clear the flag just set.
  viewChanged(false);
}

void CompareWindow::showOneToOne() {
  view_.oneToOne();
  viewChanged(true);
}

void CompareWindow::viewChanged(bool byUser) {
  if (byUser) fitted_ = false;
  for (ComparePane* each : panes_) each->update();
  updateMarks();
  updateReadout();
}

// Without a position hoveredAt_ keeps its old value, which pointed() does not read while
// hoveredPane_ is null.
void CompareWindow::hovered(const ComparePane& pane, std::optional<QPointF> at) {
  hoveredPane_ = at ? &pane : nullptr;
  if (at) hoveredAt_ = *at;
  updateMarks();
  updateReadout();
}

// A legend shown or hidden changes the panes' size without a resize of the
// window: a fitted picture is fitted again.
void CompareWindow::panesResized() {
  if (fitted_) view_.fit(paneSize());
  updateMarks();
  updateReadout();
}

// Worked out anew at each call, so it follows zooms and pans. The point may lie outside the
// picture: updateReadout() and pointedPixel() check the bounds.
std::optional<QPointF> CompareWindow::pointed() const {
  if (!hoveredPane_) return std::nullopt;
  return view_.toPicture(hoveredAt_, hoveredPane_->size());
}

void CompareWindow::updateMarks() {
  std::optional<QPoint> pixel;
  // Floor, because a plain cast rounds towards zero: -0.4 must become -1, off the picture, not the
  // edge pixel 0.
  if (const auto point = pointed())
    pixel = QPoint(static_cast<int>(std::floor(point->x())), static_cast<int>(std::floor(point->y())));
  for (ComparePane* each : panes_) each->setMarked(pixel);
}

QString CompareWindow::readout() const { return readout_->text(); }

QString CompareWindow::paneValue(PaneContent content, PixelPlace place) const {
  if (content != PaneContent::ColourOriginal) return valueText(content, stages_.valueAt(content, place));
  const auto colour = stages_.colourAt(place);
  if (!colour) return QString::fromUtf8(t::readoutNone);
  return QString::fromUtf8(t::readoutColour).arg((*colour)[0]).arg((*colour)[1]).arg((*colour)[2]);
}

void CompareWindow::updateReadout() {
  // Rounded to a whole percentage: a zoom of 1/8 shows as 13.
  const QString zoom = QString::fromUtf8(t::readoutZoom).arg(std::lround(view_.zoom() * 100));
  const QString separator = QString::fromUtf8(t::readoutSeparator);
  const QSize size = stages_.pictureSize();
  const auto point = pointed();
  // The far edges are excluded: in a picture 100 wide, x = 99.9 is column 99 and x = 100 is
  // outside. An empty size lets no point through, so the usage text shows.
  if (!point || point->x() < 0 || point->y() < 0 || point->x() >= size.width() || point->y() >= size.height()) {
    readout_->setText(zoom + separator + QString::fromUtf8(t::readoutUsage));
    return;
  }
  const PixelPlace place{static_cast<int>(point->y()), static_cast<int>(point->x())};
  QString text = QString::fromUtf8(t::readoutPlace).arg(place.row).arg(place.column);
  for (const ComparePane* each : panes_)
    text += separator + captionOf(each->content()) + ": " + paneValue(each->content(), place);
  readout_->setText(text + separator + zoom);
}

// The legend and the scale's choice, both for the map in the fourth pane. A
// fitted ramp keeps its colours and ends at the scale's top.
void CompareWindow::updateLegend() {
  const PaneContent content = panes_[3]->content();
  scaleBox_->setVisible(content == PaneContent::MagnitudeMap);
  if (content == PaneContent::MagnitudeMap) {
    const std::optional<MagnitudeScale> scale = stages_.magnitudeScale();
    // With no scale to show yet, the legend falls back to the fixed one.
    const bool fixed = !scale || *scale == fixedMagnitudeScale;
    const int top = scale ? scale->top : fixedMagnitudeScale.top;
    std::vector<LegendLabel> labels{{0, "0"}, {64, "64"}, {128, "128"}, {192, "192"}, {255, "255"}};
    // Labels are placed by ramp level, not by difference: with a fitted top of 37, the end at 255
    // reads 37.
    if (!fixed) labels = {{0, "0"}, {255, QString::number(top)}};
    const QString range = QString::fromUtf8(t::scaleRange).arg(0).arg(top);
    legend_->setLegend(QString::fromUtf8(t::magnitudeLegendTitle).arg(range), magnitudeLegend(),
                       std::move(labels));
  } else if (content == PaneContent::SignMap) {
    legend_->setLegend(QString(), signLegend(),
                       {{-1, QString::fromUtf8(t::signWorse)}, {0, QString::fromUtf8(t::signEqual)},
                        {1, QString::fromUtf8(t::signBetter)}});
  }
  legend_->setVisible(content == PaneContent::MagnitudeMap || content == PaneContent::SignMap);
}

bool CompareWindow::handleKey(int key) {
  switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomIn(); return true;
    case Qt::Key_Minus: zoomOut(); return true;
    case Qt::Key_0: fitPicture(); return true;
    case Qt::Key_1: showOneToOne(); return true;
    case Qt::Key_I: inspectPointedBlock(); return true;
    default: return false;
  }
}

void CompareWindow::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event->key())) QWidget::keyPressEvent(event);
}

// A combo box would take + - 0 1 as a search for one of its items.
bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
  // For other keys handleKey() returns false and the list gets them, so the arrows still change
  // its choice.
  if ((watched == fourth_ || watched == scale_) && event->type() == QEvent::KeyPress)
    return handleKey(static_cast<QKeyEvent*>(event)->key());
  return QWidget::eventFilter(watched, event);
}

void CompareWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitted_) view_.fit(paneSize());
}

// Refreshing at each show picks up stages that changed while the window was hidden.
void CompareWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
}

}  // namespace zub::shell

namespace zub::shell {

void CompareWindow::setInspectHook(BlockInspectHook hook) {
  inspectHook_ = std::move(hook);
  updateActions();
}

std::optional<PixelPlace> CompareWindow::pointedPixel() const {
  const auto point = pointed();
  const QSize size = stages_.pictureSize();
  if (!point || point->x() < 0 || point->y() < 0 || point->x() >= size.width() || point->y() >= size.height())
    return std::nullopt;
  return PixelPlace{static_cast<int>(point->y()), static_cast<int>(point->x())};
}

// The emptiness tests come first because calling an empty std::function throws
// std::bad_function_call.
bool CompareWindow::inspectionPossible() const {
  return inspectHook_.inspect && inspectHook_.possible && inspectHook_.possible();
}

// The first call, made by the constructor, creates the menu and its action; later calls only set
// the enabled state.
void CompareWindow::updateActions() {
  if (!inspect_) {
    menu_ = new QMenu(this);
    inspect_ = menu_->addAction(QString::fromUtf8(t::inspectBlock));
    inspect_->setObjectName("inspeccionarBloque");
    inspect_->setShortcut(QKeySequence(Qt::Key_I));
    inspect_->setShortcutContext(Qt::WidgetShortcut);  // the key itself is handled with the others
    connect(inspect_, &QAction::triggered, this, [this] { inspectPointedBlock(); });
  }
  inspect_->setEnabled(inspectionPossible() && pointedPixel().has_value());
}

void CompareWindow::inspectPointedBlock() {
  if (!inspectionPossible()) return;
  if (const auto pixel = pointedPixel()) inspectHook_.inspect(*pixel);
}

// The block under the pointer as the menu opens: the pixel the readout names.
void CompareWindow::contextMenuEvent(QContextMenuEvent* event) {
  // Needed at each opening, since hovered() does not update the action as the pointer moves.
  updateActions();
  menu_->popup(event->globalPos());
  event->accept();
}

}  // namespace zub::shell
