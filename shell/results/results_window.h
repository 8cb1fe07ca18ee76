#pragma once
// "Resultados": a window beside the main one with what the last restoration
// achieved: every candidate measured against the original in gray, with the
// best of each column marked; a command that repeats the run with the
// command-line tool; the seed, area measured, parameters and stage times; and
// the convergence above the quality of each generation's best. It can save
// the same JSON report as the command-line tool, the plots as PNG or SVG and
// their numbers as CSV. Before the first restoration it shows only a short
// hint.
#include <QLocale>
#include <QString>
#include <QWidget>
#include <optional>

#include "pipeline/run_summary.h"
#include "results_chart.h"
#include "shell/common/dialogs.h"

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace zub::shell {

class PlotStack;

class ResultsWindow final : public QWidget {
 public:
  // typedNumbers: the locale the main window reads the parameters in; the
  // figures are shown in shownNumbersLocale of it.
  ResultsWindow(Dialogs& dialogs, const QLocale& typedNumbers, QWidget* parent);

  // Shows a restoration (a copy is kept), or the hint when run is nullptr.
  // picture: the opened picture's path, for the report, the command and the
  // dialogs.
  void showRun(const RunSummary* run, const QString& picture);

  void saveReport();
  void saveChart();
  void saveData();
  void copyCommand();
  void setLogarithmic(bool on);
  void setSeedsShown(bool shown);
  void setMeanShown(bool shown);

  // --- What tests and tools may look at --------------------------------------
  bool holdsRun() const noexcept { return run_.has_value(); }
  QLabel* hint() const noexcept { return hint_; }
  QTableWidget* table() const noexcept { return table_; }
  QChart* chart() const;         // the convergence
  QChart* qualityChart() const;  // the best's PSNR; hidden when the run measured none
  QChartView* chartView() const;
  PlotStack* plots() const noexcept { return plots_; }  // what "Guardar gráfica" draws
  QCheckBox* logarithmicScale() const noexcept { return logarithmic_; }
  QCheckBox* seedsShown() const noexcept { return seeds_; }
  QCheckBox* meanShown() const noexcept { return mean_; }
  QString repeatCommand() const;  // empty before the first restoration
  // "semilla", "orden", "hilos", "area", "parametros", "tiempos", "imagen"
  QLabel* runDetail(const char* name) const;

 private:
  void build();
  QGroupBox* buildTable();
  QGroupBox* buildDetails();
  QGroupBox* buildChart();
  void fillTable();
  void fillDetails();
  void fillCharts();
  void fillConvergence();
  void showConvergence();
  // Sets one of the plot's choices from its box, which calls back here.
  void choose(bool& choice, QCheckBox& box, bool on);
  FileDialogSetup dialogFor(const char* title, const char* fileName, const char* filter) const;
  void saveBytes(const QString& file, const QByteArray& bytes, const char* failedPrefix, const char* failedTitle);

  Dialogs& dialogs_;
  QLocale typedLocale_, locale_;
  std::optional<RunSummary> run_;
  QString picture_;
  ConvergencePlotOptions plot_;

  QLabel* hint_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QTableWidget* table_ = nullptr;
  PlotStack* plots_ = nullptr;
  QCheckBox* logarithmic_ = nullptr;
  QCheckBox* seeds_ = nullptr;
  QCheckBox* mean_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* saveReport_ = nullptr;
  QPushButton* saveChart_ = nullptr;
  QPushButton* saveData_ = nullptr;
};

}  // namespace zub::shell
