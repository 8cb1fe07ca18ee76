/*
 * Shows one restoration in a window of its own, and saves or copies what it shows. The widgets are
 * built once; showRun then replaces the kept copy of the run and refills the table, the details
 * and the plots from it. The plots' choices live both in plot_ and in the check boxes, and a
 * change goes through the box first, so that the two stay in step. Saving works from the kept run
 * and does its work only after the user has chosen a file.
 */
#include "results_window.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <span>
#include <vector>

#include "best_values.h"
#include "chart_data.h"
#include "platform/atomic_write.h"
#include "plot_stack.h"
#include "repeat_command.h"
#include "report/report_file.h"
#include "report/run_report.h"
#include "results_format.h"
#include "shell/common/number_format.h"
#include "shell/common/texts.h"

namespace zub::shell {
namespace {

// These are indexes as well as names: the header labels, and the arrays of marks and cells in
// fillTable, must list the columns in this same order. ColumnCount has to stay last.
enum Column { MseColumn, PsnrColumn, SsimColumn, GainColumn, ColumnCount };
// Row k is allCandidates[k]. The row titles follow that order, and fillTable reads the measures by
// the same index.
constexpr int rowCount = static_cast<int>(allCandidates.size());

// Goes through the 8-bit encoding that Qt gives file names for the system's own calls.
std::filesystem::path toPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString quoted(const QString& file) { return "«" + file + "»"; }

// The size is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The item has no owner until setItem hands it to the table. The flags leave out editing, and a
// null tooltip sets none.
QTableWidgetItem* cell(const QString& text, const char* tooltip = nullptr) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (tooltip) item->setToolTip(QString::fromUtf8(tooltip));
  return item;
}

// Adds to a tooltip that is already there instead of replacing it: the PSNR cell of an equal
// picture keeps its explanation and gets the mark's text on a second line.
void markBest(QTableWidgetItem& item) {
  QFont font = item.font();
  font.setBold(true);
  item.setFont(font);
  const QString best = QString::fromUtf8(texts::bestOfColumn);
  item.setToolTip(item.toolTip().isEmpty() ? best : item.toolTip() + "\n" + best);
}

// A column's values as compared for its best: equal pictures have no PSNR
// but the highest one there is.
struct ColumnValues {
  // Entry k of each vector belongs to allCandidates[k]. An empty entry means that the candidate
  // has no value in that column.
  std::vector<std::optional<double>> mse, psnr, ssim, gain;
};

ColumnValues columnValues(const CandidateMeasures& all) {
  ColumnValues v;
  const std::optional<double> doubling = measuresOf(all, Candidate::ExpandedGray).psnrDb;
  for (Candidate candidate : allCandidates) {
    const QualityMeasures& m = measuresOf(all, candidate);
    v.mse.push_back(m.mse);
    v.psnr.push_back(m.psnrDb ? *m.psnrDb : INFINITY);
    v.ssim.push_back(m.ssim);
    v.gain.push_back(m.psnrDb && doubling ? std::optional(*m.psnrDb - *doubling) : std::nullopt);
  }
  return v;
}

}  // namespace

