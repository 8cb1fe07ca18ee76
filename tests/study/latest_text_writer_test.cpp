// The file rewritten on a thread of its own: it ends with the newest text, a
// text waiting is replaced by a newer one, and a failed write is told by
// every later call, with nothing written after it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "study/latest_text_writer.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Records every text it is asked to write; holds the first write until let
// go when told to, and fails the write numbered `failing` (from 0).
class RecordingWrites {
 public:
  explicit RecordingWrites(bool holdFirst = false, int failing = -1) : held_(holdFirst), failing_(failing) {}

  study::LatestTextWriter::WriteFunction function() {
    return [this](const std::filesystem::path&, std::span<const std::byte> bytes) -> std::optional<WriteError> {
      std::unique_lock lock(mutex_);
      const int number = static_cast<int>(texts_.size());
      texts_.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      started_ = true;
      changed_.notify_all();
      if (number == 0) changed_.wait(lock, [&] { return !held_; });
      if (number == failing_) return WriteError{WriteFailure::DataNotSaved, 28};
      return std::nullopt;
    };
  }
  void waitUntilStarted() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_; });
  }
  void letGo() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  std::vector<std::string> texts() {
    std::lock_guard lock(mutex_);
    return texts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_;
  bool started_ = false;
  int failing_;
  std::vector<std::string> texts_;
};

TEST(LatestTextWriter, EndsWithTheNewestText) {
  TempFolder folder;
  study::LatestTextWriter writer(folder / "estudio.csv");
  EXPECT_FALSE(writer.write("a\n"));
  EXPECT_FALSE(writer.write("a\nb\n"));
  EXPECT_FALSE(writer.settle());
  EXPECT_EQ(slurp(folder / "estudio.csv"), "a\nb\n");
}

TEST(LatestTextWriter, EndingWaitsForTheLastText) {
  TempFolder folder;
  {
    study::LatestTextWriter writer(folder / "estudio.csv");
    EXPECT_FALSE(writer.write("a\nb\nc\n"));
  }
  EXPECT_EQ(slurp(folder / "estudio.csv"), "a\nb\nc\n");
}

TEST(LatestTextWriter, ATextWaitingIsReplacedByANewerOne) {
  RecordingWrites writes(/*holdFirst=*/true);
  study::LatestTextWriter writer("estudio.csv", writes.function());
  EXPECT_FALSE(writer.write("1"));
  writes.waitUntilStarted();
  EXPECT_FALSE(writer.write("2"));
  EXPECT_FALSE(writer.write("3"));
  writes.letGo();
  EXPECT_FALSE(writer.settle());
  EXPECT_EQ(writes.texts(), (std::vector<std::string>{"1", "3"}));
}

TEST(LatestTextWriter, AFailureIsToldLaterAndNothingIsWrittenAfterIt) {
  RecordingWrites writes(/*holdFirst=*/true, /*failing=*/0);
  study::LatestTextWriter writer("estudio.csv", writes.function());
  EXPECT_FALSE(writer.write("1"));
  writes.waitUntilStarted();
  EXPECT_FALSE(writer.write("2"));  // waits behind the failing one
  writes.letGo();
  const auto failure = writer.settle();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, WriteFailure::DataNotSaved);
  EXPECT_EQ(failure->systemError, 28);
  const auto later = writer.write("3");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->failure, WriteFailure::DataNotSaved);
  EXPECT_TRUE(writer.settle());
  EXPECT_EQ(writes.texts(), (std::vector<std::string>{"1"}));
}

TEST(LatestTextWriter, AMissingFolderIsToldBySettling) {
  TempFolder folder;
  study::LatestTextWriter writer(folder / "no" / "estudio.csv");
  EXPECT_FALSE(writer.write("a\n"));
  const auto failure = writer.settle();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, WriteFailure::FolderMissing);
}

}  // namespace
}  // namespace zub::test
