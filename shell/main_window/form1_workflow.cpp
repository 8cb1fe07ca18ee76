// Start-up, the toolbar dispatch, the four step commands and closing. Each
// step moves the session to its next stage, and the buttons follow from it.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <algorithm>

#include "about_box.h"
#include "form1.h"
#include "run_cancel.h"
#include "shell/common/picture_view.h"
#include "shell/common/texts.h"
#include "shell/explanation/explanation_window.h"
#include "shell/results/results_window.h"

namespace zub::shell {

Form1::Form1(Form1Setup setup, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(*setup.dialogs),
      programFolder_(std::move(setup.programFolder)),
      workFolder_(chooseWorkFolder(programFolder_, setup.cacheFolder)),
      registry_(std::move(setup.registry)),
      launcher_(std::move(setup.launcher)),
      threadPool_(setup.threadPool),
      repaintInterval_(setup.repaintInterval) {
  buildWindow();
  wireActions();
  startUp();
}

Form1::~Form1() = default;

void Form1::startUp() {
  progess_->hide();
  for (auto which : {ParameterField::Umbral, ParameterField::Iter, ParameterField::WS,
                     ParameterField::Poblacion})
    field(which)->setEnabled(false);
  txtayuda_->hide();
  moveTo(Stage::NoPicture);
  // Clear what an earlier run left; the first failure ends the clean-up, and
  // none of it is worth a message.
  fich_ = workFolder_;
  RemoveWorkFiles(OnFailure::Stop);
  fich_.clear();
}

void Form1::ToolbarButtonClick(int index) {
  switch (index) {
    case OpenButton: OpenPicture(); break;
    case SaveButton: SavePictureAs(); break;
    case PaintButton: StartPaint(); break;
    case ConfigButton: EnableParameterFields(); break;
    case ContractButton:
    case ExpandButton:
    case GrayButton:
    case RunButton: stepButtonClick(index); break;
    default: break;  // separators and the placeholder
  }
}

void Form1::stepButtonClick(int index) {
  if (!holdsPicture(Frame::Picture1)) {
    message(texts::openFirst, texts::openFirstTitle, MessageIcon::Information);
    return;
  }
  switch (index) {
    case ContractButton: ContractPicture(); break;
    case ExpandButton: ExpandPicture(); break;
    case GrayButton: GrayPictures(); break;
    default:
      if (ParametersValidated()) RunRestoration();
      else message(texts::validateFirst, texts::validateFirstTitle, MessageIcon::Exclamation);
  }
}

void Form1::ContractPicture() {
  if (!holdsPicture(Frame::Picture2)) {
    message(texts::noPicture2, texts::noPicture2Title, MessageIcon::Critical);
    return;
  }
  fich_ = workFolder_;
  // The folder may be left from an earlier contraction; only a folder that
  // cannot be made at all stops the step.
  if (const auto failure = createWorkFolder(fich_)) {
    const QString text = QString::fromUtf8(texts::workFolderFailedPrefix) + "«" +
                         QString::fromStdString(fich_.string()) + "»: " +
                         QString::fromStdString(failure->reason);
    dialogs_.message(text, QString::fromUtf8(texts::workFolderFailedTitle), MessageIcon::Critical);
    return;
  }
  runOperation(Contract);
  session_.seedsOfThisPicture = false;
  moveTo(Stage::Contracted);
}

void Form1::ExpandPicture() {
  if (!holdsPicture(Frame::Picture2)) {
    message(texts::noPicture2, texts::noPicture2Title, MessageIcon::Critical);
    return;
  }
  runOperation(Expand);
  // A refused expansion keeps the seeds the pipeline had.
  session_.seedsOfThisPicture = principal_.stage() == 2;
  moveTo(Stage::Expanded);
}

void Form1::GrayPictures() {
  if (!holdsPicture(Frame::Picture2)) {
    message(texts::grayNoPicture, texts::grayNoPictureTitle, MessageIcon::Information);
    return;
  }
  keepColourOriginal();
  runOperation(ToGray);
  EnableParameterFields();
  moveTo(Stage::Grayed);
}

void Form1::RunRestoration() {
  if (!holdsPicture(Frame::Picture4)) {
    message(texts::runNoGray, texts::runNoGrayTitle, MessageIcon::Information);
    return;
  }
  const auto missing = [this](ParameterField which, const char* text, const char* title) {
    if (!field(which)->text().isEmpty()) return false;
    message(text, title, MessageIcon::Information);
    field(which)->setFocus();
    return true;
  };
  if (missing(ParameterField::Umbral, texts::runNoUmbral, texts::runNoUmbralTitle)) return;
  if (missing(ParameterField::Iter, texts::runNoIter, texts::runNoIterTitle)) return;
  if (!holdsPicture(Frame::Picture2)) {
    message(texts::noPicture2, texts::noPicture2Title, MessageIcon::Critical);
    return;
  }
  moveTo(Stage::Restored);
  cancel_->begin();
  runOperation(Restore);
  cancel_->end();
  setDefaultPointer();
  showLastRun();
  if (cancel_->cancelled()) showCancelled();
}

// The window paints but takes no input while the dispatcher runs (see
// flushRepaints); a close asked for meanwhile waits for the operation's end.
void Form1::runOperation(ImageOperation operation) {
  {
    // Input is held back from the start of the operation until the queue has
    // been emptied after its end.
    struct HeldInput {
      Form1& window;
      explicit HeldInput(Form1& w) : window(w) {
        window.inputHeld_ = true;
        qApp->installEventFilter(&window);
      }
      ~HeldInput() {
        qApp->removeEventFilter(&window);
        window.inputHeld_ = false;
        window.session_.running.reset();
      }
    } held(*this);
    session_.running = operation;
    sinceFlush_.start();
    principal_.RunImageOperation(Frame::Picture2, pictureWidth(), operation, fich_);
    session_.running.reset();
    for (PictureView* each : views_) each->update();  // after the last row, whatever was skipped
    dirty_.fill(false);
    stagesChanged();
    // Input that the window system queued meanwhile is delivered now, while
    // the filter still drops it: a click made during the operation does not
    // act on the buttons it has enabled since.
    QCoreApplication::processEvents();
  }
  if (closePending_) {
    closePending_ = false;
    close();
  }
}

// A picture's sides never exceed 32767 pixels, so the width always fits.
int16 Form1::pictureWidth() const {
  const Picture* opened = frames_.picture(Frame::Picture1);
  return opened ? static_cast<int16>(std::min(opened->width(), 32767)) : int16{0};
}

bool Form1::RemoveWorkFiles(OnFailure onFailure) {
  if (fich_.empty()) return true;
  return removeWorkFiles(fich_, onFailure);
}

void Form1::CloseMainWindow() {
  RemoveWorkFiles(OnFailure::GoOn);
  close();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (inputHeld_) {
    closePending_ = true;
    event->ignore();
    return;
  }
  RemoveWorkFiles(OnFailure::GoOn);  // a second pass after cerrar finds nothing
  if (about_) about_->close();
  if (results_) results_->close();
  if (explanation_) explanation_->close();
  event->accept();
}

}  // namespace zub::shell
