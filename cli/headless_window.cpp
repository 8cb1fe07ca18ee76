#include "headless_window.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "pipeline/number_text.h"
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
// for. The operations ask for this only right before they write, so the writes
// run on while they read.
Picture* HeadlessWindow::changePicture(Frame frame) {
  Picture* changing = frames_.changeable(frame);
  if (!changing) return nullptr;
  forgetWritten(changing);
  writer_.waitForPicture(changing);
  return changing;
}

void HeadlessWindow::forgetWritten(const Picture* picture) {
  std::erase_if(written_, [picture](const auto& entry) { return entry.second.lock().get() == picture; });
  std::erase_if(keptAsFiles_, [picture](const auto& kept) { return kept.get() == picture; });
}

// What leaves the frame is the caller's own picture from then on: the writes
// still running on it are waited for, and it is no longer a file's bytes.
std::optional<Picture> HeadlessWindow::exchangePicture(Frame frame, std::optional<Picture> picture) {
  if (const Picture* leaving = frames_.picture(frame)) {
    forgetWritten(leaving);
    writer_.waitForPicture(leaving);
  }
  return frames_.exchange(frame, std::move(picture));
}

// Nothing but this run writes the work folder's stage files, so a file it
// wrote, from a picture unchanged since, holds that picture's bytes.
void HeadlessWindow::loadPicture(Frame frame, const std::filesystem::path& file) {
  if (const auto entry = written_.find(file); entry != written_.end()) {
    if (SharedFrames::Held written = entry->second.lock()) {
      frames_.share(frame, std::move(written));
      return;
    }
  }
  writer_.waitForFile(file);
  frames_.load(frame, file);
}

void HeadlessWindow::savePicture(Frame frame, const std::filesystem::path& file) {
  const SharedFrames::Held& held = frames_.held(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  writer_.write(held, file, BackgroundWriter::Owner::Operation);
  written_[file] = held;
}

void HeadlessWindow::saveRunPicture(Frame frame, const std::filesystem::path& file) {
  const SharedFrames::Held& held = frames_.held(frame);
  if (!held) throw ImageFailure(FailureKind::SaveFailed, "el marco no tiene imagen");
  writer_.write(held, file, BackgroundWriter::Owner::Run);
  written_[file] = held;
}

void HeadlessWindow::saveRunPicture(Picture picture, const std::filesystem::path& file) {
  writer_.write(std::make_shared<const Picture>(std::move(picture)), file, BackgroundWriter::Owner::Run);
}

void HeadlessWindow::letGo(Frame frame) {
  const SharedFrames::Held& held = frames_.held(frame);
  const bool written = std::any_of(written_.begin(), written_.end(),
                                   [&held](const auto& entry) { return held && entry.second.lock() == held; });
  if (written) keptAsFiles_.push_back(held);
  frames_.clear(frame);
}

void HeadlessWindow::finishWrites() {
  if (const auto failure = writer_.settle()) raise(*failure);
  held_.release();
}

std::exception_ptr HeadlessWindow::takeFailure(const BackgroundWriter::Failure& failure) {
  held_.releaseSaidBefore(failure.asked);
  if (failure.owner == BackgroundWriter::Owner::Run) throw RunEnded{failure.error};
  return failure.error;
}

void HeadlessWindow::raise(const BackgroundWriter::Failure& failure) {
  std::rethrow_exception(takeFailure(failure));
}

void HeadlessWindow::say(std::function<void()> print) {
  if (!writer_.idle()) {
    held_.hold(writer_.asked(), std::move(print));
    return;
  }
  finishWrites();
  print();
}

std::exception_ptr HeadlessWindow::earlierFailure() {
  const auto failure = writer_.settle();
  if (failure) return takeFailure(*failure);
  held_.release();
  return nullptr;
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

// A message waits for the writes: one that failed says so instead.
void HeadlessWindow::showMessage(const std::string& text, const std::string& title, MessageIcon) {
  finishWrites();
  progress_.interrupt();
  std::cerr << title << ": " << text << '\n';
}

void HeadlessWindow::operationFailed(const OperationFailure& failure) {
  finishWrites();
  failed_ = true;
  std::cerr << "Motivo: " << failure.reason << '\n';
}

RunControls HeadlessWindow::runControls() {
  RunControls controls;
  controls.seed = [seed = seed_] { return seed; };
  controls.threads = threads_;
  controls.rowTeam = &team_;
  controls.stopRequested = [] { return stopSignal() != 0; };
  controls.cancelled = [this] { restorationCancelled(); };
  controls.wantsRunSummary = reportWanted_;
  return controls;
}

// The dispatcher has asked earlierFailure() first: nothing is held back now.
void HeadlessWindow::restorationCancelled() {
  cancelled_ = true;
  progress_.interrupt();
}

}  // namespace zub::cli
