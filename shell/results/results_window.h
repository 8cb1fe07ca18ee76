#pragma once
// "Resultados": a window beside the main one with what the last restoration
// achieved: the four candidates measured against the original in gray, the
// seed (to repeat the run with the command-line tool), the parameters and
// stage times, and the convergence plot. It can save the same JSON report as
// the command-line tool, and the plot as PNG or SVG. Before the first
// restoration it shows only a short hint.
#include <QLocale>
#include <QString>
#include <QWidget>
#include <optional>

#include "pipeline/run_summary.h"
#include "shell/common/dialogs.h"

class QChart;
class QChartView;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zub::shell {

class ResultsWindow final : public QWidget {
 public:
  ResultsWindow(Dialogs& dialogs, const QLocale& locale, QWidget* parent);

  // Shows a restoration (a copy is kept), or the hint when run is nullptr.
  // picture: the opened picture's path, for the report and the dialogs.
  void showRun(const RunSummary* run, const QString& picture);

  void saveReport();
  void saveChart();

  // --- What tests and tools may look at --------------------------------------
  bool holdsRun() const noexcept { return run_.has_value(); }
  QLabel* hint() const noexcept { return hint_; }
  QTableWidget* table() const noexcept { return table_; }
  QChart* chart() const;
  QChartView* chartView() const noexcept { return chartView_; }
  QLabel* runDetail(const char* name) const;  // "semilla", "hilos", "area", "parametros", "tiempos", "imagen"

 private:
  void build();
  QGroupBox* buildTable();
  QGroupBox* buildDetails();
  QGroupBox* buildChart();
  void fillTable();
  void fillDetails();
  void fillChart();
  FileDialogSetup dialogFor(const char* title, const char* fileName, const char* filter) const;

  Dialogs& dialogs_;
  QLocale locale_;
  std::optional<RunSummary> run_;
  QString picture_;

  QLabel* hint_ = nullptr;
  QWidget* content_ = nullptr;
  QTableWidget* table_ = nullptr;
  QChartView* chartView_ = nullptr;
  QPushButton* saveReport_ = nullptr;
  QPushButton* saveChart_ = nullptr;
};

}  // namespace zub::shell
