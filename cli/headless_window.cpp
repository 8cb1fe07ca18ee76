#include "headless_window.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "pipeline/number_text.h"
#include "platform/system_error_text.h"
#include "stop_signals.h"
#include "transforms/failure.h"

namespace zub::cli {

namespace {

// The passes over the stage pictures gain nothing from more threads than
// cores, whatever --hilos asks of the restoration.
unsigned teamThreads(unsigned threads) {
  return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, threads));
}

}  // namespace

HeadlessWindow::HeadlessWindow(std::filesystem::path workFolder, std::uint64_t seed,
                               unsigned threads)
    : team_(teamThreads(threads)), frames_(team_), workFolder_(std::move(workFolder)), seed_(seed),
      threads_(threads) {}

void HeadlessWindow::setParameterText(ParameterField field, std::string text) {
  parameters_[static_cast<std::size_t>(field)] = std::move(text);
}

// Before a picture changes, nothing else may still take it for a file's bytes:
// it is no longer what was written; and a write still running on it is waited
// for.
Picture* HeadlessWindow::changePicture(Frame frame) {
  Picture* changing = frames_.changeable(frame);
  if (!changing) return nullptr;
  writes_.letGoOf(changing);
  return changing;
}

// What leaves the frame is the caller's own picture from then on: the writes
// still running on it are waited for, and it is no longer a file's bytes.
std::optional<Picture> HeadlessWindow::exchangePicture(Frame frame, std::optional<Picture> picture) {
  if (const Picture* leaving = frames_.picture(frame)) writes_.letGoOf(leaving);
  return frames_.exchange(frame, std::move(picture));
}

void HeadlessWindow::loadPicture(Frame frame, const std::filesystem::path& file) {
  if (SharedFrames::Held written = writes_.readBack(file))
    frames_.share(frame, std::move(written));
  else
    frames_.load(frame, file);
}

void HeadlessWindow::savePicture(Frame frame, const std::filesystem::path& file) {
  const SharedFrames::Held& held = frames_.held(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  // The restoration's own picture may have been written as it was made.
  if (frame == Frame::Picture3 && followed_.giveTurn(file, held)) return;
  writes_.write(held, file, StageWriter::Owner::Operation);
}

void HeadlessWindow::saveRunPicture(Frame frame, const std::filesystem::path& file) {
  const SharedFrames::Held& held = frames_.held(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  writes_.write(held, file, StageWriter::Owner::Run);
}

void HeadlessWindow::saveRunDifference(Frame original, Frame restored, const std::filesystem::path& file) {
  const SharedFrames::Held& originalHeld = frames_.held(original);
  const SharedFrames::Held& restoredHeld = frames_.held(restored);
  if (!originalHeld || !restoredHeld) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  if (followed_.giveTurn(file)) return;
  writes_.writeRunDifference(originalHeld, restoredHeld, file, &team_);
}

void HeadlessWindow::followRestoration() {
  followed_.start(frames_.held(Frame::Picture2), frames_.held(Frame::Picture1), workFolder_);
}

void HeadlessWindow::letGo(Frame frame) {
  writes_.keepAsFile(frames_.held(frame));
  frames_.clear(frame);
}

std::exception_ptr HeadlessWindow::take(std::optional<StageWriter::Failure> failure) {
  if (!failure) return nullptr;
  if (failure->owner == StageWriter::Owner::Operation) return failure->error;
  try {
    std::rethrow_exception(failure->error);
  } catch (const std::exception& e) {
    fail({FailureKind::RunFileFailed, failureText(e)});
  }
  return nullptr;
}

void HeadlessWindow::takeOrThrow(std::optional<StageWriter::Failure> failure) {
  if (const std::exception_ptr error = take(std::move(failure))) std::rethrow_exception(error);
}

void HeadlessWindow::say(std::function<void()> print) { takeOrThrow(writes_.say(std::move(print))); }

std::exception_ptr HeadlessWindow::earlierFailure() { return take(writes_.settle()); }

void HeadlessWindow::fail(const OperationFailure& failure) {
  if (failure_) return;
  failure_ = failure;
  if (failure.kind == FailureKind::RunFileFailed)
    std::cerr << failure.reason << '\n';
  else
    std::cerr << "Motivo: " << failure.reason << '\n';
}

std::string HeadlessWindow::parameterText(ParameterField field) {
  return parameters_[static_cast<std::size_t>(field)];
}

std::optional<double> HeadlessWindow::parseNumber(std::string_view text) {
  return parseDecimalNumber(text, '.');
}

void HeadlessWindow::setProgressVisible(bool visible) {
  say([this, visible] { progress_.setVisible(visible && !quiet_); });
}

void HeadlessWindow::setProgressMin(float value) {
  say([this, value] { progress_.setMin(value); });
}

void HeadlessWindow::setProgressMax(float value) {
  say([this, value] { progress_.setMax(value); });
}

void HeadlessWindow::setProgressValue(float value) {
  progressValue_ = value;
  say([this, value] { progress_.setValue(value); });
}

// A message waits for the writes: one that failed says so instead. A run
// that has ended on a file of its own says nothing more.
void HeadlessWindow::showMessage(const std::string& text, const std::string& title, MessageIcon) {
  takeOrThrow(writes_.settle());
  if (endedOnRunFile()) return;
  progress_.interrupt();
  std::cerr << title << ": " << text << '\n';
}

void HeadlessWindow::operationFailed(const OperationFailure& failure) {
  takeOrThrow(writes_.settle());
  fail(failure);
}

bool HeadlessWindow::restorationStopRequested() { return stopSignal() != 0 || endedOnRunFile(); }

RunControls HeadlessWindow::runControls() {
  RunControls controls;
  controls.seed = [seed = seed_] { return seed; };
  controls.threads = threads_;
  controls.rowTeam = &team_;
  controls.threadPool = &team_;
  controls.stopRequested = [this] { return restorationStopRequested(); };
  controls.stopRequestedDuringRow = [this] { return restorationStopRequested(); };
  controls.cancelled = [this] { restorationCancelled(); };
  controls.wantsRunSummary = reportWanted_;
  controls.rowFollowers = followed_.followers();
  return controls;
}

// The dispatcher has asked earlierFailure() first: nothing is held back now.
// A run that has ended on a file of its own says nothing more.
void HeadlessWindow::restorationCancelled() {
  if (endedOnRunFile()) return;
  cancelled_ = true;
  progress_.interrupt();
}

}  // namespace zub::cli
