#pragma once
// The window as the command-line tool has it: frames in memory, the parameter
// fields as texts, messages and progress on stderr, no repaints; a stop signal
// (stop_signals.h) stands for the window's Cancelar button.
#include <array>
#include <cstdio>
#include <string>

#include "pipeline/frame_store.h"
#include "pipeline/parameters.h"
#include "pipeline/window_port.h"
#include "progress_printer.h"

namespace zub::cli {

class HeadlessWindow final : public WindowPort {
 public:
  HeadlessWindow(std::filesystem::path workFolder, std::uint64_t seed, unsigned threads);

  FrameStore& frames() noexcept { return frames_; }
  void setParameterText(ParameterField field, std::string text);
  // True once an operation has ended on the dispatcher's error path.
  bool failed() const noexcept { return failed_; }
  // True once a stop signal has stopped the restoration.
  bool cancelled() const noexcept { return cancelled_; }
  // Quiet: no progress; messages, which are errors, still show.
  void setQuiet(bool quiet) noexcept { quiet_ = quiet; }

  Picture* picture(Frame frame) override { return frames_.picture(frame); }
  std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) override {
    return frames_.exchange(frame, std::move(picture));
  }
  void loadPicture(Frame frame, const std::filesystem::path& file) override;
  void savePicture(Frame frame, const std::filesystem::path& file) override;

  std::string parameterText(ParameterField field) override;
  std::optional<double> parseNumber(std::string_view text) override;

  void setProgressVisible(bool visible) override { progress_.setVisible(visible && !quiet_); }
  void setProgressMin(float value) override { progress_.setMin(value); }
  void setProgressMax(float value) override { progress_.setMax(value); }
  void setProgressValue(float value) override { progress_.setValue(value); }
  float progressValue() override { return progress_.value(); }

  void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  void operationFailed(const OperationFailure& failure) override;
  bool restorationStopRequested() override;
  void restorationCancelled() override;

  std::filesystem::path workFolder() override { return workFolder_; }
  std::uint64_t restorationSeed() override { return seed_; }
  unsigned restorationThreads() override { return threads_; }

 private:
  FrameStore frames_;
  std::array<std::string, 4> parameters_{parameters::defaultUmbral, parameters::defaultIter,
                                         parameters::defaultWS, parameters::defaultPoblacion};
  ProgressPrinter progress_;
  std::filesystem::path workFolder_;
  std::uint64_t seed_;
  unsigned threads_;
  bool failed_ = false;
  bool cancelled_ = false;
  bool quiet_ = false;
};

}  // namespace zub::cli
