/*
 * Lets the user choose a parameter and its values, runs the study and shows its results as they
 * come. A change in the fields goes through recheck(), which keeps the outcome in check_ and sets
 * the messages and buttons. runStudy() copies the plan, starts the points and the CSV text afresh
 * and creates the runner, whose callbacks arrive on the window's thread and feed the table, the
 * chart and the progress. The runner must be gone before the window is, and check_ must not change
 * while a study runs, since the progress counts with its runs.
 */
#include "study_window.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "platform/atomic_write.h"
#include "shell/common/number_format.h"
#include "study/study_csv.h"
#include "study_chart.h"
#include "study_texts.h"

namespace zub::shell {
namespace {

// The order of the table's columns: build() lists the headings in it and fillTable() places the
// cells by it. ColumnCount comes last so that it gives the number of columns.
enum Column { ValueColumn, RunsColumn, PsnrColumn, UnsmoothedColumn, SsimColumn, ColumnCount };

// The progress bar counts thousandths of the study.
constexpr int progressSteps = 1000;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

std::filesystem::path toPath(const QString& file) {
  // encodeName gives the bytes Qt itself uses for a file name, which need not be those of
  // toStdString().
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QLabel* messageLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
  label->setPalette(palette);
  label->hide();
  return label;
}

void showMessage(QLabel& label, const std::string& first, const std::string& second = {},
                 const std::string& third = {}) {
  QStringList lines;
  // Empty messages leave no blank line, and with no message at all the label is hidden, which
  // frees its row.
  for (const std::string* text : {&first, &second, &third})
    if (!text->empty()) lines << fromStd(*text);
  label.setText(lines.join('\n'));
  label.setVisible(!lines.isEmpty());
}

QLineEdit* lineEdit(const char* name, const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

// "31,23 ± 0,05", "31,23 ± —", "—", in the shown locale.
QString spreadText(const QLocale& shown, const std::vector<double>& values, int decimals) {
  // Mean and deviation get the same number of decimals: fillTable() asks for two for PSNR and four
  // for SSIM.
  const auto spread = study::spreadOf(values);
  if (!spread) return QString::fromUtf8(texts::studyNoValue);
  return shown.toString(spread->mean, 'f', decimals) + QStringLiteral(" ± ") +
         (spread->deviation ? shown.toString(*spread->deviation, 'f', decimals) : QString::fromUtf8(texts::studyNoValue));
}

QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Whole seconds since 1970, so two studies started within the same second get the same first seed.
std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

}  // namespace

StudyWindow::StudyWindow(Dialogs& dialogs, const QLocale& typedNumbers, StudyInputs inputs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), typed_(typedNumbers), shown_(shownNumbersLocale(typedNumbers)),
      inputs_(std::move(inputs)) {
  setObjectName("estudio");
  setWindowTitle(QString::fromUtf8(texts::studyTitle));
  build();
  // Sets the first state of the messages and buttons; it reads inputs_ and the widgets, so it
  // comes after build().
  recheck();
}

// Qt deletes child objects only after this class's own members are gone, so the runner is ended
// here, while they still exist.
StudyWindow::~StudyWindow() { stopRunner(); }

// Finds a child by its object name at any depth, null when none has it. The names set while
// building are therefore relied on and must stay unique.
QWidget* StudyWindow::field(const char* name) const { return findChild<QWidget*>(name); }

void StudyWindow::build() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildChoice());

  auto* progressRow = new QHBoxLayout;
  progress_ = new QProgressBar(this);
  progress_->setObjectName("progreso");
  progress_->setRange(0, progressSteps);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  status_ = new QLabel(QString::fromUtf8(texts::studyWaiting), this);
  status_->setObjectName("estado");
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(status_, 2);
  layout->addLayout(progressRow);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  chart_ = new QChart;
  chartView_ = new QChartView(chart_, splitter);
  chartView_->setObjectName("grafica");
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumHeight(300);
  table_ = new QTableWidget(0, ColumnCount, splitter);
  table_->setObjectName("tabla");
  table_->setHorizontalHeaderLabels({QString::fromUtf8(texts::studyColumnValue), QString::fromUtf8(texts::studyColumnRuns),
                                     QString::fromUtf8(texts::studyColumnPsnr),
                                     QString::fromUtf8(texts::studyColumnPsnrUnsmoothed),
                                     QString::fromUtf8(texts::studyColumnSsim)});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  splitter->addWidget(chartView_);
  splitter->addWidget(table_);
  // Extra height is shared three to one in favour of the chart; setSizes() gives the heights to
  // start from.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({600, 250});
  layout->addWidget(splitter, 1);

