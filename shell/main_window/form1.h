#pragma once
// Form1, the main window: four stage frames, the toolbar and menus, the
// parameter fields, and the workflow that leads the user from one step to the
// next. The dispatcher reaches the window only through its frame, parameter
// and feedback ports and the run controls the window hands it.
//
// The class is split by concern: form1_layout.cpp (controls), form1_actions.cpp
// (toolbar, menus and their wiring), form1_workflow.cpp (start-up, step
// commands, closing), form1_parameters.cpp, form1_files.cpp (open and save),
// form1_help.cpp (help, paint, About), form1_cancel.cpp (after a stopped
// restoration), form1_port.cpp (the ports and the run controls),
// form1_results.cpp (the results window), form1_compare.cpp (the compare
// view), form1_inspector.cpp (the block inspector, opened from the compare
// view), form1_study.cpp (the parameter study) and form1_explanation.cpp (the
// page on how the algorithm works). The session's state is one value,
// SessionState; RunCancel stops a restoration.
#include <QElapsedTimer>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pipeline/frame_store.h"
#include "pipeline/principal.h"
#include "platform/program_launcher.h"
#include "platform/registry.h"
#include "session_state.h"
#include "shell/common/dialogs.h"
#include "shell/common/scaled_layout.h"
#include "work_folder.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QScreen;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace zub::shell {

class AboutBox;
class CompareWindow;
class ExplanationWindow;
class PictureView;
class InspectorWindow;
class ResultsWindow;
class RunCancel;
class StudyWindow;

// What the window needs of its surroundings; main() fills it from the
// system, tests with temporary folders, scripted dialogs and search paths.
struct Form1Setup {
  Dialogs* dialogs = nullptr;
  std::filesystem::path programFolder;  // the executable's folder
  std::filesystem::path cacheFolder;    // the user's cache, when the above is read-only
  Registry registry;
  ProgramLauncher launcher{""};
  // The shortest time between two repaints while an operation runs; unset,
  // one refresh of the window's screen.
  std::optional<std::chrono::milliseconds> repaintInterval;
  // The program's pool of threads for the restoration and the measures, made
  // by main() and outliving the window; nullptr: the calling thread alone.
  ParallelRows* threadPool = nullptr;
};

// The toolbar's indices, as the dispatch uses them.
enum ToolbarIndex : int {
  OpenButton = 4, SaveButton = 5, PaintButton = 10, ConfigButton = 11, Placeholder = 14,
  ContractButton = 15, ExpandButton = 17, GrayButton = 19, RunButton = 21, ToolbarItemCount = 21
};

class Form1 final : public QMainWindow, public FramePort, public ParameterPort, public FeedbackPort {
 public:
  explicit Form1(Form1Setup setup, QWidget* parent = nullptr);
  ~Form1() override;

  // Shows the window maximised over its screen's available area; without a
  // window manager to maximise it, it still covers the same area.
  void openMaximised();

  // --- Commands -------------------------------------------------------------
  void ToolbarButtonClick(int index);
  void OpenPicture();
  void SavePictureAs();
  void ValidateParameters();
  bool ParametersValidated() const;
  void EnableParameterFields();
  void ContractPicture();
  void ExpandPicture();
  void GrayPictures();
  void RunRestoration();
  bool RemoveWorkFiles(OnFailure onFailure);
  void CloseMainWindow();
  void ShowHelp();
  void HideHelp();
  void StartPaint();
  void ShowAbout();
  void ShowExplanation();
  void ShowResults();
  void ShowCompare();
  // The block inspector on the block under a pixel (from the top line and the
  // left, as the compare view names it) of the last restoration.
  void InspectBlock(int fila, int columna);
  bool BlockInspectionPossible() const;
  void ShowStudy();

  // --- What tests and tools may look at --------------------------------------
  QAction* toolbarItem(int index) const;  // 1 to 21
  const FrameStore& frames() const noexcept { return frames_; }
  const std::filesystem::path& fich() const noexcept { return fich_; }
  const QString& file1() const noexcept { return file1_; }
  AboutBox* aboutBox() const;
  ExplanationWindow* explanationWindow() const;
  ResultsWindow* resultsWindow() const;
  // The last completed restoration's summary; nullptr before the first one.
  const RunSummary* lastRun() const noexcept { return principal_.lastRun(); }
  bool operationRunning() const noexcept { return session_.running.has_value(); }
  // The factor the designed places, sizes and fonts are shown at (1 as drawn).
  double layoutScale() const noexcept;
  const PipelineState& pipelineState() const noexcept { return principal_.state(); }
  // Whether the gray step has turned the current Picture1 gray.
  bool originalIsGray() const noexcept { return session_.originalGray; }
  const SessionState& session() const noexcept { return session_; }
  // The opened picture in colour: Picture1 until the gray step, a copy after.
  const Picture* colourOriginal() const;
  CompareWindow* compareWindow() const;
  InspectorWindow* inspectorWindow() const;
  StudyWindow* studyWindow() const;

