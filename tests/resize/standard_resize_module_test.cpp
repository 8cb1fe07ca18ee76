// The standard resize module as its caller sees it, and its entry on plain
// buffers: strides honoured, nothing written outside the rows, the library's
// refusal told in the caller's room; a module that cannot be opened, or lacks
// the entry, fails every enlargement naming what is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "case_name.h"
#include "random_levels.h"
#include "platform/program_module.h"
#include "resize/standard_enlargement.h"
#include "resize/standard_resize_entry.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct ResizeModuleCase {
  const char* name;
  // Called inside the test body, so a module is opened when its case runs and not while the cases
  // are being registered. The result holds either the module or a text in its place.
  std::function<std::variant<SharedModule, std::string>()> open;
  bool works;
  const char* reasonNames;  // what the failure names when it does not work
};

class StandardResizeModuleOpened : public ::testing::TestWithParam<ResizeModuleCase> {};

TEST_P(StandardResizeModuleOpened, EnlargesOrFailsSayingWhy) {
  const ResizeModuleCase& c = GetParam();
  // Built outside the try block: a module that could not be opened must still construct, and tell
  // its failure only when an enlargement is asked for.
  const StandardResizeModule module(c.open());
  const GrayImage source = randomLevels(13, 21, 5);
  // Both filters use the same object, so after a first failure the second call must fail in the
  // same way.
  for (const StandardFilter filter : {StandardFilter::Bicubic, StandardFilter::Lanczos}) {
    if (c.works) {
      EXPECT_EQ(module.enlargeTwice(source, filter), enlargeTwice(source, filter));
      continue;
    }
    try {
      (void)module.enlargeTwice(source, filter);
      // Reached only when the call returns. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "no failure";
    } catch (const ImageFailure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::Unexpected);
      const std::string what = failure.what();
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // that the message begins with this text.
      EXPECT_EQ(what.rfind("no se encuentra el redimensionado estándar (", 0), 0u) << what;
      EXPECT_NE(what.find(c.reasonNames), std::string::npos) << what;
    }
  }
}

// The last two cases fail at different steps: one file does not exist, while the C library opens
// but has no such entry. The name expected in the message is therefore the path in one and the
// entry in the other.
INSTANTIATE_TEST_SUITE_P(
    Modules, StandardResizeModuleOpened,
    ::testing::Values(
        ResizeModuleCase{"TheBuiltModule", [] { return SharedModule::open(ZUB_STANDARD_RESIZE_MODULE); }, true, ""},
        ResizeModuleCase{"TheProgramsModule", [] { return openProgramModule(standardResizeModuleFile); }, true, ""},
        ResizeModuleCase{"AMissingModule", [] { return SharedModule::open("/nonexistent/zub_standard_resize.so"); },
                         false, "/nonexistent/zub_standard_resize.so"},
        ResizeModuleCase{"ALibraryWithoutTheEntry", [] { return SharedModule::open("libc.so.6"); }, false,
                         standardResizeEntryName}),
    CaseName());

// ---- The entry on plain buffers ----

const ModuleFunction<StandardResizeEntry>& builtEntry() {
  // Opened on the first call and kept for the rest of the process, so the tests below share one
  // entry. If opening fails the pointer is null, which is why each of them asserts on it before
  // calling through it.
  static const ModuleFunction<StandardResizeEntry> entry(SharedModule::open(ZUB_STANDARD_RESIZE_MODULE),
                                                         standardResizeEntryName);
  return entry;
}

constexpr unsigned char margin = 0xA7;  // what the bytes between rows hold before and after

struct EntryCase {
  const char* name;
  int rows, columns;
  int fromGap, toGap;  // bytes after each row beyond its levels
  StandardResizeFilter filter;
};

class StandardResizeEntryBuffers : public ::testing::TestWithParam<EntryCase> {};

TEST_P(StandardResizeEntryBuffers, WritesTheRowsAtTheirStridesAndNothingBetween) {
  const EntryCase& c = GetParam();
  ASSERT_NE(builtEntry().get(), nullptr) << builtEntry().failure();
  const GrayImage source = randomLevels(c.rows, c.columns, 17u * c.rows + c.columns);
  // The entry has a filter type of its own, matched here to the one enlargeTwice takes. The
  // expected levels thus come from the ordinary call with the same filter.
  const GrayImage expected =
      enlargeTwice(source, c.filter == StandardResizeFilter::Bicubic ? StandardFilter::Bicubic : StandardFilter::Lanczos);
  // Strides count bytes from one row's start to the next. GapsInBoth has 14 columns, giving 14 + 5
  // = 19 for the source and 28 + 3 = 31 for the result.
  const std::ptrdiff_t fromStride = c.columns + c.fromGap;
  const std::ptrdiff_t toStride = 2 * c.columns + c.toGap;
  std::vector<unsigned char> from(static_cast<std::size_t>(fromStride * c.rows), margin);
  for (int r = 0; r < c.rows; ++r) std::memcpy(&from[std::size_t(r * fromStride)], source.row(r), std::size_t(c.columns));
  // The last row has its gap too, so the buffer is 31 x 18 = 558 bytes for GapsInBoth and the loop
  // below can read a gap after every row.
  std::vector<unsigned char> to(static_cast<std::size_t>(toStride * 2 * c.rows), margin);
  // Starts as an empty string, so the assertion on the call has terminated text to print even if
  // the entry writes none.
  char reason[64] = "";
  StandardResizeRequest request;
  request.from = from.data();
  request.rows = c.rows;
  request.columns = c.columns;
  request.fromStride = fromStride;
  request.to = to.data();
  request.toStride = toStride;
  request.filter = c.filter;
  request.reason = reason;
  request.reasonCapacity = sizeof reason;
  ASSERT_TRUE(builtEntry().get()(&request)) << reason;
  for (int r = 0; r < 2 * c.rows; ++r) {
    const unsigned char* row = &to[std::size_t(r * toStride)];
    ASSERT_EQ(std::memcmp(row, expected.row(r), std::size_t(2 * c.columns)), 0) << "row " << r;
    // The gap begins right after the doubled columns; a row written too long, or placed at the
    // wrong stride, would change these bytes.
    for (int g = 0; g < c.toGap; ++g) ASSERT_EQ(row[2 * c.columns + g], margin) << "row " << r << ", gap " << g;
  }
}

