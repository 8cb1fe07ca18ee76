#pragma once
// The run's files written in the background, made to look as if each had been
// written when it was asked for:
// - a file the run reads back is served from the picture last written to it,
//   while that picture is unchanged;
// - a picture about to change, or to leave its frame, is first let go by the
//   writes still running on it;
// - what the run says while writes are on their way is held back until they
//   are known to have succeeded (a failure among them would have ended the
//   run before any of it was said);
// - settle() waits for every write and hands out the failure that counts,
//   once, with what was said before that write was asked for.
// Once a file of the run's own has failed the run is over: nothing more is
// written or said here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "background_writer.h"
#include "held_output.h"
#include "shared_frames.h"

namespace zub::cli {

class StageWriter {
 public:
  using Owner = BackgroundWriter::Owner;
  using Failure = BackgroundWriter::Failure;

  // Asks for the picture to be written to file; the file holds its bytes
  // while it stays unchanged.
  void write(const SharedFrames::Held& picture, const std::filesystem::path& file, Owner owner);
  // A picture of the run's own that no frame holds, written as the run's own.
  void writeRunPicture(Picture picture, const std::filesystem::path& file);
  // The picture of a gray array (gray_bmp_file.h), written as the run's own;
  // the array is let go of once written.
  void writeRunLevels(GrayImage levels, const std::filesystem::path& file);
  // The magnitude map of restored against original (difference_bmp_file.h),
  // written as the run's own from the two pictures, which are held until it
  // is; its rows painted by the team.
  void writeRunDifference(SharedFrames::Held original, SharedFrames::Held restored,
                          const std::filesystem::path& file, ParallelRows* team);
  // The picture of a gray array the run still reads, written as the run's own
  // ahead of its turn (BackgroundWriter::Ahead), which giveTurn() gives it.
  // Once the run is over nothing is written.
  BackgroundWriter::Ahead writeRunLevelsAhead(const GrayImage& levels, const std::filesystem::path& file);
  // A file made by prepare while what it reads is still being made (as the
  // restoration's rows, followed_files.h), written ahead of its turn as the
  // owner's. Once the run is over nothing is written.
  BackgroundWriter::Ahead writeFollowing(BackgroundWriter::Prepare prepare, const std::filesystem::path& file,
                                         Owner owner);
  // Its turn among the writes, as if asked for now; dropped instead once the
  // run is over. The array is no longer read once this returns.
  // A file given its turn that holds a picture's bytes (while it stays
  // unchanged) is read back as that picture.
  void giveTurn(BackgroundWriter::Ahead& ahead, const SharedFrames::Held& picture = nullptr,
                const std::filesystem::path& file = {});
  // A gray array the run has no more use for, freed on a writer's thread
  // (BackgroundWriter::letGoBehind).
  void letGoBehind(GrayImage levels);
  // The picture last written to file, while unchanged since; else nullptr,
  // once no write to the file is still running, so that it can be read.
  SharedFrames::Held readBack(const std::filesystem::path& file);
  // The picture is about to change or to leave its frame: it is no longer any
  // file's bytes, and the writes still running on it are waited for.
  void letGoOf(const Picture* picture);
  // A frame lets go of the picture: it stays only as the bytes of the files it
  // was last written to, for the next read of them.
  void keepAsFile(const SharedFrames::Held& picture);

  // Prints now when no write is on its way, else holds the output back. When
  // every write has ended and one failed, the print is dropped and the
  // failure handed out as settle() does.
  std::optional<Failure> say(std::function<void()> print);
  // Waits for every write; the failure that counts, handed out once.
  std::optional<Failure> settle();
  // True once a file of the run's own has failed.
  bool runOver() const noexcept { return runOver_; }

 private:
  std::optional<Failure> take(std::optional<Failure> failure);
  void forgetWritten(const Picture* picture);

  BackgroundWriter writer_;
  HeldOutput held_;
  // The pictures last written to each file, while unchanged since; and those
  // kept only for that.
  std::map<std::filesystem::path, std::weak_ptr<Picture>> written_;
  std::vector<SharedFrames::Held> keptAsFiles_;
  bool runOver_ = false;
};

}  // namespace zub::cli
