#pragma once
// The files made from the restoration's own rows, written while it runs as
// its rows of blocks become final rather than all at once after it:
// genetico.bmp, diferencia.bmp and genetico_sin_suavizar.bmp. Each takes its
// turn where its write would have been asked for once the restoration was
// over. One whose writer came too late (or that was never started) is
// dropped, and the caller writes that file from the finished pictures as
// before.
#include <array>
#include <filesystem>

#include "background_writer.h"
#include "restore/finished_rows.h"
#include "shared_frames.h"
#include "stage_writer.h"

namespace zub::cli {

class FollowedFiles {
 public:
  explicit FollowedFiles(StageWriter& writes) : writes_(writes) {}
  // The writers still following are told no rows will come, and their files
  // are dropped unseen.
  ~FollowedFiles() { close(); }
  FollowedFiles(const FollowedFiles&) = delete;
  FollowedFiles& operator=(const FollowedFiles&) = delete;

  // What the restoration hands its rows out to: nothing until start().
  const RowFollowers* followers() const noexcept { return &followers_; }
  // Asks for the three files, to be written in folder as the restoration
  // that reloads the expanded picture goes on, against the original in gray.
  // The map is asked for only when the two have the same size: else its
  // write fails after the restoration, as it always has. At most once.
  void start(SharedFrames::Held expanded, SharedFrames::Held original, const std::filesystem::path& folder);
  // No more rows will come: the restoration has ended, or never will run.
  void close();
  // The file's turn among the writes, when it was asked for here and its
  // writer followed the rows from the start: true. Else it is dropped, and
  // false. The genetico.bmp given its turn holds the bytes of picture.
  bool giveTurn(const std::filesystem::path& file, const SharedFrames::Held& picture = nullptr);

 private:
  struct Followed {
    FinishedRows rows;
    BackgroundWriter::Ahead write;
    std::filesystem::path file;
    bool asked = false;
  };
  enum Which { Restored, Difference, Unsmoothed };

  void ask(Which which, const std::filesystem::path& file, StageWriter::Owner owner,
           BackgroundWriter::Prepare prepare);

  StageWriter& writes_;
  std::array<Followed, 3> files_;
  RowFollowers followers_;
};

}  // namespace zub::cli