// Two locales are kept: typedLocale_ goes into the repeat command, and locale_ writes the figures
// on show.
ResultsWindow::ResultsWindow(Dialogs& dialogs, const QLocale& typedNumbers, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dialogs_(dialogs),
      typedLocale_(typedNumbers),
      locale_(shownNumbersLocale(typedNumbers)) {
  setObjectName("resultados");
  setWindowTitle(QString::fromUtf8(texts::resultsTitle));
  build();
  // Has to follow build(), since showRun uses the hint, the scroll area and the buttons without
  // checking that they exist.
  showRun(nullptr, QString());
}

void ResultsWindow::build() {
  auto* layout = new QVBoxLayout(this);
  hint_ = new QLabel(QString::fromUtf8(texts::resultsHint), this);
  hint_->setObjectName("pista");
  hint_->setWordWrap(true);
  hint_->setAlignment(Qt::AlignCenter);
  layout->addWidget(hint_);

  // On a small screen the figures and plots keep a readable size and scroll.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("desplazamiento");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Must exist before the three group builders run, because they take it as the parent of their
  // boxes.
  content_ = new QWidget(scroll_);
  auto* contentLayout = new QVBoxLayout(content_);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(buildTable(), 0);
  top->addWidget(buildDetails(), 1);
  contentLayout->addLayout(top);
  contentLayout->addWidget(buildChart(), 1);
  scroll_->setWidget(content_);
  layout->addWidget(scroll_, 1);

  auto* buttons = new QHBoxLayout;
  saveReport_ = new QPushButton(QString::fromUtf8(texts::saveReportButton), this);
  saveReport_->setObjectName("guardarInforme");
  saveChart_ = new QPushButton(QString::fromUtf8(texts::saveChartButton), this);
  saveChart_->setObjectName("guardarGrafica");
  saveData_ = new QPushButton(QString::fromUtf8(texts::saveDataButton), this);
  saveData_->setObjectName("guardarDatos");
  auto* close = new QPushButton(QString::fromUtf8(texts::closeButton), this);
  close->setObjectName("cerrar");
  buttons->addWidget(saveReport_);
  buttons->addWidget(saveChart_);
  buttons->addWidget(saveData_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // The connections wait until here because copy_ is made in buildDetails and the check boxes in
  // buildChart. The starting states of the boxes were set before this point, so they trigger no
  // drawing.
  connect(saveReport_, &QPushButton::clicked, this, [this] { saveReport(); });
  connect(saveChart_, &QPushButton::clicked, this, [this] { saveChart(); });
  connect(saveData_, &QPushButton::clicked, this, [this] { saveData(); });
  connect(copy_, &QPushButton::clicked, this, [this] { copyCommand(); });
  connect(logarithmic_, &QCheckBox::toggled, this, [this](bool on) { setLogarithmic(on); });
  connect(seeds_, &QCheckBox::toggled, this, [this](bool on) { setSeedsShown(on); });
  connect(mean_, &QCheckBox::toggled, this, [this](bool on) { setMeanShown(on); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  resize(1000, 860);
}

QGroupBox* ResultsWindow::buildTable() {
  auto* group = new QGroupBox(QString::fromUtf8(texts::resultsQualityGroup), content_);
  auto* layout = new QVBoxLayout(group);
  table_ = new QTableWidget(rowCount, ColumnCount, group);
  table_->setObjectName("medidas");
  table_->setHorizontalHeaderLabels({QString::fromUtf8(texts::columnMse), QString::fromUtf8(texts::columnPsnr),
                                     QString::fromUtf8(texts::columnSsim), QString::fromUtf8(texts::columnGain)});
  QStringList rows;
  for (Candidate candidate : allCandidates) rows << QString::fromUtf8(candidateName(candidate));
  table_->setVerticalHeaderLabels(rows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  // The table grows to the size of its cells and shows no scroll bars of its own; when room is
  // short, the area around it scrolls.
  table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(table_);
  return group;
}

QGroupBox* ResultsWindow::buildDetails() {
  auto* group = new QGroupBox(QString::fromUtf8(texts::resultsRunGroup), content_);
  auto* form = new QFormLayout(group);
  // The object name is the only link to the label: runDetail searches for it later. A name changed
  // here must change in fillDetails too, or the search returns nullptr and the text is set through
  // it.
  const auto detail = [&](const char* name) {
    auto* value = new QLabel(group);
    value->setObjectName(name);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return value;
  };
  form->addRow(QString::fromUtf8(texts::labelPicture), detail("imagen"));
  form->addRow(QString::fromUtf8(texts::labelSeed), detail("semilla"));
  auto* repeat = new QHBoxLayout;
  QLabel* command = detail("orden");
  command->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  command->setToolTip(QString::fromUtf8(texts::repeatTooltip));
  copy_ = new QPushButton(QString::fromUtf8(texts::copyButton), group);
  copy_->setObjectName("copiar");
  repeat->addWidget(command, 1);
  repeat->addWidget(copy_, 0, Qt::AlignTop);
  form->addRow(QString::fromUtf8(texts::labelRepeat), repeat);
  form->addRow(QString::fromUtf8(texts::labelThreads), detail("hilos"));
  form->addRow(QString::fromUtf8(texts::labelArea), detail("area"));
  form->addRow(QString::fromUtf8(texts::labelParameters), detail("parametros"));
  form->addRow(QString::fromUtf8(texts::labelTimes), detail("tiempos"));
  return group;
}

QGroupBox* ResultsWindow::buildChart() {
  auto* group = new QGroupBox(QString::fromUtf8(texts::resultsChartGroup), content_);
  auto* layout = new QVBoxLayout(group);
  auto* options = new QHBoxLayout;
  logarithmic_ = new QCheckBox(QString::fromUtf8(texts::logarithmicScale), group);
  logarithmic_->setObjectName("escalaLogaritmica");
  seeds_ = new QCheckBox(QString::fromUtf8(texts::showSeeds), group);
  seeds_->setObjectName("semillas");
  // Taken from plot_, so that box and choice agree before the first click. The logarithmic box
  // needs no such line, as showRun sets it for each run.
  seeds_->setChecked(plot_.seedsShown);
  mean_ = new QCheckBox(QString::fromUtf8(texts::showMean), group);
  mean_->setObjectName("media");
  mean_->setChecked(plot_.meanShown);
  options->addWidget(logarithmic_);
  options->addWidget(mean_);
  options->addWidget(seeds_);
  options->addStretch(1);
  layout->addLayout(options);
  plots_ = new PlotStack(group);
  layout->addWidget(plots_, 1);
  return group;
}

// Asked of the view at each call and not kept, because each refill makes a new chart.
QChart* ResultsWindow::chart() const { return plots_->convergenceView()->chart(); }
QChart* ResultsWindow::qualityChart() const { return plots_->qualityView()->chart(); }
QChartView* ResultsWindow::chartView() const { return plots_->convergenceView(); }

// The label's text is the only place where the command is kept.
QString ResultsWindow::repeatCommand() const { return runDetail("orden")->text(); }

QLabel* ResultsWindow::runDetail(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

// Can be called again and again. The choice of scale is made anew for each run, while the choices
// about the mean and the seeds carry over from one run to the next.
void ResultsWindow::showRun(const RunSummary* run, const QString& picture) {
  // The copy lets the later saves and redraws work without the caller's object.
  run_ = run ? std::optional<RunSummary>(*run) : std::nullopt;
  picture_ = picture;
  hint_->setVisible(!run_);
  scroll_->setVisible(run_.has_value());
  for (QPushButton* button : {saveReport_, saveChart_, saveData_, copy_}) button->setEnabled(run_.has_value());
  if (!run_) {
    // Only the command is cleared, because repeatCommand() reads it back from its label. The other
    // figures keep their old text, out of sight inside the hidden scroll area.
    runDetail("orden")->clear();
    return;
  }
  // Each run starts from its own scale: logarithmic where the mean starts far
  // above the best.
  plot_.logarithmic = logarithmicByDefault(run_->convergence);
  {
    // Without the blocker the box's signal would reach choose() and draw the convergence once here
    // and again in fillCharts. The choice itself is already stored above.
    const QSignalBlocker quiet(logarithmic_);
    logarithmic_->setChecked(plot_.logarithmic);
  }
  fillTable();
  fillDetails();
  fillCharts();
}

// Each setItem replaces the cell of the run before, which the table then deletes. A run without
// measures must therefore write all the cells too, or old figures would stay.
void ResultsWindow::fillTable() {
  if (!run_->measures) {
    for (int row = 0; row < rowCount; ++row)
      for (int column = 0; column < ColumnCount; ++column)
        table_->setItem(row, column, cell(QString::fromUtf8(texts::notMeasured)));
    table_->resizeColumnsToContents();
    return;
  }
  const CandidateMeasures& all = *run_->measures;
  const ColumnValues values = columnValues(all);
  // One list of marks per column, in the order of Column, with an entry per row. Only the MSE is
  // better when lower.
  const std::vector<bool> best[] = {bestEntries(values.mse, Better::Lower),
                                    bestEntries(values.psnr, Better::Higher),
                                    bestEntries(values.ssim, Better::Higher),
                                    bestEntries(values.gain, Better::Higher)};
  for (int row = 0; row < rowCount; ++row) {
    const auto k = static_cast<std::size_t>(row);
    const QualityMeasures& m = all[k];
    // The cells are written from the measures themselves and not from the values compared, so an
    // equal picture shows the text for a missing PSNR. When the doubling itself has no PSNR, the
    // whole gain column stays blank.
    QTableWidgetItem* items[] = {
        cell(formatMse(locale_, m.mse)),
        cell(formatPsnr(locale_, m.psnrDb), m.psnrDb ? nullptr : texts::psnrEqual),
        cell(formatSsim(locale_, m.ssim), m.ssim ? nullptr : texts::ssimTooSmall),
        cell(values.gain[k] ? formatGain(locale_, *values.gain[k]) : QString())};
    for (int column = 0; column < ColumnCount; ++column) {
      if (best[column][k]) markBest(*items[column]);
      table_->setItem(row, column, items[column]);
    }
  }
  table_->resizeColumnsToContents();
}

void ResultsWindow::fillDetails() {
  const RunSummary& r = *run_;
  runDetail("imagen")->setText(picture_);
  // QString::number writes plain digits whatever the locale, with no group separators.
  runDetail("semilla")->setText(QString::number(r.seed));
  // Gets the locale of the typed parameters, not the one for the figures on show. The shell:: is
  // needed because the plain name would find the member function, which takes no arguments.
  runDetail("orden")->setText(shell::repeatCommand(r.parameters, r.seed, picture_, typedLocale_));
  runDetail("hilos")->setText(locale_.toString(r.threads));
  QString area = QString::fromUtf8(texts::areaFormat)
                     .arg(locale_.toString(r.gridColumns), locale_.toString(r.gridRows));
  // Columns of the picture outside the measured grid. With 100 columns and a grid of 97, 3 are
  // left out and the plural text names both 100 and 3; with exactly 1 left out the text takes only
  // the total, and with 0 nothing is added.
  const std::int32_t leftOut = r.columns - r.gridColumns;
  if (leftOut == 1) area += QString::fromUtf8(texts::areaOneLeftOut).arg(locale_.toString(r.columns));
  else if (leftOut > 1)
    area += QString::fromUtf8(texts::areaLeftOut).arg(locale_.toString(r.columns), locale_.toString(leftOut));
  runDetail("area")->setText(area);
  // All four texts go into a single arg call, which fills the places in one pass. With chained
  // calls, a parameter that held "%2" would itself be filled in.
  runDetail("parametros")
      ->setText(QString::fromUtf8(texts::parametersFormat)
                    .arg(QString::fromStdString(r.parameters.umbral),
                         QString::fromStdString(r.parameters.iteraciones),
                         QString::fromStdString(r.parameters.ws),
                         QString::fromStdString(r.parameters.poblacion)));
  const StageSeconds& s = r.seconds;
  // A stage without a time still takes its place in the sentence, through the text formatSeconds
  // has for it.
  runDetail("tiempos")->setText(QString::fromUtf8(texts::timesFormat)
                                    .arg(formatSeconds(locale_, s.opening),
                                         formatSeconds(locale_, s.contraction),
                                         formatSeconds(locale_, s.expansion), formatSeconds(locale_, s.gray),
                                         formatSeconds(locale_, s.restoration)));
}

void ResultsWindow::fillCharts() {
  // A run with no quality record passes nullptr for the second plot. As with the command, shell::
  // picks the free function over the member of the same name.
  plots_->showCharts(convergenceChart(run_->convergence, locale_, plot_),
                     run_->quality.empty() ? nullptr : shell::qualityChart(*run_, locale_));
  fillConvergence();
}

// The tooltip says where a logarithmic axis has put the zeros it cannot show.
void ResultsWindow::fillConvergence() {
  // Stays empty when the axis is linear or no line shown has a 0, and setting it then removes the
  // note of the plot before. The floor depends on plot_ because hiding a line can change the
  // smallest positive value: 0.02 puts the zeros at 0.002.
  QString floorNote;
  if (plot_.logarithmic)
    if (const auto floor = logarithmicFloor(run_->convergence, plot_))
      floorNote = QString::fromUtf8(texts::logarithmicZeroFloor).arg(locale_.toString(*floor, 'g', 3));
  plots_->convergenceView()->setToolTip(floorNote);
  logarithmic_->setToolTip(floorNote);
}

// A call from code with a new value only sets the box; its toggled signal calls the same setter
// again, now with both equal, and that second pass stores the choice and draws once. A click by
// the user arrives with the box already changed and goes straight to the second part.
void ResultsWindow::choose(bool& choice, QCheckBox& box, bool on) {
  if (on != box.isChecked()) {
    box.setChecked(on);  // comes back here through the box's signal
    return;
  }
  choice = on;
  // Before the first run the choice is stored without drawing, and showRun uses it later, except
  // for the scale, which it sets itself.
  if (run_) showConvergence();
}

void ResultsWindow::setLogarithmic(bool on) { choose(plot_.logarithmic, *logarithmic_, on); }
void ResultsWindow::setSeedsShown(bool shown) { choose(plot_.seedsShown, *seeds_, shown); }
void ResultsWindow::setMeanShown(bool shown) { choose(plot_.meanShown, *mean_, shown); }

// Replaces the upper plot only, since the quality chart does not depend on plot_. Needs a run:
// run_ is read here without a check.
void ResultsWindow::showConvergence() {
  plots_->showConvergence(convergenceChart(run_->convergence, locale_, plot_));
  fillConvergence();
}

void ResultsWindow::copyCommand() {
  if (run_) QGuiApplication::clipboard()->setText(repeatCommand());
}

// The dialog starts in the folder of the opened picture: for /fotos/a.png that is /fotos.
FileDialogSetup ResultsWindow::dialogFor(const char* title, const char* fileName, const char* filter) const {
  return {QString::fromUtf8(title), QFileInfo(picture_).absolutePath(), QString::fromUtf8(fileName),
          QString::fromUtf8(filter)};
}

void ResultsWindow::saveReport() {
  if (!run_) return;
  const auto file =
      dialogs_.saveFile(dialogFor(texts::saveReportTitle, texts::saveReportName, texts::saveReportFilter));
  if (!file) return;
  const std::string json = runReportJson(*run_, picture_.toStdString());
  // The failure brings its own complete reason, so it is shown as it is, without the prefix that
  // saveBytes adds.
  if (const auto failure = writeReportFile(toPath(*file), json))
    dialogs_.message(QString::fromStdString(failure->reason), QString::fromUtf8(texts::saveReportFailedTitle),
                     MessageIcon::Critical);
}

void ResultsWindow::saveChart() {
  if (!run_) return;
  const auto file =
      dialogs_.saveFile(dialogFor(texts::saveChartTitle, texts::saveChartName, texts::saveChartFilter));
  if (!file) return;
  // Draws the plots as they stand, with the current size, scale and hidden lines. The chosen name
  // decides the format: "plot.SVG" gives SVG, and a name without an ending gives PNG.
  saveBytes(*file, renderWidget(*plots_, chartFormatFor(*file)), texts::saveChartFailedPrefix,
            texts::saveChartFailedTitle);
}

void ResultsWindow::saveData() {
  if (!run_) return;
  const auto file = dialogs_.saveFile(dialogFor(texts::saveDataTitle, texts::saveDataName, texts::saveDataFilter));
  if (!file) return;
  // Takes the records and not plot_, so hiding the mean or the seeds on screen does not change
  // what is passed on.
  const std::string csv = convergenceCsv(run_->convergence, run_->quality);
  saveBytes(*file, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), texts::saveDataFailedPrefix,
            texts::saveDataFailedTitle);
}

// Shared by the plots and their numbers. Silent on success; on failure the message joins the
// prefix, the quoted file name and the reason.
void ResultsWindow::saveBytes(const QString& file, const QByteArray& bytes, const char* failedPrefix,
                              const char* failedTitle) {
  // The span only points into bytes, which the caller keeps alive until this call returns.
  const auto failure = writeFileAtomically(
      toPath(file), std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  if (!failure) return;
  dialogs_.message(QString::fromUtf8(failedPrefix) + quoted(file) + ": " +
                       fromView(writeFailureReason(failure->failure)),
                   QString::fromUtf8(failedTitle), MessageIcon::Critical);
}

}  // namespace zub::shell