  auto* buttons = new QHBoxLayout;
  run_ = new QPushButton(QString::fromUtf8(texts::studyRunButton), this);
  run_->setObjectName("ejecutar");
  cancel_ = new QPushButton(QString::fromUtf8(texts::studyCancelButton), this);
  cancel_->setObjectName("cancelar");
  saveCsv_ = new QPushButton(QString::fromUtf8(texts::studySaveCsvButton), this);
  saveCsv_->setObjectName("guardarCsv");
  saveChart_ = new QPushButton(QString::fromUtf8(texts::studySaveChartButton), this);
  saveChart_->setObjectName("guardarGrafica");
  auto* close = new QPushButton(QString::fromUtf8(texts::studyCloseButton), this);
  close->setObjectName("cerrar");
  for (QPushButton* button : {run_, cancel_, saveCsv_, saveChart_}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  connect(run_, &QPushButton::clicked, this, [this] { runStudy(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelStudy(); });
  connect(saveCsv_, &QPushButton::clicked, this, [this] { saveCsv(); });
  connect(saveChart_, &QPushButton::clicked, this, [this] { saveChart(); });
  // Goes through closeEvent(), so that a running study is cancelled first.
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  resize(900, 860);
}

QWidget* StudyWindow::buildChoice() {
  auto* group = new QGroupBox(QString::fromUtf8(texts::studyChoiceGroup), this);
  auto* grid = new QGridLayout(group);
  parameter_ = new QComboBox(group);
  parameter_->setObjectName("parametro");
  for (const char* name : texts::studyParameterNames) parameter_->addItem(QString::fromUtf8(name));
  parameter_->setCurrentIndex(static_cast<int>(study::StudyParameter::Iteraciones));
  grid->addWidget(new QLabel(QString::fromUtf8(texts::studyParameterLabel), group), 0, 0);
  grid->addWidget(parameter_, 0, 1, 1, 3);

  range_ = new QRadioButton(QString::fromUtf8(texts::studyRangeChoice), group);
  range_->setObjectName("intervalo");
  range_->setChecked(true);
  list_ = new QRadioButton(QString::fromUtf8(texts::studyListChoice), group);
  list_->setObjectName("lista");
  from_ = lineEdit("desde", "1", group);
  to_ = lineEdit("hasta", "20", group);
  step_ = lineEdit("paso", "1", group);
  values_ = lineEdit("valores", "", group);
  grid->addWidget(range_, 1, 0);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(new QLabel(QString::fromUtf8(texts::studyFromLabel), group));
  rangeRow->addWidget(from_);
  rangeRow->addWidget(new QLabel(QString::fromUtf8(texts::studyToLabel), group));
  rangeRow->addWidget(to_);
  rangeRow->addWidget(new QLabel(QString::fromUtf8(texts::studyStepLabel), group));
  rangeRow->addWidget(step_);
  grid->addLayout(rangeRow, 1, 1, 1, 3);
  rangeMessage_ = messageLabel("avisoIntervalo", group);
  grid->addWidget(rangeMessage_, 2, 1, 1, 3);
  grid->addWidget(list_, 3, 0);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(new QLabel(QString::fromUtf8(texts::studyListLabel), group));
  listRow->addWidget(values_, 1);
  grid->addLayout(listRow, 3, 1, 1, 3);
  listMessage_ = messageLabel("avisoLista", group);
  grid->addWidget(listMessage_, 4, 1, 1, 3);

  repetitions_ = lineEdit("repeticiones", "3", group);
  seed_ = lineEdit("semilla", "1", group);
  clockSeed_ = new QCheckBox(QString::fromUtf8(texts::studyClockSeed), group);
  clockSeed_->setObjectName("semillaReloj");
  auto* seedRow = new QHBoxLayout;
  seedRow->addWidget(new QLabel(QString::fromUtf8(texts::studyRepetitionsLabel), group));
  seedRow->addWidget(repetitions_);
  seedRow->addWidget(new QLabel(QString::fromUtf8(texts::studySeedLabel), group));
  seedRow->addWidget(seed_);
  seedRow->addWidget(clockSeed_);
  seedRow->addStretch(1);
  grid->addLayout(seedRow, 5, 0, 1, 4);
  repetitionsMessage_ = messageLabel("avisoRepeticiones", group);
  grid->addWidget(repetitionsMessage_, 6, 0, 1, 4);

  fixed_ = new QLabel(group);
  fixed_->setObjectName("fijos");
  fixed_->setWordWrap(true);
  grid->addWidget(fixed_, 7, 0, 1, 4);
  runsMessage_ = new QLabel(group);
  runsMessage_->setObjectName("ejecuciones");
  runsMessage_->setWordWrap(true);
  grid->addWidget(runsMessage_, 8, 0, 1, 4);

  // Connected only once the starting values are in: recheck() also needs the buttons, which
  // build() makes after this group.
  for (QLineEdit* edit : {from_, to_, step_, values_, repetitions_, seed_})
    connect(edit, &QLineEdit::textChanged, this, [this] { recheck(); });
  connect(parameter_, &QComboBox::currentIndexChanged, this, [this] { recheck(); });
  // The two radio buttons share a parent and exclude each other, so range_ changes whenever list_
  // does and one connection is enough.
  connect(range_, &QRadioButton::toggled, this, [this] { recheck(); });
  connect(clockSeed_, &QCheckBox::toggled, this, [this] { recheck(); });
  return group;
}

StudyRequest StudyWindow::request() const {
  StudyRequest request;
  // The combo box was filled in this array's order and starts with a choice made, so its index
  // serves as the position here.
  request.parameter = study::allStudyParameters[static_cast<std::size_t>(parameter_->currentIndex())];
  request.list = list_->isChecked();
  request.from = from_->text().toStdString();
  request.to = to_->text().toStdString();
  request.step = step_->text().toStdString();
  request.values = values_->text().toStdString();
  request.repetitions = repetitions_->text().toStdString();
  // An empty seed asks checkRequest() for the clock's; a seed field left blank with the box
  // unticked comes to the same.
  request.firstSeed = clockSeed_->isChecked() ? std::string() : seed_->text().toStdString();
  request.fixed = inputs_.fixed;
  return request;
}

// Each field's message beside it; a study runs only when none has one.
void StudyWindow::recheck() {
  const bool list = list_->isChecked();
  for (QLineEdit* edit : {from_, to_, step_}) edit->setEnabled(!list);
  values_->setEnabled(list);
  seed_->setEnabled(!clockSeed_->isChecked());
  // Only the chosen mode's fields are checked, so the messages of the other mode come back empty
  // and its label is hidden.
  check_ = checkRequest(request());
  showFixed();
  showMessage(*rangeMessage_, check_.from, check_.to, check_.step);
  showMessage(*listMessage_, check_.values);
  showMessage(*repetitionsMessage_, check_.repetitions, check_.firstSeed);
  // Either the number of runs or the message about the values as a whole; when a single field has
  // a message, neither exists and the label is blank.
  runsMessage_->setText(check_.plan ? QString::fromUtf8(texts::studyRunsPrefix) + QString::number(check_.runs)
                                    : fromStd(check_.sweep));
  updateButtons();
}

// What the parameters not swept run with.
void StudyWindow::showFixed() {
  const auto swept = static_cast<std::size_t>(parameter_->currentIndex());
  QStringList fixed;
  // With the second parameter swept, the line lists Umbral, Ws and Población. The stored texts
  // have a point, which is turned into the shown locale's decimal mark.
  for (std::size_t k = 0; k < study::allStudyParameters.size(); ++k)
    if (k != swept)
      fixed << QString::fromUtf8(texts::studyParameterNames[k]) + " = " +
                   fromStd(inputs_.fixed[k]).replace('.', shown_.decimalPoint());
  fixed_->setText(QString::fromUtf8(texts::studyFixedPrefix) + fixed.join(", "));
}

void StudyWindow::updateButtons() {
  const bool busy = running();
  run_->setEnabled(!busy && check_.plan.has_value());
  cancel_->setEnabled(busy);
  // Finished runs can be saved while the study is still going on, and also after one that was
  // cancelled or failed.
  const bool rows = finishedRuns() > 0;
  saveCsv_->setEnabled(rows);
  saveChart_->setEnabled(rows);
  for (QWidget* choice : std::initializer_list<QWidget*>{parameter_, range_, list_, repetitions_, clockSeed_})
    choice->setEnabled(!busy);
  if (busy)
    for (QLineEdit* edit : {from_, to_, step_, values_, seed_}) edit->setEnabled(false);
}

void StudyWindow::runStudy() {
  if (running() || !check_.plan) return;
  // A copy, so that the clock's seed goes into the study's own plan and check_ stays as it was.
  plan_ = check_.plan;
  if (check_.seedFromClock) plan_->firstSeed = clockSeed();
  // The points and the runner must work from the same plan, because a run is known between them
  // only by its index.
  points_.emplace(*plan_);
  csv_ = std::string(study::studyCsvHeader);
  progress_->setValue(0);
  clock_.start();
  StudyCallbacks callbacks;
  // The callbacks hold a bare pointer to the window, which stays valid for them because the
  // runner, with its queue, is deleted first.
  callbacks.runFinished = [this](std::uint64_t index, const RunSummary& run) { runFinished(index, run); };
  callbacks.progress = [this](std::uint64_t index, double share) { runProgress(index, share); };
  callbacks.ended = [this](StudyCallbacks::End end, const std::string& reason) { studyEnded(end, reason); };
  runner_ = new StudyThread(inputs_.stages, *plan_, inputs_.resources, std::move(callbacks));
  runner_->setParent(this);
  status_->setText(QString::fromUtf8(texts::studyRunningNoEstimate).arg(1).arg(check_.runs));
  fillTable();
  fillStudyChart(*chart_, *points_, parameter_->currentText(), shown_);
  updateButtons();
}

void StudyWindow::cancelStudy() {
  if (!running()) return;
  stopRunner();
  status_->setText(QString::fromUtf8(texts::studyStopped).arg(finishedRuns()).arg(check_.runs));
  updateButtons();
}

// Waits for the study's thread: what it finished and queued is dropped with
// the runner, which is why the rows shown are exactly the runs told so far.
void StudyWindow::stopRunner() {
  if (!runner_) return;
  runner_->stop();
  // The runner's destructor waits until the run in progress has stopped, so the window doesn't
  // respond meanwhile. The pointer is cleared next, because cancelling and then destroying the
  // window comes through here twice.
  delete runner_;
  runner_ = nullptr;
}

void StudyWindow::closeEvent(QCloseEvent* event) {
  cancelStudy();
  event->accept();
}

void StudyWindow::runFinished(std::uint64_t index, const RunSummary& run) {
  const std::string picture = QFile::encodeName(inputs_.picture).toStdString();
  // The references are the same for every seed, so their rows are written once, ahead of the first
  // run's row. This counts on the runner telling the runs in order from 0.
  if (index == 0) csv_ += study::referenceRows(picture, run);
  csv_ += study::runRow(picture, run);
  points_->add(index, run);
  fillTable();
  fillStudyChart(*chart_, *points_, parameter_->currentText(), shown_);
  // The next index with share 0 means that this run is whole and the next not begun; after the
  // last run the share done is exactly 1.
  runProgress(index + 1, 0);
  updateButtons();
}

// The time left: the time so far spread over the share done.
void StudyWindow::runProgress(std::uint64_t index, double share) {
  const double runs = static_cast<double>(std::max<std::uint64_t>(check_.runs, 1));
  // Example: with 60 runs, index 15 and share 0, done is 0.25 and the bar stands at 250. If 30 s
  // have passed, the time left is 30 × 0.75 / 0.25 = 90 s, and the text names run 16 of 60.
  const double done = std::min((static_cast<double>(index) + share) / runs, 1.0);
  progress_->setValue(static_cast<int>(std::lround(done * progressSteps)));
  const double elapsed = static_cast<double>(clock_.elapsed()) / 1000.0;
  // After the last of 60 runs, runFinished() passes index 60; the limit keeps the text at run 60
  // instead of 61.
  const auto shownRun = std::min<std::uint64_t>(index + 1, check_.runs);
  // With nothing done there is no rate to go by and the division would be by zero, so the text
  // without an estimate stays.
  if (done > 0)
    status_->setText(QString::fromUtf8(texts::studyRunning).arg(shownRun).arg(check_.runs).arg(
        timeText(elapsed * (1 - done) / done)));
}

void StudyWindow::studyEnded(StudyCallbacks::End end, const std::string& reason) {
  // The runner's thread has ended; it goes once this call is over.
  if (runner_) runner_->deleteLater();
  // This call comes from the runner's own runPosted(), so the runner can't be deleted on the spot.
  // Clearing the pointer now keeps stopRunner() from deleting it a second time.
  runner_ = nullptr;
  const double elapsed = static_cast<double>(clock_.elapsed()) / 1000.0;
  switch (end) {
    case StudyCallbacks::End::Finished:
      progress_->setValue(progressSteps);
      status_->setText(QString::fromUtf8(texts::studyFinished).arg(finishedRuns()).arg(timeText(elapsed)));
      break;
    case StudyCallbacks::End::Stopped:
      status_->setText(QString::fromUtf8(texts::studyStopped).arg(finishedRuns()).arg(check_.runs));
      break;
    case StudyCallbacks::End::Failed:
      status_->setText(QString::fromUtf8(texts::studyFailedPrefix) + fromStd(reason));
      break;
  }
  recheck();
}

QString StudyWindow::timeText(double seconds) const {
  // Rounding comes before the choice of form: 59.4 s stays in seconds with its decimal, 59.6 s
  // becomes 1 min 0 s, and 125.5 s becomes 2 min 6 s. The seconds beside the minutes thus never
  // read 60.
  const auto whole = static_cast<long long>(std::lround(seconds));
  if (whole >= 60) return QString::fromUtf8(texts::studyMinutes).arg(whole / 60).arg(whole % 60);
  return QString::fromUtf8(texts::studySeconds).arg(shown_.toString(seconds, 'f', 1));
}

void StudyWindow::fillTable() {
  const auto points = points_ ? points_->points() : std::vector<const ValuePoint*>{};
  // The cells are made anew each time; setItem() hands each one to the table, which deletes the
  // one it replaces.
  table_->setRowCount(static_cast<int>(points.size()));
  for (int row = 0; row < static_cast<int>(points.size()); ++row) {
    const ValuePoint& point = *points[static_cast<std::size_t>(row)];
    table_->setItem(row, ValueColumn, cell(fromStd(point.value).replace('.', shown_.decimalPoint())));
    table_->setItem(row, RunsColumn, cell(shown_.toString(static_cast<qulonglong>(point.runs))));
    table_->setItem(row, PsnrColumn, cell(spreadText(shown_, point.psnr, 2)));
    table_->setItem(row, UnsmoothedColumn, cell(spreadText(shown_, point.psnrUnsmoothed, 2)));
    table_->setItem(row, SsimColumn, cell(spreadText(shown_, point.ssim, 4)));
  }
}

void StudyWindow::saveCsv() {
  if (finishedRuns() == 0) return;
  FileDialogSetup setup{QString::fromUtf8(texts::studySaveCsvTitle), {}, QString::fromUtf8(texts::studySaveCsvName),
                        QString::fromUtf8(texts::studySaveCsvFilter)};
  const auto file = dialogs_.saveFile(setup);
  if (!file) return;
  // The text is read after the dialog has closed, so it includes whatever runs were told to the
  // window before then.
  saveBytes(*file, QByteArray(csv_.data(), static_cast<qsizetype>(csv_.size())));
}

void StudyWindow::saveChart() {
  if (finishedRuns() == 0) return;
  FileDialogSetup setup{QString::fromUtf8(texts::studySaveChartTitle), {},
                        QString::fromUtf8(texts::studySaveChartName), QString::fromUtf8(texts::studySaveChartFilter)};
  const auto file = dialogs_.saveFile(setup);
  if (!file) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The picture takes the view's present size, so a larger window gives a larger picture.
  const QSize size = chartView_->size();
  if (file->endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromUtf8(texts::studyChartTitle));
    // The painter ends with this block, ahead of saveBytes(): the SVG is complete in the buffer
    // only once painting has ended.
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    chartView_->render(&painter);
  } else {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner block ends the painting before the image is encoded.
      QPainter painter(&image);
      chartView_->render(&painter);
    }
    image.save(&buffer, "PNG");
  }
  saveBytes(*file, bytes);
}

void StudyWindow::saveBytes(const QString& file, const QByteArray& bytes) {
  const auto failure = writeFileAtomically(
      toPath(file), std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  if (!failure) return;
  // A view carries its length and need not end in a null, hence the size given to fromUtf8 below.
  const std::string_view reason = writeFailureReason(failure->failure);
  dialogs_.message(QString::fromUtf8(texts::studySaveFailedPrefix) + "«" + file + "»: " +
                       QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())),
                   QString::fromUtf8(texts::studySaveFailedTitle), MessageIcon::Critical);
}

}  // namespace zub::shell
