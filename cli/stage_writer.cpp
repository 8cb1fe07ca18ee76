#include "stage_writer.h"

#include <algorithm>
#include <utility>


namespace zub::cli {

// Nothing but this run writes the work folder's stage files, so a file it
// wrote, from a picture unchanged since, holds that picture's bytes. Once the
// run is over, a write asked for would have come after the failure that ended
// it, and is never made.
void StageWriter::write(const SharedFrames::Held& picture, const std::filesystem::path& file, Owner owner) {
  if (runOver_) return;
  writer_.write(picture, file, owner);
  written_[file] = picture;
}

void StageWriter::writeRunPicture(Picture picture, const std::filesystem::path& file) {
  if (runOver_) return;
  writer_.write(std::make_shared<const Picture>(std::move(picture)), file, Owner::Run);
}

void StageWriter::writeRunLevels(GrayImage levels, const std::filesystem::path& file) {
  if (runOver_) return;
  writer_.write(std::make_shared<const GrayImage>(std::move(levels)), file, Owner::Run);
}

void StageWriter::writeRunDifference(SharedFrames::Held original, SharedFrames::Held restored,
                                     const std::filesystem::path& file, ParallelRows* team) {
  if (runOver_) return;
  writer_.writeDifference(std::move(original), std::move(restored), file, Owner::Run, team);
}

BackgroundWriter::Ahead StageWriter::writeRunLevelsAhead(const GrayImage& levels, const std::filesystem::path& file) {
  if (runOver_) return {};
  return writer_.writeAhead(levels, file, Owner::Run);
}

BackgroundWriter::Ahead StageWriter::writeFollowing(BackgroundWriter::Prepare prepare,
                                                    const std::filesystem::path& file, Owner owner) {
  if (runOver_) return {};
  return writer_.writeAhead(std::move(prepare), file, owner);
}

// A file given its turn once the run is over would come after the failure
// that ended it.
void StageWriter::giveTurn(BackgroundWriter::Ahead& ahead, const SharedFrames::Held& picture,
                           const std::filesystem::path& file) {
  if (runOver_) {
    ahead.drop();
    return;
  }
  ahead.takeTurn();
  if (picture) written_[file] = picture;
}

void StageWriter::letGoBehind(GrayImage levels) {
  if (!levels.empty()) writer_.letGoBehind(std::make_shared<const GrayImage>(std::move(levels)));
}

SharedFrames::Held StageWriter::readBack(const std::filesystem::path& file) {
  if (const auto entry = written_.find(file); entry != written_.end())
    if (SharedFrames::Held written = entry->second.lock()) return written;
  writer_.waitForFile(file);
  return nullptr;
}

// The operations ask for this only right before they write, so the writes run
// on while they read.
void StageWriter::letGoOf(const Picture* picture) {
  forgetWritten(picture);
  writer_.waitForPicture(picture);
}

void StageWriter::forgetWritten(const Picture* picture) {
  std::erase_if(written_, [picture](const auto& entry) { return entry.second.lock().get() == picture; });
  std::erase_if(keptAsFiles_, [picture](const auto& kept) { return kept.get() == picture; });
}

void StageWriter::keepAsFile(const SharedFrames::Held& picture) {
  const bool written = std::any_of(written_.begin(), written_.end(),
                                   [&picture](const auto& entry) { return picture && entry.second.lock() == picture; });
  if (written) keptAsFiles_.push_back(picture);
}

std::optional<StageWriter::Failure> StageWriter::say(std::function<void()> print) {
  if (runOver_) return std::nullopt;
  if (!writer_.idle()) {
    held_.hold(writer_.asked(), std::move(print));
    return std::nullopt;
  }
  if (auto failure = settle()) return failure;
  print();
  return std::nullopt;
}

std::optional<StageWriter::Failure> StageWriter::settle() { return take(writer_.settle()); }

// What was said before the failing write was asked for comes out; the rest
// would never have been said.
std::optional<StageWriter::Failure> StageWriter::take(std::optional<Failure> failure) {
  if (!failure) {
    held_.release();
    return std::nullopt;
  }
  held_.releaseSaidBefore(failure->asked);
  if (failure->owner == Owner::Run) runOver_ = true;
  return failure;
}

}  // namespace zub::cli