INSTANTIATE_TEST_SUITE_P(Strides, StandardResizeEntryBuffers,
                         ::testing::Values(EntryCase{"NoGaps", 9, 14, 0, 0, StandardResizeFilter::Bicubic},
                                           EntryCase{"GapsInBoth", 9, 14, 5, 3, StandardResizeFilter::Bicubic},
                                           EntryCase{"LanczosWithGaps", 12, 7, 1, 9, StandardResizeFilter::Lanczos},
                                           EntryCase{"OnePixel", 1, 1, 3, 2, StandardResizeFilter::Lanczos}),
                         CaseName());

struct RefusalCase {
  const char* name;
  std::size_t reasonCapacity;
};

class StandardResizeEntryRefusal : public ::testing::TestWithParam<RefusalCase> {};

// No rows: the library refuses, and its reason fits the room it is given.
TEST_P(StandardResizeEntryRefusal, SaysWhyInTheRoomGiven) {
  const RefusalCase& c = GetParam();
  ASSERT_NE(builtEntry().get(), nullptr) << builtEntry().failure();
  unsigned char levels[4] = {};
  // One byte more than the entry is told of, as a guard. With a capacity of 0 the guard is the
  // whole buffer and must stay untouched.
  std::vector<char> reason(c.reasonCapacity + 1, 'x');
  StandardResizeRequest request;
  // Source and result can share these four bytes because a refused request resizes no row.
  request.from = levels;
  request.to = levels;
  request.reason = reason.data();
  request.reasonCapacity = c.reasonCapacity;
  EXPECT_FALSE(builtEntry().get()(&request));
  EXPECT_EQ(reason.back(), 'x') << "written beyond the room";
  // With no room there is no terminator either, and strlen would run past the guard.
  if (c.reasonCapacity > 0) {
    const std::size_t length = std::strlen(reason.data());
    EXPECT_LT(length, c.reasonCapacity);
    // One byte holds only the terminator, so the reason is empty; eight bytes leave room for one
    // to seven characters.
    EXPECT_EQ(length > 0, c.reasonCapacity > 1) << "some reason whenever there is room for one";
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, StandardResizeEntryRefusal,
                         ::testing::Values(RefusalCase{"NoRoom", 0}, RefusalCase{"OneByte", 1},
                                           RefusalCase{"EightBytes", 8}, RefusalCase{"Plenty", 512}),
                         CaseName());

// Run alone in its process (as ctest runs each test), the first enlargements
// open the module: from many threads at once, each gets it once and whole.
TEST(StandardResizeFirstUse, ManyThreadsAtOnceEachEnlarge) {
  constexpr int threads = 8;
  const GrayImage source = randomLevels(40, 30, 9);
  // Holds each thread until all eight have arrived, so that their first calls overlap.
  std::latch start(threads);
  // Sized before the threads start: each writes only its own element and the vector never moves,
  // so no lock is needed.
  std::vector<GrayImage> results(threads);
  std::vector<std::thread> team;
  for (int t = 0; t < threads; ++t)
    team.emplace_back([&, t] {
      // The index t is captured by value because the loop goes on changing it; the rest is
      // captured by reference and outlives the threads, which are joined below.
      start.arrive_and_wait();
      results[static_cast<std::size_t>(t)] =
          enlargeTwice(source, t % 2 == 0 ? StandardFilter::Bicubic : StandardFilter::Lanczos);
    });
  for (auto& thread : team) thread.join();
  // The expected pictures are computed only now. An enlargement before the threads started would
  // have opened the module already, and the first use would no longer be shared.
  for (int t = 0; t < threads; ++t)
    EXPECT_EQ(results[static_cast<std::size_t>(t)],
              enlargeTwice(source, t % 2 == 0 ? StandardFilter::Bicubic : StandardFilter::Lanczos))
        << "thread " << t;
}

}  // namespace
}  // namespace zub::test
