#pragma once
// The window as the command-line tool has it: frames in memory, the parameter
// fields as texts, messages and progress on stderr, no repaints; a stop signal
// (stop_signals.h) stands for the window's Cancelar button. The rows of each
// pass are shared out on a team of threads; the files are written by the
// stage writer (stage_writer.h) while the run goes on.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "parallel/parallel_rows.h"
#include "pipeline/feedback_port.h"
#include "pipeline/frame_port.h"
#include "pipeline/parameter_port.h"
#include "pipeline/parameters.h"
#include "pipeline/run_controls.h"
#include "progress_printer.h"
#include "followed_files.h"
#include "shared_frames.h"
#include "stage_writer.h"

namespace zub::cli {

class HeadlessWindow final : public FramePort, public ParameterPort, public FeedbackPort {
 public:
  HeadlessWindow(std::filesystem::path workFolder, std::uint64_t seed, unsigned threads);

  SharedFrames& frames() noexcept { return frames_; }
  void setParameterText(ParameterField field, std::string text);
  // True once the run has failed: an operation on the dispatcher's error
  // path, or a write of the run's own (FailureKind::RunFileFailed), told by
  // its reason alone as when that file was written in the foreground.
  bool failed() const noexcept { return failure_.has_value(); }
  // True once a stop signal has stopped the restoration.
  bool cancelled() const noexcept { return cancelled_; }
  // Quiet: no progress; messages, which are errors, still show.
  void setQuiet(bool quiet) noexcept { quiet_ = quiet; }
  // Whether the run writes a report, the one use of the restoration's summary.
  void setReportWanted(bool wanted) noexcept { reportWanted_ = wanted; }
  // What the dispatcher runs with: the seed and threads given, the rows of
  // each pass on the team, a stop signal (or a failed file of the run's own)
  // for the stop, and the summary only when a report is wanted (as set so far).
  RunControls runControls();
  // The team the rows of each pass are shared out on.
  ParallelRows* rowTeam() noexcept { return &team_; }

  // Writes the frame's picture, or a picture of the run's own, in the
  // background as the run's own file.
  void saveRunPicture(Frame frame, const std::filesystem::path& file);
  void saveRunPicture(Picture picture, const std::filesystem::path& file) {
    writes_.writeRunPicture(std::move(picture), file);
  }
  // The picture of a gray array, written from the array itself as the run's own file.
  void saveRunLevels(GrayImage levels, const std::filesystem::path& file) {
    writes_.writeRunLevels(std::move(levels), file);
  }
  // The magnitude map of the restoration in one frame against the original
  // in gray in another, written from the two pictures as the run's own file,
  // its rows painted by the team; the writes hold them until it is written.
  void saveRunDifference(Frame original, Frame restored, const std::filesystem::path& file);
  // The picture of a gray array the run still reads, written as the run's own
  // file ahead of its turn, which giveTurn() gives it (BackgroundWriter::Ahead).
  BackgroundWriter::Ahead saveRunLevelsAhead(const GrayImage& levels, const std::filesystem::path& file) {
    return writes_.writeRunLevelsAhead(levels, file);
  }
  // genetico.bmp, diferencia.bmp and genetico_sin_suavizar.bmp written in
  // the work folder while the next restoration runs, from its rows as they
  // become final (followed_files.h), from the expanded picture in Picture2 and
  // the original in gray in Picture1 as they are now. Each takes its turn
  // where it would have been written: genetico.bmp when the restoration saves
  // it, the map when saveRunDifference() asks for it, the unsmoothed picture
  // when giveFollowedTurn() gives it.
  void followRestoration();
  // No more rows will come: the restoration has ended, or never will run.
  void closeFollowedRows() { followed_.close(); }
  // The file's turn, when it followed the restoration's rows from the start
  // (it is then the final array's, or failed as its write would have): true.
  // Else false, and the caller writes it as before.
  bool giveFollowedTurn(const std::filesystem::path& file) { return followed_.giveTurn(file); }
  void giveTurn(BackgroundWriter::Ahead& ahead) { writes_.giveTurn(ahead); }
  // A gray array the run has no more use for, freed on a writer's thread.
  void letGoBehind(GrayImage levels) { writes_.letGoBehind(std::move(levels)); }
  // The run reads the frame no more: its picture stays only as the bytes of
  // the file it was last written to, for the next read of that file.
  void letGo(Frame frame);
  const Picture* picture(Frame frame) const override { return frames_.held(frame).get(); }
  Picture* changePicture(Frame frame) override;
  std::optional<Picture> exchangePicture(Frame frame, std::optional<Picture> picture) override;
  void loadPicture(Frame frame, const std::filesystem::path& file) override;
  void savePicture(Frame frame, const std::filesystem::path& file) override;
  std::exception_ptr earlierFailure() override;
  std::filesystem::path workFolder() override { return workFolder_; }

  std::string parameterText(ParameterField field) override;
  std::optional<double> parseNumber(std::string_view text) override;

  void setProgressVisible(bool visible) override;
  void setProgressMin(float value) override;
  void setProgressMax(float value) override;
  void setProgressValue(float value) override;
  float progressValue() override { return progressValue_; }

  void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  void operationFailed(const OperationFailure& failure) override;

 private:
  // Also true once a file of the run's own has failed: the run is over, and
  // the rows left would be lost work.
  bool restorationStopRequested();
  // A stop signal has stopped the restoration.
  void restorationCancelled();
  // A failure of the writes as the run takes it: an operation's file is
  // handed back for the error path; the run's own file ends the run, told
  // here, and nullptr is handed back.
  std::exception_ptr take(std::optional<StageWriter::Failure> failure);
  // The same, an operation's failure thrown as its write would have thrown it.
  void takeOrThrow(std::optional<StageWriter::Failure> failure);
  // Prints through the stage writer: now, held back, or never.
  void say(std::function<void()> print);
  // The run's one failure: kept and told, unless it has failed before.
  void fail(const OperationFailure& failure);
  bool endedOnRunFile() const noexcept { return failure_ && failure_->kind == FailureKind::RunFileFailed; }

  ParallelRows team_;
  SharedFrames frames_;
  StageWriter writes_;
  // Gone before the writes, each dropped unless given its turn.
  FollowedFiles followed_{writes_};
  std::array<std::string, 4> parameters_{parameters::defaultUmbral, parameters::defaultIter,
                                         parameters::defaultWS, parameters::defaultPoblacion};
  ProgressPrinter progress_;
  float progressValue_ = 0;
  std::filesystem::path workFolder_;
  std::uint64_t seed_;
  unsigned threads_;
  std::optional<OperationFailure> failure_;
  bool cancelled_ = false;
  bool quiet_ = false;
  bool reportWanted_ = true;
};

}  // namespace zub::cli
