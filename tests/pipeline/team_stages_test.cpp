// The operations in a window that offers a team of threads, beside the same
// operations in one that does not: the same frames, the same kept arrays, the
// same files, messages and failures, for pictures the team cuts into many
// ranges and for pictures whose operations fail part-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "fake_window.h"
#include "parallel/parallel_rows.h"
#include "picture_fixtures.h"
#include "pipeline/difference_maps.h"
#include "pipeline/principal.h"
#include "stage_fixture.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;
using test::FakeWindow;
using test::TempFolder;
using test::OperationCase;

// A failure's reason with the folder it names written as DIR.
std::string inAnyFolder(std::string reason, const std::filesystem::path& folder) {
  const std::string name = folder.string();
  for (auto at = reason.find(name); at != std::string::npos; at = reason.find(name))
    reason.replace(at, name.size(), "DIR");
  return reason;
}

class TeamWindow final : public FakeWindow {
 public:
  using FakeWindow::FakeWindow;
  RunControls controls() override {
    RunControls c = FakeWindow::controls();
    c.rowTeam = &team_;
    return c;
  }

 private:
  ParallelRows team_{4};
};

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Random bytes everywhere, alignment bytes included.
Picture randomPicture(int width, int height, std::uint32_t seed) {
  std::mt19937 generator(seed);
  Picture p(width, height);
  for (int r = 0; r < height; ++r)
    for (int b = 0; b < p.stride(); ++b) p.row(r)[b] = static_cast<std::uint8_t>(generator());
  return p;
}

class OnATeam : public ::testing::TestWithParam<OperationCase> {
 protected:
  OnATeam() : alone(aloneFolder.path()), shared(sharedFolder.path()), aloneRun(test::dispatcherOn(alone)), sharedRun(test::dispatcherOn(shared)) {
    alone.parameters = shared.parameters = {"1", "1", "1", "4"};
  }

  void runBoth(int16 op) {
    const auto width = static_cast<int16>(GetParam().pictureWidth);
    aloneRun.RunImageOperation(Frame::Picture2, width, op, aloneFolder.path());
    sharedRun.RunImageOperation(Frame::Picture2, width, op, sharedFolder.path());
  }

  void expectTheSame(const std::string& after) {
    SCOPED_TRACE(after);
    for (Frame f : {Frame::Picture1, Frame::Picture2, Frame::Picture3, Frame::Picture4}) {
      const Picture* a = alone.frames.picture(f);
      const Picture* s = shared.frames.picture(f);
      ASSERT_EQ(a == nullptr, s == nullptr) << test::frameName(f);
      if (a) {
        EXPECT_TRUE(*a == *s) << test::frameName(f);
      }
    }
    EXPECT_EQ(aloneRun.stage(), sharedRun.stage());
    EXPECT_TRUE(aloneRun.state().contractedGray == sharedRun.state().contractedGray);
    EXPECT_TRUE(aloneRun.state().zoomAveraged == sharedRun.state().zoomAveraged);
    EXPECT_TRUE(aloneRun.state().zoomBilinear == sharedRun.state().zoomBilinear);
    ASSERT_EQ(alone.messages.size(), shared.messages.size());
    for (std::size_t i = 0; i < alone.messages.size(); ++i) EXPECT_EQ(alone.messages[i].text, shared.messages[i].text);
    ASSERT_EQ(alone.failures.size(), shared.failures.size());
    for (std::size_t i = 0; i < alone.failures.size(); ++i) {
      EXPECT_EQ(alone.failures[i].kind, shared.failures[i].kind);
      EXPECT_EQ(inAnyFolder(alone.failures[i].reason, aloneFolder.path()),
                inAnyFolder(shared.failures[i].reason, sharedFolder.path()));
    }
    for (const char* name : {"contraida.bmp", "expandida.bmp", "grises.bmp", "genetico.bmp"})
      EXPECT_TRUE(contentsOf(aloneFolder / name) == contentsOf(sharedFolder / name)) << name;
  }

  TempFolder aloneFolder, sharedFolder;
  FakeWindow alone;
  TeamWindow shared;
  Principal aloneRun, sharedRun;
};

TEST_P(OnATeam, EveryOperationLeavesWhatItLeavesRowByRow) {
  const OperationCase& c = GetParam();
  const Picture original = randomPicture(c.width, c.height, static_cast<std::uint32_t>(c.width * 7 + c.height));
  alone.open(original);
  shared.open(original);
  runBoth(Contract);
  expectTheSame("contraction");
  runBoth(Expand);
  expectTheSame("expansion");
  runBoth(ToGray);
  expectTheSame("gray step");
  runBoth(Restore);
  expectTheSame("restoration");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OnATeam,
    ::testing::Values(OperationCase{"Small", 9, 13, 9}, OperationCase{"ManyRanges", 257, 401, 257},
                      OperationCase{"WideRowsManyRanges", 1001, 800, 1001},
                      OperationCase{"AlignmentBytesInTheArea", 299, 300, 299},
                      OperationCase{"NarrowerPictureWidth", 300, 200, 150},
                      // The contraction stops at its first row, past the row's end.
                      OperationCase{"PastTheRow", 8, 8, 12},
                      // 3c + 2 overflows 16 bits: the contraction stops at its first row.
                      OperationCase{"SourceOffsetOverflows", 11000, 4, 11000},
                      // The white fill's counter overflows after byte 32767.
                      OperationCase{"WhiteFillCounterOverflows", 11000, 8, 100},
                      OperationCase{"NoRows", 8, 3, 8},
                      // Rows of 32768 bytes contract, and the expansion refuses them.
                      OperationCase{"TooWideToExpand", 10922, 8, 10922},
                      OperationCase{"WidestThatExpands", 10921, 8, 10921}),
    test::CaseName());

// The difference maps on a team: the same bytes, alignment bytes included.
TEST(DifferenceMapsOnATeam, AreTheMapsOfTheCallingThreadAlone) {
  ParallelRows team(4);
  for (const auto& [width, height] : {std::pair{7, 5}, std::pair{301, 203}, std::pair{1002, 150}}) {
    const Picture a = randomPicture(width, height, 1), b = randomPicture(width, height, 2),
                  c = randomPicture(width, height, 3);
    EXPECT_TRUE(magnitudeMap(a, b, &team) == magnitudeMap(a, b)) << width;
    EXPECT_TRUE(signMap(a, b, c, &team) == signMap(a, b, c)) << width;
  }
}

// A window with a team is shown each pass over once it is over, not a row at
// a time: its rows are written on several threads.
TEST(TeamWindow, IsRepaintedOncePerPass) {
  TempFolder folder;
  TeamWindow window(folder.path());
  Principal principal = test::dispatcherOn(window);
  const Picture original = randomPicture(64, 48, 3);
  window.open(original);
  test::runUpToGray(principal, 64, folder.path());
  ASSERT_TRUE(window.messages.empty());
  EXPECT_EQ(window.count("repaint Picture2"), 2);
  EXPECT_EQ(window.count("repaint Picture4"), 1);
  EXPECT_EQ(window.count("repaint Picture1"), 1);
}

}  // namespace
}  // namespace zub::test
