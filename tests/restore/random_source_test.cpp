// The restoration's random source and how its draws become choices.
#include "restore/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "case_name.h"
#include "restore/algoritmo_genetico.h"
#include "restore/genetic_draws.h"
#include "restore/random_fill.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

// Pins down the generator's fixed, repeatable stream and the way a draw becomes a bit, a block
// number or a genetic choice. Draws worked out elsewhere fix the stream itself; after that,
// generators given the same seed and block run side by side, one building a packed chromosome and
// one handing out single draws. Two streams can only be compared once both are reseeded to the
// same block. The last part feeds hand-picked draws to the choice functions, many of them right
// beside a value where the result changes.
constexpr float kJustBelowOne = 0x1.fffffep-1f;  // 1 - 2^-24, the largest draw

// The first draws for base seed 12345, as 24-bit numerators of u, worked out
// apart from this code base.
struct FirstDrawsCase {
  const char* name;
  std::uint64_t block;
  // Whole numbers below 2^24; the draw is the numerator over 2^24, so 946844 stands for about
  // 0.0564.
  std::array<std::uint32_t, 6> numerators;
};

class FirstDraws : public ::testing::TestWithParam<FirstDrawsCase> {};

TEST_P(FirstDraws, AreTheMixedCounterScaledTo24Bits) {
  RandomSource random(12345);
  random.next();  // whatever came before the reseed does not matter
  random.reseed(GetParam().block);
  // Exact equality is fair here: a float holds every whole number below 2^24, and dividing by a
  // power of two changes only the exponent.
  for (std::uint32_t numerator : GetParam().numerators)
    EXPECT_EQ(random.next(), static_cast<float>(numerator) / 16777216.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Seed12345, FirstDraws,
    ::testing::Values(
        FirstDrawsCase{"Block0", 0, {946844, 4844262, 16293630, 3567142, 7870467, 5335660}},
        FirstDrawsCase{"Block5", 5, {11690350, 5816145, 3129470, 9789348, 10176117, 10944486}}),
    CaseName());

TEST(RandomSource, MixIsTheStatedFinaliser) {
  // Shifts, xors and multiplications all leave zero at zero.
  EXPECT_EQ(mix(0), 0u);
  // Worked out apart from this code base.
  EXPECT_EQ(mix(1), 0x5692161D100B05E5ull);
}

TEST(RandomSource, ARandomChromosomeIsWhat128DrawsGive) {
  for (std::uint64_t seed : {0ull, 1ull, 12345ull, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull}) {
    for (std::uint64_t block : {0ull, 3ull, 1000ull}) {
      RandomSource packed(seed), oneByOne(seed);
      packed.reseed(block);
      oneByOne.reseed(block);
      ScriptedDraws script;
      // The script holds exactly 128 draws, so a 129th taken by drawChromosome fails the test.
      for (int n = 0; n < 128; ++n) script.add(oneByOne.next());
      ASSERT_EQ(packed.randomChromosome(), drawChromosome(script)) << seed << " " << block;
      // The generator continues after the 128 draws.
      ASSERT_EQ(packed.next(), oneByOne.next());
    }
  }
}

TEST(RandomFill, VectorFormGivesThePlainLoopsBits) {
  if (!randomFillHasVectorForm()) GTEST_SKIP() << "no vector form on this processor";
  std::mt19937_64 engine(77);
  for (int n = 0; n < 20000; ++n) {
    // The first four states make the counter zero at the start, or at the first, second or third
    // draw, where the 64-bit sum wraps.
    const std::uint64_t state = n < 4 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) * kGoldenGamma : engine();
    ASSERT_EQ(randomFillVector(state), randomFillScalar(state)) << state;
  }
}

TEST(RandomSource, DrawsOneExactlyAboveAHalf) {
  // Scripted characters: u = 0.5 itself gives "0".
  ScriptedDraws script;
  // Sixteen rounds of eight fill the 128 characters. The first draw of a round lands in the byte's
  // top bit, so the list reads 0,1,0,1,0,1,0,1 like the expected byte.
  for (int q = 0; q < 16; ++q) {
    for (float u : {0.5f, 0.5f + 0x1p-24f, 0.0f, kJustBelowOne, 0.25f, 0.75f, 0.4999999f, 0.5000001f})
      script.add(u);
  }
  const PackedChromosome c = drawChromosome(script);
  for (auto level : c.levels) EXPECT_EQ(level, 0b01010101);
}

