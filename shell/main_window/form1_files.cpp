// Opening a picture, which puts the workflow back to its first step, and
// saving one of the stage pictures under a name of the user's choice.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringList>

#include "form1.h"
#include "platform/picture_file.h"
#include "shell/common/colours.h"
#include "shell/common/number_format.h"
#include "shell/common/picture_view.h"
#include "shell/common/texts.h"

namespace zub::shell {
namespace {

std::filesystem::path toPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString quoted(const QString& file) { return "«" + file + "»"; }

// Its lines stand two carriage returns apart; a repeated prompt names choice 2
// by what Picture2 holds by then.
QString savePrompt(bool repeated) {
  const QStringList lines{QString::fromUtf8(texts::promptHead), QString::fromUtf8(texts::prompt0),
                          QString::fromUtf8(texts::prompt1),
                          QString::fromUtf8(repeated ? texts::prompt2Again : texts::prompt2),
                          QString::fromUtf8(texts::prompt3), QString::fromUtf8(texts::prompt4)};
  return lines.join(QString::fromUtf8(texts::promptBreak));
}

}  // namespace

FileDialogSetup Form1::fileDialog(const char* title, const char* filter) const {
  return {QString::fromUtf8(title), QString::fromStdString(programFolder_.string()), QString(),
          QString::fromUtf8(filter)};
}

// A file that is no picture changes nothing: the stages already shown are
// worth more than a reset to an empty window.
void Form1::OpenPicture() {
  const auto chosen = dialogs_.openFile(fileDialog(texts::openTitle, texts::openFilter));
  if (!chosen) return;
  QElapsedTimer opening;
  opening.start();
  LoadResult loaded = loadPictureFile(toPath(*chosen));
  const double seconds = static_cast<double>(opening.nsecsElapsed()) * 1e-9;
  if (!loaded) {
    dialogs_.message(QString::fromUtf8(texts::openFailedPrefix) + quoted(*chosen) + ": " +
                         QString::fromStdString(loaded.error.message),
                     QString::fromUtf8(texts::openFailedTitle), MessageIcon::Critical);
    return;
  }
  principal_.pictureOpened(seconds);
  resetForOpenedPicture(*chosen, std::move(*loaded.picture));
}

void Form1::resetForOpenedPicture(const QString& file, Picture opened) {
  file1_ = file;
  session_.seedsOfThisPicture = false;
  moveTo(Stage::Opened);
  frames_.set(Frame::Picture1, opened);  // two independent copies
  frames_.set(Frame::Picture2, std::move(opened));
  frames_.clear(Frame::Picture3);
  frames_.clear(Frame::Picture4);
  session_.originalGray = false;
  colourOriginal_.reset();
  for (PictureView* each : views_) each->update();
  stagesChanged();
  for (auto which : {ParameterField::Iter, ParameterField::Poblacion, ParameterField::Umbral,
                     ParameterField::WS})
    setFieldBackground(field(which), colours::windowBackground());
  lockParameterFields();
  progess_->setValue(progess_->minimum());
  progress_.value = 0;
  progess_->hide();
  RemoveWorkFiles(OnFailure::GoOn);
}

void Form1::SavePictureAs() {
  const auto file = dialogs_.saveFile(fileDialog(texts::saveTitle, texts::saveFilter));
  if (!file) return;
  if (!holdsPicture(Frame::Picture1)) {
    message(texts::saveNothing, texts::saveNothingTitle, MessageIcon::Critical);
    return;
  }
  const QString title = QString::fromUtf8(texts::saveTitle);
  QString answer = dialogs_.input(savePrompt(false), title, QString());
  if (answer.isEmpty()) answer = QStringLiteral("0");  // only the first answer
  for (;;) {
    const auto number = shell::parseNumber(locale_, answer);
    if (!number) return;
    const double choice = roundHalfEven(*number);  // 2.5 is 2, 3.5 is 4
    if (!(choice >= -32768.0 && choice <= 32767.0)) return;
    if (choice == 0) return;
    const char* refusal = saveRefusal(static_cast<int16>(choice));
    if (!refusal) {
      const Frame frames[] = {Frame::Picture1, Frame::Picture2, Frame::Picture4, Frame::Picture3};
      saveFrame(frames[static_cast<int>(choice) - 1], *file);
      return;
    }
    message(refusal, texts::choiceErrorTitle, MessageIcon::Critical);
    answer = dialogs_.input(savePrompt(true), title, QString());
  }
}

// Why choice cannot be saved, or nullptr when it can.
const char* Form1::saveRefusal(int16 choice) const {
  switch (choice) {
    case 1: return session_.originalGray && holdsPicture(Frame::Picture1) ? nullptr : texts::notGrayYet;
    case 2: return holdsPicture(Frame::Picture2) ? nullptr : texts::noSuchPicture;
    case 3: return holdsPicture(Frame::Picture4) ? nullptr : texts::noSuchPicture;
    case 4: return holdsPicture(Frame::Picture3) ? nullptr : texts::noSuchPicture;
    default: return texts::noSuchChoice;
  }
}

// Always BMP, under the name exactly as chosen.
void Form1::saveFrame(Frame frame, const QString& file) {
  const auto error = savePictureBmp(*frames_.picture(frame), toPath(file));
  if (!error) return;
  dialogs_.message(QString::fromUtf8(texts::saveFailedPrefix) + quoted(file) + ": " +
                       QString::fromStdString(error->message),
                   QString::fromUtf8(texts::saveFailedTitle), MessageIcon::Critical);
}

}  // namespace zub::shell
