#include "compare_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "compare_legend_bar.h"
#include "compare_pane.h"
#include "compare_texts.h"

namespace zub::shell {
namespace {

namespace t = texts::compare;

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

constexpr Choice fixedPanes[] = {
    {PaneContent::OriginalGray, t::originalGray},
    {PaneContent::ExpandedGray, t::expandedGray},
    {PaneContent::Restored, t::restored},
};

QString captionOf(PaneContent content) {
  for (const Choice& c : fixedPanes)
    if (c.content == content) return QString::fromUtf8(c.caption);
  for (const Choice& c : fourthChoices)
    if (c.content == content) return QString::fromUtf8(c.caption);
  return {};
}

QString valueText(PaneContent content, std::optional<int> value) {
  if (!value) return QString::fromUtf8(t::readoutNone);
  if (content != PaneContent::SignMap) return QString::number(*value);
  if (*value > 0) return QString::fromUtf8(t::signValueBetter);
  return QString::fromUtf8(*value < 0 ? t::signValueWorse : t::signValueEqual);
}

QLabel* caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

constexpr double keyFactor = 2;

}  // namespace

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
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::build() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(6);
  PaneEvents events{[this] { viewChanged(true); }, [this](std::optional<QPointF> p) { hovered(p); },
                    [this] { fitPicture(); }};
  for (int i = 0; i < 4; ++i) {
    panes_[static_cast<std::size_t>(i)] = new ComparePane(stages_, view_, events, this);
    panes_[static_cast<std::size_t>(i)]->setObjectName(QString("panel%1").arg(i + 1));
  }
  for (int i = 0; i < 3; ++i) {
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption(fixedPanes[i].caption, cell));
    column->addWidget(panes_[static_cast<std::size_t>(i)], 1);
    panes_[static_cast<std::size_t>(i)]->setContent(fixedPanes[i].content);
    grid->addWidget(cell, i / 2, i % 2);
  }
  grid->addWidget(buildFourthCell(), 1, 1);
  readout_ = new QLabel(this);
  readout_->setObjectName("lectura");
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(readout_, 2, 0, 1, 2);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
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
  connect(fourth_, &QComboBox::currentIndexChanged, this,
          [this](int index) { showInFourth(fourthChoices[index].content); });
  legend_ = new LegendBar(cell);
  legend_->setObjectName("leyenda");
  // The legend gets a line of its own: beside the list, the sign map's three
  // entries do not fit a pane of a small screen.
  auto* header = new QHBoxLayout;
  header->addWidget(fourth_);
  header->addStretch(1);
  column->addLayout(header);
  column->addWidget(legend_);
  column->addWidget(panes_[3], 1);
  return cell;
}

void CompareWindow::showInFourth(PaneContent content) {
  for (int i = 0; i < static_cast<int>(std::size(fourthChoices)); ++i)
    if (fourthChoices[i].content == content && fourth_->currentIndex() != i) fourth_->setCurrentIndex(i);
  panes_[3]->setContent(content);
  updateLegend();
  updateReadout();
}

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
  viewChanged(false);
}

void CompareWindow::showOneToOne() {
  view_.oneToOne();
  viewChanged(true);
}

void CompareWindow::viewChanged(bool byUser) {
  if (byUser) fitted_ = false;
  for (ComparePane* each : panes_) each->update();
  updateReadout();
}

void CompareWindow::hovered(std::optional<QPointF> point) {
  hovered_ = point;
  std::optional<QPoint> pixel;
  if (point) pixel = QPoint(static_cast<int>(std::floor(point->x())), static_cast<int>(std::floor(point->y())));
  for (ComparePane* each : panes_) each->setMarked(pixel);
  updateReadout();
}

QString CompareWindow::readout() const { return readout_->text(); }

void CompareWindow::updateReadout() {
  const QString zoom = QString::fromUtf8(t::readoutZoom).arg(std::lround(view_.zoom() * 100));
  const QString separator = QString::fromUtf8(t::readoutSeparator);
  const QSize size = stages_.pictureSize();
  if (!hovered_ || hovered_->x() < 0 || hovered_->y() < 0 || hovered_->x() >= size.width() ||
      hovered_->y() >= size.height()) {
    readout_->setText(zoom + separator + QString::fromUtf8(t::readoutUsage));
    return;
  }
  const PixelPlace place{static_cast<int>(hovered_->y()), static_cast<int>(hovered_->x())};
  QString text = QString::fromUtf8(t::readoutPlace).arg(place.row).arg(place.column);
  for (const ComparePane* each : panes_)
    text += separator + captionOf(each->content()) + ": " +
            valueText(each->content(), stages_.valueAt(each->content(), place));
  readout_->setText(text + separator + zoom);
}

void CompareWindow::updateLegend() {
  const PaneContent content = panes_[3]->content();
  if (content == PaneContent::MagnitudeMap) {
    legend_->setLegend(QString::fromUtf8(t::magnitudeLegendTitle), magnitudeLegend(),
                       {{0, "0"}, {64, "64"}, {128, "128"}, {192, "192"}, {255, "255"}});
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
    default: return false;
  }
}

void CompareWindow::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event->key())) QWidget::keyPressEvent(event);
}

// The combo box would take + - 0 1 as a search for one of its items.
bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fourth_ && event->type() == QEvent::KeyPress)
    return handleKey(static_cast<QKeyEvent*>(event)->key());
  return QWidget::eventFilter(watched, event);
}

void CompareWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitted_) view_.fit(paneSize());
}

void CompareWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
}

}  // namespace zub::shell
