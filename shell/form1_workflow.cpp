// Start-up, the toolbar dispatch, the four step commands and closing. The
// workflow has no state variable of its own: it is read from the pictures the
// frames hold, the enabled step buttons and the enabled parameter fields.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <algorithm>

#include "about_box.h"
#include "form1.h"
#include "picture_view.h"
#include "results_window.h"
#include "texts.h"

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
  for (int index : {ContractButton, ExpandButton, GrayButton, RunButton}) setStepEnabled(index, true);
  txtayuda_->hide();
  noExplicacion_->setChecked(true);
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
  if (const auto reason = createWorkFolder(fich_)) {
    const QString text = QString::fromUtf8(texts::workFolderFailedPrefix) + "«" +
                         QString::fromStdString(fich_.string()) + "»: " +
                         QString::fromStdString(*reason);
    dialogs_.message(text, QString::fromUtf8(texts::workFolderFailedTitle), MessageIcon::Critical);
    return;
  }
  runOperation(Contract);
  setStepEnabled(ContractButton, false);
  setStepEnabled(ExpandButton, true);
}

void Form1::ExpandPicture() {
  if (!holdsPicture(Frame::Picture2)) {
    message(texts::noPicture2, texts::noPicture2Title, MessageIcon::Critical);
    return;
  }
  runOperation(Expand);
  setStepEnabled(ExpandButton, false);
  setStepEnabled(GrayButton, true);
}

void Form1::GrayPictures() {
  if (!holdsPicture(Frame::Picture2)) {
    message(texts::grayNoPicture, texts::grayNoPictureTitle, MessageIcon::Information);
    return;
  }
  keepColourOriginal();
  runOperation(ToGray);
  EnableParameterFields();
  setStepEnabled(GrayButton, false);
  setStepEnabled(RunButton, true);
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
  setStepEnabled(RunButton, false);
  stopAsked_ = cancelled_ = false;
  showCancelButton(true);
  runOperation(Restore);
  showCancelButton(false);
  setDefaultPointer();
  showLastRun();
  if (cancelled_) showCancelled();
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
        window.running_.reset();
      }
    } held(*this);
    running_ = operation;
    sinceFlush_.start();
    principal_.RunImageOperation(Frame::Picture2, pictureWidth(), operation, fich_);
    running_.reset();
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
  event->accept();
}

}  // namespace zub::shell