  // --- FramePort --------------------------------------------------------------
  const Picture* picture(Frame frame) const override { return frames_.picture(frame); }
  Picture* changePicture(Frame frame) override { return frames_.picture(frame); }
  void loadPicture(Frame frame, const std::filesystem::path& file) override;
  std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) override;
  void savePicture(Frame frame, const std::filesystem::path& file) override;
  void repaint(Frame frame) override;
  std::filesystem::path workFolder() override { return workFolder_; }
  // --- ParameterPort ----------------------------------------------------------
  std::string parameterText(ParameterField field) override;
  std::optional<double> parseNumber(std::string_view text) override;
  void enableParameter(ParameterField field) override;
  void focusParameter(ParameterField field) override;
  // --- FeedbackPort -----------------------------------------------------------
  void setProgressVisible(bool visible) override;
  void setProgressMin(float value) override;
  void setProgressMax(float value) override;
  void setProgressValue(float value) override;
  float progressValue() override { return progress_.value; }
  void setDefaultPointer() override;
  void beep() override;
  void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Layout (form1_layout.cpp).
  void buildWindow();
  void buildStrips();
  void buildFrames();
  void buildParameterFrame();
  void buildParameterField(ParameterField field, const char* name, const char* labelName,
                           const char* caption, int top, int height, double points);
  void buildTextBoxes();
  void relayout();
  // A window beside this one opens clear of the toolbar, the progress bar and
  // Cancelar, within the screen.
  void placeClearOfControls(QWidget& window) const;
  void followScreen();
  void watchResolution(QScreen* screen);
  // What the dispatcher runs with (form1_port.cpp): the clock's seed, every
  // core, no row team, and the stop asked for by Esc or Cancelar.
  RunControls runControls();
  // Stopping a restoration, through RunCancel (form1_cancel.cpp).
  bool restorationStopRequested();
  void restorationCancelled();
  // After a stopped restoration (form1_cancel.cpp).
  void showCancelled();
  // Toolbar and menus (form1_actions.cpp).
  void buildToolbar();
  void buildMenus();
  void buildViewMenu();
  void wireActions();
  void updateActions();
  // Workflow (form1_workflow.cpp).
  void startUp();
  void stepButtonClick(int index);
  void runOperation(ImageOperation operation);
  int16 pictureWidth() const;
  void moveTo(Stage stage);
  bool holdsPicture(Frame frame) const { return frames_.picture(frame) != nullptr; }
  // Parameters (form1_parameters.cpp).
  void lockParameterFields();
  void setFieldBackground(QLineEdit* field, const QColor& colour);
  void showFieldFocus(QLineEdit* edit, bool focused);
  QLineEdit* field(ParameterField which) const { return fields_[static_cast<int>(which)]; }
  // Files (form1_files.cpp).
  FileDialogSetup fileDialog(const char* title, const char* filter) const;
  void resetForOpenedPicture(const QString& file, Picture opened);
  const char* saveRefusal(int16 choice) const;
  void saveFrame(Frame frame, const QString& file);
  // Repaints while an operation runs (form1_port.cpp).
  void repaintSoon();
  void flushRepaints();
  qint64 repaintMilliseconds() const;
  static bool isUserInput(const QEvent* event);
  PictureView* view(Frame frame) const { return views_[static_cast<int>(frame)]; }
  void message(const char* text, const char* title, MessageIcon icon);
  // The results window (form1_results.cpp).
  void showLastRun();
  // The compare view (form1_compare.cpp).
  void keepColourOriginal();
  void stagesChanged();
  // The parameter study window (form1_study.cpp).
  std::array<std::string, 4> studyFixedParameters();  // umbral, iteraciones, ws, poblacion

  Dialogs& dialogs_;
  std::filesystem::path programFolder_;
  std::filesystem::path workFolder_;
  Registry registry_;
  ProgramLauncher launcher_;
  ParallelRows* threadPool_;
  QLocale locale_;  // the user's, for every number read or written

  FrameStore frames_;
  // The work folder is the window's own: a failure clears it.
  Principal principal_{*this, *this, *this, runControls(), WorkFilesOnFailure::Removed};
  QString file1_;
  std::filesystem::path fich_;
  SessionState session_;
  // Picture1 as opened, kept when the gray step is about to turn it gray.
  std::optional<Picture> colourOriginal_;

  bool inputHeld_ = false;  // from an operation's start until its queued input is dropped
  bool asking_ = false;     // a message box is up: its input must get through
  bool closePending_ = false;
  std::optional<std::chrono::milliseconds> repaintInterval_;
  QElapsedTimer sinceFlush_;
  std::array<bool, 4> dirty_{};
  struct { float min = 0, max = 100, value = 0; } progress_;

  // Controls, and the scale they are shown at.
  ScaledLayout layout_;
  QMetaObject::Connection screenWatch_;
  QMetaObject::Connection resolutionWatch_;
  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  std::array<QAction*, ToolbarItemCount + 1> toolbarItems_{};  // [0] unused
  std::array<PictureView*, 4> views_{};
  std::array<QLineEdit*, 4> fields_{};
  QGroupBox* frame5_ = nullptr;
  QPushButton* command1_ = nullptr;
  QProgressBar* progess_ = nullptr;
  std::unique_ptr<RunCancel> cancel_;
  QTextEdit* txtayuda_ = nullptr;
  QAction* nuevo_ = nullptr;
  QAction* abrir_ = nullptr;
  QAction* guardar_ = nullptr;
  QAction* cerrar_ = nullptr;
  QAction* config_ = nullptr;
  QAction* explicacion_ = nullptr;
  QAction* noExplicacion_ = nullptr;
  QAction* comoFunciona_ = nullptr;
  QAction* acerca_ = nullptr;
  QAction* resultados_ = nullptr;
  QAction* comparar_ = nullptr;
  QAction* estudio_ = nullptr;
  QPointer<AboutBox> about_;
  QPointer<ExplanationWindow> explanation_;
  QPointer<ResultsWindow> results_;
  QPointer<CompareWindow> compare_;
  QPointer<InspectorWindow> inspector_;
  QPointer<StudyWindow> study_;
};

}  // namespace zub::shell