TEST(RandomSource, ReseedDependsOnlyOnSeedAndBlock) {
  RandomSource first(99), second(99), other(100);
  first.reseed(7);
  // Moves second far away from first, so equal draws below mean that reseed forgets the old
  // position.
  for (int n = 0; n < 1000; ++n) second.next();
  second.reseed(7);
  other.reseed(7);
  const float u = first.next();
  EXPECT_EQ(u, second.next());
  EXPECT_NE(u, other.next());
}

TEST(RandomSource, DrawsStayBelowOne) {
  RandomSource random(3);
  random.reseed(0);
  float largest = 0.0f, smallest = 1.0f;
  // About 200 of these draws should fall in each outer thousandth, so the limits below leave ample
  // room, and the fixed seed gives the same outcome on each run.
  for (int n = 0; n < 200000; ++n) {
    const float u = random.next();
    largest = std::max(largest, u);
    smallest = std::min(smallest, u);
  }
  EXPECT_LT(largest, 1.0f);
  EXPECT_GE(smallest, 0.0f);
  EXPECT_GT(largest, 0.999f);
  EXPECT_LT(smallest, 0.001f);
}

struct IndexCase {
  const char* name;
  int a, b, W;
  // Equals (a / 4) * (W / 4) + b / 4 in whole-number division: with W = 11 a row has two blocks,
  // so a = 4, b = 4 gives 1 * 2 + 1 = 3.
  std::uint64_t index;
};

class BlockIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(BlockIndex, CountsBlocksInTheDriversOrder) {
  EXPECT_EQ(blockIndex(GetParam().a, GetParam().b, GetParam().W), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Values, BlockIndex,
                         ::testing::Values(IndexCase{"First", 0, 0, 8, 0}, IndexCase{"SecondInRow", 0, 4, 8, 1},
                                           IndexCase{"SecondRow", 4, 0, 8, 2},
                                           IndexCase{"ElevenColumnsHaveTwoBlocks", 4, 4, 11, 3},
                                           IndexCase{"WidestPicture", 8, 32760, 32767, 2 * 8191 + 8190}),
                         CaseName());

// ---- Draws into choices ---------------------------------------------------

struct ChoiceCase {
  const char* name;
  float u;
  // The partner rank counts from 0, the rest from 1: u = 0.5 gives floor(7.0) = 7, floor(7.5) + 1
  // = 8, 500 + 1 = 501 and 64 + 1 = 65.
  int partner14, cut, mutation, position;
};

class Choices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, AreFlooredProductsInDouble) {
  const auto& c = GetParam();
  EXPECT_EQ(partnerRank(c.u, 14), c.partner14);
  EXPECT_EQ(partnerRank(c.u, 1), 0);
  EXPECT_EQ(cutPixels(c.u), c.cut);
  EXPECT_EQ(mutationDraw(c.u), c.mutation);
  EXPECT_EQ(mutationPosition(c.u), c.position);
}

// 0.001f lies slightly above 0.001, so 1000 u passes 1 in double and gives 2; 1.0f / 15.0f is
// likewise just above a fifteenth and already cuts at 2.
INSTANTIATE_TEST_SUITE_P(
    Values, Choices,
    ::testing::Values(ChoiceCase{"Zero", 0.0f, 0, 1, 1, 1}, ChoiceCase{"Half", 0.5f, 7, 8, 501, 65},
                      // In single precision 1000 u would round up to 1000 and give 1001.
                      ChoiceCase{"Largest", kJustBelowOne, 13, 15, 1000, 128},
                      ChoiceCase{"LastMutating", 0.000999f, 0, 1, 1, 1},
                      ChoiceCase{"FirstNotMutating", 0.001f, 0, 1, 2, 1},
                      ChoiceCase{"OneFifteenthRoundsUp", 1.0f / 15.0f, 0, 2, 67, 9},
                      ChoiceCase{"JustUnderOneFourteenth", 0.0714285f, 0, 2, 72, 10},
                      ChoiceCase{"OneFourteenth", 1.0f / 14.0f, 1, 2, 72, 10}),
    CaseName());

}  // namespace
}  // namespace zub::test
