/*
 * Runs up to three file writes alongside a restoration and settles each one later. Starting gives
 * each file its own row channel, which the restoration fills through the followers and a
 * background writer drains. When a file's turn comes, its write is either placed or dropped, and
 * the answer tells the caller whether to write the file itself. The writers' callbacks refer back
 * into this object, so it must stay in place while they run.
 */
#include "followed_files.h"

#include <utility>

#include "difference_bmp_file.h"
#include "gray_bmp_file.h"
#include "pipeline/texts.h"
#include "restored_bmp_file.h"
#include "run_files.h"

namespace zub::cli {

void FollowedFiles::start(SharedFrames::Held expanded, SharedFrames::Held original,
                          const std::filesystem::path& folder) {
  // The callbacks capture the held pictures by value, so a frame may let go of its picture while a
  // writer still needs it.
  if (expanded)
    ask(Restored, folder / texts::restoredFile, StageWriter::Owner::Operation,
        [this, expanded](const std::filesystem::path& to) {
          return prepareRestoredBmpFileFollowing(files_[Restored].rows, expanded, to);
        });
  if (expanded && original && original->width() == expanded->width() && original->height() == expanded->height())
    ask(Difference, folder / differenceFile, StageWriter::Owner::Run,
        [this, original](const std::filesystem::path& to) {
          return prepareDifferenceBmpFileFollowing(files_[Difference].rows, original, to);
        });
  ask(Unsmoothed, folder / unsmoothedFile, StageWriter::Owner::Run, [this](const std::filesystem::path& to) {
    return prepareGrayBmpFileFollowing(files_[Unsmoothed].rows, to);
  });
}

// The restored picture and the difference map both follow the restored levels; only the unsmoothed
// file follows the other list.
void FollowedFiles::ask(Which which, const std::filesystem::path& file, StageWriter::Owner owner,
                        BackgroundWriter::Prepare prepare) {
  Followed& followed = files_[which];
  followed.file = file;
  followed.write = writes_.writeFollowing(std::move(prepare), file, owner);
  followed.asked = true;
  (which == Unsmoothed ? followers_.unsmoothed : followers_.restored).push_back(&followed.rows);
}

void FollowedFiles::close() {
  for (Followed& followed : files_) followed.rows.close();
  followers_ = {};
}

bool FollowedFiles::giveTurn(const std::filesystem::path& file, const SharedFrames::Held& picture) {
  for (Followed& followed : files_) {
    if (!followed.asked || followed.file != file) continue;
    // Cleared whatever the outcome, so a second turn for the same file returns false.
    followed.asked = false;
    if (!followed.rows.followed()) {
      followed.write.drop();
      return false;
    }
    writes_.giveTurn(followed.write, picture, file);
    return true;
  }
  return false;
}

}  // namespace zub::cli
