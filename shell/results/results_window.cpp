#include "results_window.h"

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

#include "platform/atomic_write.h"
#include "report/report_file.h"
#include "report/run_report.h"
#include "results_chart.h"
#include "results_format.h"
#include "shell/common/texts.h"

namespace zub::shell {
namespace {

constexpr const char* candidateNames[] = {texts::candidateExpandedGray, texts::candidateZoomAveraged,
                                          texts::candidateZoomBilinear, texts::candidateRestored};
constexpr const char* detailNames[] = {"imagen", "semilla", "hilos", "area", "parametros", "tiempos"};

std::filesystem::path toPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString quoted(const QString& file) { return "«" + file + "»"; }

QTableWidgetItem* cell(const QString& text, const char* tooltip = nullptr) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (tooltip) item->setToolTip(QString::fromUtf8(tooltip));
  return item;
}

}  // namespace

ResultsWindow::ResultsWindow(Dialogs& dialogs, const QLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), locale_(locale) {
  setObjectName("resultados");
  setWindowTitle(QString::fromUtf8(texts::resultsTitle));
  build();
  showRun(nullptr, QString());
}

void ResultsWindow::build() {
  auto* layout = new QVBoxLayout(this);
  hint_ = new QLabel(QString::fromUtf8(texts::resultsHint), this);
  hint_->setObjectName("pista");
  hint_->setWordWrap(true);
  hint_->setAlignment(Qt::AlignCenter);
  layout->addWidget(hint_);

  content_ = new QWidget(this);
  auto* contentLayout = new QVBoxLayout(content_);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(buildTable(), 0);
  top->addWidget(buildDetails(), 1);
  contentLayout->addLayout(top);
  contentLayout->addWidget(buildChart(), 1);
  layout->addWidget(content_, 1);

  auto* buttons = new QHBoxLayout;
  saveReport_ = new QPushButton(QString::fromUtf8(texts::saveReportButton), this);
  saveReport_->setObjectName("guardarInforme");
  saveChart_ = new QPushButton(QString::fromUtf8(texts::saveChartButton), this);
  saveChart_->setObjectName("guardarGrafica");
  auto* close = new QPushButton(QString::fromUtf8(texts::closeButton), this);
  close->setObjectName("cerrar");
  buttons->addWidget(saveReport_);
  buttons->addWidget(saveChart_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(saveReport_, &QPushButton::clicked, this, [this] { saveReport(); });
  connect(saveChart_, &QPushButton::clicked, this, [this] { saveChart(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  resize(960, 720);
}

QGroupBox* ResultsWindow::buildTable() {
  auto* group = new QGroupBox(QString::fromUtf8(texts::resultsQualityGroup), content_);
  auto* layout = new QVBoxLayout(group);
  table_ = new QTableWidget(4, 3, group);
  table_->setObjectName("medidas");
  table_->setHorizontalHeaderLabels({QString::fromUtf8(texts::columnMse),
                                     QString::fromUtf8(texts::columnPsnr),
                                     QString::fromUtf8(texts::columnSsim)});
  QStringList rows;
  for (const char* name : candidateNames) rows << QString::fromUtf8(name);
  table_->setVerticalHeaderLabels(rows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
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
  const char* labels[] = {texts::labelPicture, texts::labelSeed,       texts::labelThreads,
                          texts::labelArea,    texts::labelParameters, texts::labelTimes};
  for (std::size_t k = 0; k < std::size(labels); ++k) {
    auto* value = new QLabel(group);
    value->setObjectName(detailNames[k]);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromUtf8(labels[k]), value);
  }
  return group;
}

QGroupBox* ResultsWindow::buildChart() {
  auto* group = new QGroupBox(QString::fromUtf8(texts::resultsChartGroup), content_);
  auto* layout = new QVBoxLayout(group);
  chartView_ = new QChartView(group);
  chartView_->setObjectName("grafica");
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumHeight(320);
  layout->addWidget(chartView_);
  return group;
}

QChart* ResultsWindow::chart() const { return chartView_->chart(); }

QLabel* ResultsWindow::runDetail(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

void ResultsWindow::showRun(const RunSummary* run, const QString& picture) {
  run_ = run ? std::optional<RunSummary>(*run) : std::nullopt;
  picture_ = picture;
  hint_->setVisible(!run_);
  content_->setVisible(run_.has_value());
  saveReport_->setEnabled(run_.has_value());
  saveChart_->setEnabled(run_.has_value());
  if (!run_) return;
  fillTable();
  fillDetails();
  fillChart();
}

void ResultsWindow::fillTable() {
  for (int row = 0; row < 4; ++row) {
    if (!run_->measures) {
      for (int column = 0; column < 3; ++column)
        table_->setItem(row, column, cell(QString::fromUtf8(texts::notMeasured)));
      continue;
    }
    const QualityMeasures& m = (*run_->measures)[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, cell(formatMse(locale_, m.mse)));
    table_->setItem(row, 1, cell(formatPsnr(locale_, m.psnrDb), m.psnrDb ? nullptr : texts::psnrEqual));
    table_->setItem(row, 2, cell(formatSsim(locale_, m.ssim), m.ssim ? nullptr : texts::ssimTooSmall));
  }
  table_->resizeColumnsToContents();
}

void ResultsWindow::fillDetails() {
  const RunSummary& r = *run_;
  const QString seed = QString::number(r.seed);
  runDetail("imagen")->setText(picture_);
  runDetail("semilla")->setText(seed + "\n" + QString::fromUtf8(texts::seedRepeat).arg(seed));
  runDetail("hilos")->setText(locale_.toString(r.threads));
  runDetail("area")->setText(
      QString::fromUtf8(texts::areaFormat).arg(locale_.toString(r.rows), locale_.toString(r.columns)));
  runDetail("parametros")
      ->setText(QString::fromUtf8(texts::parametersFormat)
                    .arg(QString::fromStdString(r.parameters.umbral),
                         QString::fromStdString(r.parameters.iteraciones),
                         QString::fromStdString(r.parameters.ws),
                         QString::fromStdString(r.parameters.poblacion)));
  const StageSeconds& s = r.seconds;
  runDetail("tiempos")->setText(QString::fromUtf8(texts::timesFormat)
                                    .arg(formatSeconds(locale_, s.opening),
                                         formatSeconds(locale_, s.contraction),
                                         formatSeconds(locale_, s.expansion), formatSeconds(locale_, s.gray),
                                         formatSeconds(locale_, s.restoration)));
}

// The view owns the chart it shows and deletes the one it replaces.
void ResultsWindow::fillChart() {
  QChart* old = chartView_->chart();
  chartView_->setChart(convergenceChart(run_->convergence, locale_));
  delete old;
}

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
  if (const auto failure = writeReportFile(toPath(*file), json))
    dialogs_.message(QString::fromStdString(failure->reason), QString::fromUtf8(texts::saveReportFailedTitle),
                     MessageIcon::Critical);
}

void ResultsWindow::saveChart() {
  if (!run_) return;
  const auto file =
      dialogs_.saveFile(dialogFor(texts::saveChartTitle, texts::saveChartName, texts::saveChartFilter));
  if (!file) return;
  const QByteArray bytes = renderWidget(*chartView_, chartFormatFor(*file));
  const auto failure = writeFileAtomically(
      toPath(*file), std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  if (!failure) return;
  dialogs_.message(QString::fromUtf8(texts::saveChartFailedPrefix) + quoted(*file) + ": " +
                       QString::fromUtf8(writeFailureReason(failure->failure).data(),
                                         static_cast<qsizetype>(writeFailureReason(failure->failure).size())),
                   QString::fromUtf8(texts::saveChartFailedTitle), MessageIcon::Critical);
}

}  // namespace zub::shell
