// Whole small restorations byte for byte. The expected pictures were worked
// out apart from this code base, by a separate model of the restoration
// written from its rules alone: seeds, random fill, pairing, sort, best
// fitness, decoding, smoothing, the grid and the per-block reseed. A change
// anywhere in that chain shows here as a different byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "case_name.h"
#include "program_pool.h"
#include "restore/inicbloques.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

class RowCounter final : public RestoreProgress {
 public:
  void rowFinished(int) override { value += 1; }
  float value = 0;
};

// The inputs of a case, from one 64-bit linear congruential sequence (taken
// from its top byte): every seventh pixel byte, then seed B and seed C.
struct Inputs {
  RowBytes pixelRows;
  GrayImage seedB, seedC;
};

Inputs inputsOf(int H, int W, int B, std::uint64_t start) {
  std::uint64_t state = start;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>(state >> 56);
  };
  Inputs in{RowBytes(H, B), GrayImage(H, W), GrayImage(H, W)};
  for (int i = 0; i < H; ++i)
    for (int x = 0; x < B; ++x)
      in.pixelRows.set(i, x, static_cast<std::uint8_t>(x % 7 == 0 ? next() : (x * 9 + i * 13) & 0xFF));
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) in.seedB.set(i, j, static_cast<std::uint8_t>((next() / 2 + (i * 16 + j * 8) / 2) & 0xFF));
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) in.seedC.set(i, j, static_cast<std::uint8_t>(next() / 4 + 100));
  return in;
}

struct WholeCase {
  const char* name;
  int H, W, B;
  float umbral, ws;
  int16 iterations, population;
  std::uint64_t seed;
  std::vector<std::vector<int>> restored;
};


class WholeRestoration : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeRestoration, GivesTheWorkedOutPictureOnAnyNumberOfThreads) {
  const WholeCase& c = GetParam();
  const Inputs in = inputsOf(c.H, c.W, c.B, 7);
  for (unsigned threads : {1u, 3u}) {
    RowCounter progress;
    const GrayImage out = inicbloques(static_cast<int16>(c.H), static_cast<int16>(c.W), in.pixelRows, c.umbral,
                                      c.ws, c.iterations, in.seedB, in.seedC,
                                      RestoreRun{c.population, c.seed, threads, nullptr, teamOf(threads)},
                                      progress);
    ASSERT_EQ(out.rows(), c.H);
    ASSERT_EQ(out.columns(), c.W);
    for (int i = 0; i < c.H; ++i)
      for (int j = 0; j < c.W; ++j)
        EXPECT_EQ(out.at(i, j), c.restored[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
            << "pixel " << i << ", " << j << " with " << threads << " threads";
    EXPECT_EQ(progress.value, static_cast<float>(c.H / 4));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, WholeRestoration,
    ::testing::Values(
        WholeCase{"TwelveWideDefaults", 8, 12, 36, 1.0f, 1.0f, 3, 30, 7,
                  {{31, 79, 113, 102, 126, 139, 159, 172, 128, 123, 126, 129},
                   {42, 58, 81, 92, 161, 168, 188, 199, 122, 128, 138, 144},
                   {51, 82, 110, 114, 144, 171, 190, 196, 139, 123, 111, 108},
                   {61, 107, 140, 135, 183, 192, 208, 215, 120, 108, 116, 128},
                   {70, 75, 84, 92, 134, 123, 130, 136, 108, 128, 114, 98},
                   {106, 101, 82, 96, 120, 119, 119, 121, 128, 141, 136, 126},
                   {129, 117, 107, 107, 131, 125, 123, 117, 143, 130, 128, 133},
                   {88, 126, 136, 117, 133, 137, 130, 118, 150, 142, 132, 136}}},
        // Seed 19 mutates one child of block (4, 0), and the mutant becomes
        // that block's best; columns 8..10 belong to no block.
        WholeCase{"ElevenWideWithAMutation", 8, 11, 36, 1.0f, 1.0f, 3, 30, 19,
                  {{77, 83, 84, 88, 110, 141, 166, 176, 0, 0, 0},
                   {42, 58, 81, 92, 161, 168, 188, 199, 0, 0, 0},
                   {51, 82, 110, 114, 144, 171, 190, 196, 0, 0, 0},
                   {61, 107, 140, 135, 183, 192, 208, 215, 0, 0, 0},
                   {126, 139, 146, 147, 133, 131, 113, 111, 0, 0, 0},
                   {69, 106, 139, 149, 132, 133, 123, 125, 0, 0, 0},
                   {104, 102, 119, 138, 155, 141, 127, 123, 0, 0, 0},
                   {135, 114, 109, 120, 144, 126, 127, 138, 0, 0, 0}}},
        WholeCase{"SevenMembersFiveGenerations", 8, 11, 36, 0.5f, 1.5f, 5, 7, 7,
                  {{31, 79, 113, 102, 148, 154, 170, 178, 0, 0, 0},
                   {42, 58, 81, 92, 161, 168, 188, 199, 0, 0, 0},
                   {51, 82, 110, 114, 144, 171, 190, 196, 0, 0, 0},
                   {61, 107, 140, 135, 183, 192, 208, 215, 0, 0, 0},
                   {85, 114, 142, 143, 133, 131, 113, 111, 0, 0, 0},
                   {88, 89, 107, 131, 132, 133, 123, 125, 0, 0, 0},
                   {99, 101, 90, 82, 155, 141, 127, 123, 0, 0, 0},
                   {120, 109, 107, 119, 155, 148, 128, 112, 0, 0, 0}}}),
    CaseName());

}  // namespace
}  // namespace zub::test
