#pragma once
// "Estudio de parámetros": a window beside the main one that sweeps one
// restoration parameter over its values, each with several seeds, on copies
// of the picture the main window has turned gray, on a thread of its own; it
// draws the PSNR of every value as mean ± deviation against the references
// and tabulates it, and saves the rows as the command-line tool's study CSV
// and the chart as PNG or SVG. Closing it stops the study.
#include <QLocale>
#include <QString>
#include <QWidget>
#include <QElapsedTimer>
#include <optional>
#include <string>

#include "shell/common/dialogs.h"
#include "study/grayed_study.h"
#include "study_points.h"
#include "study_request.h"
#include "study_thread.h"

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zub::shell {

// What the main window hands the study: copies, nothing of its own.
struct StudyInputs {
  study::GrayedStages stages;
  // The validated fields, or the defaults, read with a point.
  study::ParameterTexts fixed = study::defaultParameterTexts();
  QString picture;  // the opened picture's path: the CSV's imagen column
  study::StudyResources resources;  // the pool and the threads (no stop, no progress)
};

class StudyWindow final : public QWidget {
 public:
  // typedNumbers: the locale the main window reads numbers in; figures are
  // shown in shownNumbersLocale of it.
  StudyWindow(Dialogs& dialogs, const QLocale& typedNumbers, StudyInputs inputs, QWidget* parent);
  ~StudyWindow() override;

  void runStudy();
  void cancelStudy();  // keeps the finished runs
  void saveCsv();
  void saveChart();

  // --- What tests and tools may look at --------------------------------------
  bool running() const noexcept { return runner_ != nullptr; }
  const std::string& csv() const noexcept { return csv_; }  // the study's CSV so far
  std::size_t finishedRuns() const noexcept { return points_ ? points_->runs() : 0; }
  std::uint64_t plannedRuns() const noexcept { return check_.runs; }
  const RequestCheck& check() const noexcept { return check_; }
  QChart* chart() const noexcept { return chart_; }
  QChartView* chartView() const noexcept { return chartView_; }
  QTableWidget* table() const noexcept { return table_; }
  QPushButton* runButton() const noexcept { return run_; }
  QPushButton* cancelButton() const noexcept { return cancel_; }
  QLabel* status() const noexcept { return status_; }
  QProgressBar* progressBar() const noexcept { return progress_; }
  QWidget* field(const char* name) const;  // by object name

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  QWidget* buildChoice();
  void recheck();
  void showFixed();
  void updateButtons();
  StudyRequest request() const;
  void runFinished(std::uint64_t index, const RunSummary& run);
  void runProgress(std::uint64_t index, double share);
  void studyEnded(StudyCallbacks::End end, const std::string& reason);
  void stopRunner();
  void fillTable();
  QString timeText(double seconds) const;
  void saveBytes(const QString& file, const QByteArray& bytes);

  Dialogs& dialogs_;
  QLocale typed_, shown_;
  StudyInputs inputs_;
  RequestCheck check_;
  std::optional<study::StudyPlan> plan_;  // of the study shown
  std::optional<StudyPoints> points_;
  std::string csv_;
  StudyThread* runner_ = nullptr;  // a child; deleted when the study ends
  QElapsedTimer clock_;

  QComboBox* parameter_ = nullptr;
  QRadioButton* range_ = nullptr;
  QRadioButton* list_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QLineEdit* step_ = nullptr;
  QLineEdit* values_ = nullptr;
  QLineEdit* repetitions_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QCheckBox* clockSeed_ = nullptr;
  QLabel* rangeMessage_ = nullptr;
  QLabel* listMessage_ = nullptr;
  QLabel* repetitionsMessage_ = nullptr;
  QLabel* runsMessage_ = nullptr;
  QLabel* fixed_ = nullptr;
  QPushButton* run_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* saveCsv_ = nullptr;
  QPushButton* saveChart_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace zub::shell
