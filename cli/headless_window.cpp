#include "headless_window.h"

#include <iostream>

#include "pipeline/number_text.h"
#include "stop_signals.h"

namespace zub::cli {

HeadlessWindow::HeadlessWindow(std::filesystem::path workFolder, std::uint64_t seed,
                               unsigned threads)
    : workFolder_(std::move(workFolder)), seed_(seed), threads_(threads) {}

void HeadlessWindow::setParameterText(ParameterField field, std::string text) {
  parameters_[static_cast<std::size_t>(field)] = std::move(text);
}

void HeadlessWindow::loadPicture(Frame frame, const std::filesystem::path& file) {
  frames_.load(frame, file);
}

void HeadlessWindow::savePicture(Frame frame, const std::filesystem::path& file) {
  frames_.save(frame, file);
}

std::string HeadlessWindow::parameterText(ParameterField field) {
  return parameters_[static_cast<std::size_t>(field)];
}

std::optional<double> HeadlessWindow::parseNumber(std::string_view text) {
  return parseDecimalNumber(text, '.');
}

void HeadlessWindow::showMessage(const std::string& text, const std::string& title, MessageIcon) {
  progress_.interrupt();
  std::cerr << title << ": " << text << '\n';
}

void HeadlessWindow::operationFailed(const OperationFailure& failure) {
  failed_ = true;
  std::cerr << "Motivo: " << failure.reason << '\n';
}

bool HeadlessWindow::restorationStopRequested() { return stopSignal() != 0; }

void HeadlessWindow::restorationCancelled() {
  cancelled_ = true;
  progress_.interrupt();
}

}  // namespace zub::cli
