#pragma once
// The window as the command-line tool has it: frames in memory, the parameter
// fields as texts, messages and progress on stderr, no repaints; a stop signal
// (stop_signals.h) stands for the window's Cancelar button. The rows of each
// pass are shared out on a team of threads, the stage pictures are written in
// the background while the run goes on, and a file the run reads back is
// served from the bytes it wrote there.
#include <array>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "background_writer.h"
#include "held_output.h"
#include "parallel/parallel_rows.h"
#include "pipeline/parameters.h"
#include "pipeline/window_port.h"
#include "progress_printer.h"
#include "shared_frames.h"

namespace zub::cli {

// A write of the run's own failed: the tool tells its reason and stops, with
// no operation's error path (which catches std::exception, and this is none).
struct RunEnded {
  std::exception_ptr error;
};

class HeadlessWindow final : public WindowPort {
 public:
  HeadlessWindow(std::filesystem::path workFolder, std::uint64_t seed, unsigned threads);

  SharedFrames& frames() noexcept { return frames_; }
  void setParameterText(ParameterField field, std::string text);
  // True once an operation has ended on the dispatcher's error path.
  bool failed() const noexcept { return failed_; }
  // True once a stop signal has stopped the restoration.
  bool cancelled() const noexcept { return cancelled_; }
  // Quiet: no progress; messages, which are errors, still show.
  void setQuiet(bool quiet) noexcept { quiet_ = quiet; }
  // Whether the run writes a report, the one use of the restoration's summary.
  void setReportWanted(bool wanted) noexcept { reportWanted_ = wanted; }

  // Writes the frame's picture, or a picture of the run's own, in the
  // background as the run's own file.
  void saveRunPicture(Frame frame, const std::filesystem::path& file);
  void saveRunPicture(Picture picture, const std::filesystem::path& file);
  // The run reads the frame no more: its picture stays only as the bytes of
  // the file it was last written to, for the next read of that file.
  void letGo(Frame frame);
  Picture* picture(Frame frame) override { return frames_.held(frame).get(); }
  Picture* changePicture(Frame frame) override;
  std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) override;
  void loadPicture(Frame frame, const std::filesystem::path& file) override;
  void savePicture(Frame frame, const std::filesystem::path& file) override;
  ParallelRows* rowTeam() override { return &team_; }
  ParallelRows* threadPool() override { return &team_; }

  std::string parameterText(ParameterField field) override;
  std::optional<double> parseNumber(std::string_view text) override;

  void setProgressVisible(bool visible) override;
  void setProgressMin(float value) override;
  void setProgressMax(float value) override;
  void setProgressValue(float value) override;
  float progressValue() override { return progressValue_; }

  void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  void operationFailed(const OperationFailure& failure) override;
  std::exception_ptr earlierFailure() override;
  bool restorationStopRequested() override;
  void restorationCancelled() override;
  bool wantsRunSummary() override { return reportWanted_; }

  std::filesystem::path workFolder() override { return workFolder_; }
  std::uint64_t restorationSeed() override { return seed_; }
  unsigned restorationThreads() override { return threads_; }

 private:
  // Waits for every write; a failure is thrown as its write would have thrown
  // it (RunEnded for the run's own).
  void finishWrites();
  // Prints now when no write is still running, else holds the output back.
  void say(std::function<void()> print);
  // The writes' first failure as the run takes it: what was said before that
  // write was asked for comes out, the rest is dropped; a failure of the run's
  // own file ends the run (RunEnded), any other is handed back.
  std::exception_ptr takeFailure(const BackgroundWriter::Failure& failure);
  // The same, thrown.
  [[noreturn]] void raise(const BackgroundWriter::Failure& failure);
  // Nothing may take the picture for a file's bytes any more.
  void forgetWritten(const Picture* picture);

  ParallelRows team_;
  SharedFrames frames_;
  BackgroundWriter writer_;
  HeldOutput held_;
  // The pictures last written to each file, while unchanged since; and those
  // kept only for that.
  std::map<std::filesystem::path, std::weak_ptr<Picture>> written_;
  std::vector<SharedFrames::Held> keptAsFiles_;
  std::array<std::string, 4> parameters_{parameters::defaultUmbral, parameters::defaultIter,
                                         parameters::defaultWS, parameters::defaultPoblacion};
  ProgressPrinter progress_;
  float progressValue_ = 0;
  std::filesystem::path workFolder_;
  std::uint64_t seed_;
  unsigned threads_;
  bool failed_ = false;
  bool cancelled_ = false;
  bool quiet_ = false;
  bool reportWanted_ = true;
};

}  // namespace zub::cli
