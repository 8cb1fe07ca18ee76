// What the dispatcher sees of the window. While an operation runs the frames
// are repainted at most once per screen refresh: the rows still show up as
// they are written, but a large picture does not pay a repaint per row.
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

#include "form1.h"
#include "shell/common/number_format.h"
#include "shell/common/picture_view.h"

namespace zub::shell {
namespace {

constexpr double fallbackRefreshHz = 60.0;

int progressStep(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  if (!(rounded >= lowest)) return std::numeric_limits<int>::min();
  return rounded > highest ? std::numeric_limits<int>::max() : static_cast<int>(rounded);
}

}  // namespace

void Form1::loadPicture(Frame frame, const std::filesystem::path& file) {
  frames_.load(frame, file);
  dirty_[static_cast<int>(frame)] = true;
  repaintSoon();
}

// Painted with the next repaint, not at once: the picture put in its place may
// follow straight away.
std::optional<Picture> Form1::exchangePicture(Frame frame, std::optional<Picture> picture) {
  dirty_[static_cast<int>(frame)] = true;
  return frames_.exchange(frame, std::move(picture));
}

void Form1::savePicture(Frame frame, const std::filesystem::path& file) { frames_.save(frame, file); }

void Form1::repaint(Frame frame) {
  dirty_[static_cast<int>(frame)] = true;
  repaintSoon();
}

void Form1::repaintSoon() {
  if (sinceFlush_.isValid() && sinceFlush_.elapsed() < repaintMilliseconds()) return;
  flushRepaints();
}

qint64 Form1::repaintMilliseconds() const {
  if (repaintInterval_) return repaintInterval_->count();
  const QScreen* shown = screen();
  const double hz = shown && shown->refreshRate() > 1.0 ? shown->refreshRate() : fallbackRefreshHz;
  return static_cast<qint64>(1000.0 / hz);
}

// Paints what changed, and nothing else. Input from the window system waits
// in its queue until the operation is over; input sent any other way is
// dropped by eventFilter meanwhile. A restoration takes the input as it comes,
// so that Esc and Cancelar can stop it, and eventFilter drops all the rest.
void Form1::flushRepaints() {
  for (std::size_t i = 0; i < views_.size(); ++i)
    if (dirty_[i]) views_[i]->update();
  dirty_.fill(false);
  QCoreApplication::processEvents(session_.running == Restore ? QEventLoop::AllEvents
                                                      : QEventLoop::ExcludeUserInputEvents);
  sinceFlush_.start();
}

std::string Form1::parameterText(ParameterField which) { return field(which)->text().toStdString(); }

std::optional<double> Form1::parseNumber(std::string_view text) {
  return shell::parseNumber(locale_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The gray step unlocks the fields only after it has turned Picture1 gray,
// which is what makes save choice 1 possible.
void Form1::enableParameter(ParameterField which) {
  field(which)->setEnabled(true);
  if (session_.running == ToGray) session_.originalGray = true;
}

void Form1::focusParameter(ParameterField which) { field(which)->setFocus(); }

void Form1::setProgressVisible(bool visible) { progess_->setVisible(visible); }

void Form1::setProgressMin(float value) {
  progress_.min = value;
  progess_->setMinimum(progressStep(value));
}

void Form1::setProgressMax(float value) {
  progress_.max = value;
  progess_->setMaximum(progressStep(value));
}

void Form1::setProgressValue(float value) {
  progress_.value = value;
  progess_->setValue(progressStep(value));
  if (session_.running) repaintSoon();
}

void Form1::setDefaultPointer() { unsetCursor(); }

void Form1::beep() { QApplication::beep(); }

// The dispatcher's messages come while an operation runs: the box must take
// the input that the window does not.
void Form1::showMessage(const std::string& text, const std::string& title, MessageIcon icon) {
  const bool wasAsking = std::exchange(asking_, true);
  dialogs_.message(QString::fromStdString(text), QString::fromStdString(title), icon);
  asking_ = wasAsking;
}

void Form1::message(const char* text, const char* title, MessageIcon icon) {
  showMessage(text, title, icon);
}

// The seed is the clock at the start of each restoration.
RunControls Form1::runControls() {
  RunControls controls;
  controls.seed = [] {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  };
  controls.threads = std::max(1u, std::thread::hardware_concurrency());
  controls.threadPool = threadPool_;
  controls.stopRequested = [this] { return restorationStopRequested(); };
  // While a row is restored the window still paints and takes Esc and
  // Cancelar.
  controls.stopRequestedDuringRow = [this] {
    flushRepaints();
    return restorationStopRequested();
  };
  controls.cancelled = [this] { restorationCancelled(); };
  return controls;
}

}  // namespace zub::shell
