// The smoothness fitness: worked examples, the neighbour rules at the border,
// the Huber values, single-precision sums, and the fused kernel against the
// four plain routines.
#include "restore/reference/fitness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "case_name.h"
#include "restore/algoritmo_genetico.h"
#include "restore/fitness_kernel.h"
#include "restore/packed_chromosome.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

// ---- Whole-block examples ------------------------------------------------

struct FlatCase {
  const char* name;
  int blockLevel, pictureLevel;
  // Row and column of the block's upper left pixel in the 12 x 12 picture; 8 is the last start
  // that still fits.
  int a, b;
  float T, Ws;
  std::int32_t fitness;
};

class FlatBlockFitness : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatBlockFitness, ScoresTheWorkedValue) {
  const FlatCase& c = GetParam();
  const GrayImage picture = flatPicture(12, 12, c.pictureLevel);
  const Block block = flatBlock(c.blockLevel);
  const float total = FitnesTotal(c.a, c.b, 4, 4, block, c.T, c.Ws, picture, 12, 12);
  // Exact equality is meant: these totals are small whole numbers, which a float holds without
  // rounding.
  EXPECT_EQ(total, static_cast<float>(c.fitness));
  EXPECT_EQ(toFitness(total), c.fitness);

  const SmoothnessKernel kernel(c.T, c.Ws);
  EXPECT_EQ(kernel.fitness(surroundOf(picture, c.a, c.b, 12, 12), block.levels.data()), c.fitness);
}

// With H(d) = 2T|d| - T^2 past the threshold, black in gray is 20 H(10) + 20 H(5): 20 * 19 + 20 *
// 9 = 560 at T = 1, and 20 * 9.75 + 20 * 4.75 = 290 at T = 0.5. Ws scales the sum, 1.5 * 560 =
// 840. In a corner the flat block pays for its missing neighbours: 76 along the rows, 76 along the
// columns, 63 on the main diagonal and 73 on the other, together 288.
INSTANTIATE_TEST_SUITE_P(
    Examples, FlatBlockFitness,
    ::testing::Values(
        FlatCase{"FlatInFlatAwayFromBorder", 10, 10, 4, 4, 1.0f, 1.0f, 0},
        // Missing outside neighbours count as nothing, not as copies.
        FlatCase{"FlatInCorner", 10, 10, 0, 0, 1.0f, 1.0f, 288},
        FlatCase{"BlackInGray", 0, 10, 4, 4, 1.0f, 1.0f, 560},
        FlatCase{"BlackInGrayWsOneAndHalf", 0, 10, 4, 4, 1.0f, 1.5f, 840},
        FlatCase{"BlackInGrayThresholdHalf", 0, 10, 4, 4, 0.5f, 1.0f, 290},
        FlatCase{"BlackInCorner", 0, 10, 0, 0, 1.0f, 1.0f, 270},
        FlatCase{"FlatInFarCorner", 10, 10, 8, 8, 1.0f, 1.0f, 288}),
    CaseName());

TEST(FitnesSuavizado, BlackInGrayAddsTheStatedTerms) {
  // 16 row and column terms with D = 10 (H = 19); per diagonal 10 terms with
  // D = 5 (H = 9) and 2 with D = 10.
  const GrayImage picture = flatPicture(12, 12, 10);
  // Each row and each column of the block has two end pixels with one gray neighbour, which makes
  // the 16 terms. On a diagonal the 12 rim pixels count, and two of the corners have both
  // neighbours outside the block. The four inner pixels add nothing.
  EXPECT_EQ(FitnesSuavizado(4, 4, 4, 4, 1.0f, flatBlock(0), picture, 12, 12),
            16.0f * 19 + 2 * (10.0f * 9 + 2 * 19));
}

// Found by an independent model of the fitness: adding the 64 Huber values in
// double precision and rounding once would give one more (6613 and 19803).
struct SinglePrecisionCase {
  const char* name;
  int pattern;
  float T, Ws;
  std::int32_t fitness;
};

class SinglePrecisionSums : public ::testing::TestWithParam<SinglePrecisionCase> {};

// Float addition depends on order and width, so the kernel has to add its terms as the plain
// routines do. A rewrite that sums in double, or regroups the terms, can move the rounded result
// by one, which the flat examples with their whole numbers would not show.
TEST_P(SinglePrecisionSums, EveryPartialSumIsRounded) {
  const auto& c = GetParam();
  const GrayImage picture = pictureOf(
      12, 12, [&](int i, int j) { return (i * 37 + j * 101 + c.pattern * 13) % 256; });
  Block block;
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) block(r, s) = static_cast<std::uint8_t>((r * 59 + s * 83 + c.pattern * 7) % 256);
  EXPECT_EQ(toFitness(FitnesTotal(4, 4, 4, 4, block, c.T, c.Ws, picture, 12, 12)), c.fitness);
  const SmoothnessKernel kernel(c.T, c.Ws);
  EXPECT_EQ(kernel.fitness(surroundOf(picture, 4, 4, 12, 12), block.levels.data()), c.fitness);
}

INSTANTIATE_TEST_SUITE_P(Examples, SinglePrecisionSums,
                         ::testing::Values(SinglePrecisionCase{"Pattern11", 11, 0.7f, 0.7f, 6612},
                                           SinglePrecisionCase{"Pattern16", 16, 1.1f, 1.3f, 19804}),
                         CaseName());

// ---- Second differences -------------------------------------------------

TEST(CalculaSuavizado, CornerPixelReadsOnlyNeighboursInsideThePicture) {
  const GrayImage picture = flatPicture(8, 8, 200);
  Block block;
  // The levels run from 3 to 108 in steps of 7, all different, so reading a wrong neighbour
  // changes the result.
  for (int q = 0; q < 16; ++q) block.levels[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(7 * q + 3);
  const int x = block(0, 0);
  // The third argument picks the direction: 0 along the row, 1 along the column, 2 the main
  // diagonal, 3 the other one. A neighbour outside the picture is dropped while the centre is
  // still taken twice: here 10 - 2 * 3 = 4.
  EXPECT_EQ(CalculaSuavizado(0, 0, 0, 0, 0, block, 4, 4, picture, 8, 8), block(0, 1) - 2 * x);
  EXPECT_EQ(CalculaSuavizado(0, 0, 1, 0, 0, block, 4, 4, picture, 8, 8), block(1, 0) - 2 * x);
  // Both anti-diagonal neighbours are outside: -2x halved.
  EXPECT_EQ(CalculaSuavizado(0, 0, 3, 0, 0, block, 4, 4, picture, 8, 8), -x);
  // The main diagonal keeps (1, 1): (38 - 2 * 3) / 2.
  EXPECT_EQ(CalculaSuavizado(0, 0, 2, 0, 0, block, 4, 4, picture, 8, 8), 16);
  // Pixel (0, 3) of the same block, inside the picture to the right.
  EXPECT_EQ(CalculaSuavizado(0, 3, 0, 0, 3, block, 4, 4, picture, 8, 8), block(0, 2) + 200 - 2 * block(0, 3));
}

struct HalvingCase {
  const char* name;
  int first, second, centre;  // the two diagonal neighbours and the centre
  // (first + second - 2 * centre) / 2, a tie going to the even neighbour.
  int16 halved;
};

class DiagonalHalving : public ::testing::TestWithParam<HalvingCase> {};

// 99 / 2 = 49.5 goes up to 50 and 97 / 2 = 48.5 down to 48, so neither cutting off nor rounding
// halves up passes. Below zero the rule mirrors: 5 - 2 * 20 = -35 gives -17.5 and then -18. That
// symmetry lets the kernel work on magnitudes alone.
TEST_P(DiagonalHalving, RoundsTiesToEven) {
  const auto& c = GetParam();
  const GrayImage picture = flatPicture(4, 4, 0);
  for (int k : {2, 3}) {
    // The centre is pixel (1, 1), whose diagonal neighbours lie inside the block: (0, 0) and (2,
    // 2) for k = 2, (0, 2) and (2, 0) for k = 3. The surroundings play no part.
    Block block = flatBlock(0);
    block(1, 1) = static_cast<std::uint8_t>(c.centre);
    block(0, k == 2 ? 0 : 2) = static_cast<std::uint8_t>(c.first);
    block(2, k == 2 ? 2 : 0) = static_cast<std::uint8_t>(c.second);
    EXPECT_EQ(CalculaSuavizado(1, 1, k, 1, 1, block, 4, 4, picture, 4, 4), c.halved) << "k=" << k;
    Magnitudes m;
    secondDifferenceMagnitudes(surroundOf(picture, 0, 0, 4, 4), block.levels.data(), m);
    // Index 5 is 4 * 1 + 1, the pixel (1, 1). The sign is gone here, which costs nothing because
    // the Huber value is the same for d and -d.
    EXPECT_EQ(m[static_cast<std::size_t>(k)][5], std::abs(c.halved)) << "k=" << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Ties, DiagonalHalving,
                         ::testing::Values(HalvingCase{"NinetyNine", 99, 0, 0, 50},
                                           HalvingCase{"NinetySeven", 97, 0, 0, 48},
                                           HalvingCase{"SixtyFive", 65, 0, 0, 32},
                                           HalvingCase{"SeventyFive", 75, 0, 0, 38},
                                           HalvingCase{"MinusThirtyFive", 5, 0, 20, -18},
                                           HalvingCase{"MinusThirtyThree", 7, 0, 20, -16},
                                           HalvingCase{"Largest", 255, 255, 0, 255},
                                           HalvingCase{"Smallest", 0, 0, 255, -255}),
                         CaseName());

// ---- Huber ----------------------------------------------------------------

struct HuberCase {
  const char* name;
  int16 t;
  float T;
  float value;
};

class Huber : public ::testing::TestWithParam<HuberCase> {};

// Up to the threshold the value is t squared, beyond it 2T|t| - T^2: for t = 2 and T = 1.5 that is
// 6 - 2.25 = 3.75. At t = T the two agree. The largest argument is 510, reached along a row or
// column when both neighbours are 255 and the centre 0, and gives 2 * 510 - 1 = 1019.
TEST_P(Huber, GivesTheStatedValue) {
  EXPECT_EQ(funcionH(GetParam().t, GetParam().T), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Huber,
    ::testing::Values(HuberCase{"Zero", 0, 1.0f, 0.0f}, HuberCase{"One", 1, 1.0f, 1.0f},
                      HuberCase{"MinusOne", -1, 1.0f, 1.0f}, HuberCase{"Two", 2, 1.0f, 3.0f},
                      HuberCase{"Five", 5, 1.0f, 9.0f}, HuberCase{"Largest", 510, 1.0f, 1019.0f},
                      HuberCase{"MinusLargest", -510, 1.0f, 1019.0f},
                      HuberCase{"OneUnderOneAndHalf", 1, 1.5f, 1.0f},
                      HuberCase{"TwoOverOneAndHalf", 2, 1.5f, 3.75f},
                      HuberCase{"OneOverHalf", 1, 0.5f, 0.75f},
                      // In double and rounded once; single-precision steps
                      // would give 1.1100001335144043.
                      HuberCase{"ThresholdPointThree", 2, 0.3f, 1.1100000143051147f}),
    CaseName());

// ---- The fused kernel against the four routines ------------------------

TEST(SmoothnessKernel, EqualsTheFourRoutinesBitForBit) {
  std::mt19937 engine(2024);
  std::uniform_int_distribution<int> size(4, 14);
  std::uniform_real_distribution<float> parameter(0.0f, 2.0f);
  int compared = 0;
  for (int picture = 0; picture < 300; ++picture) {
    // The height is 4, 8 or 12, but the width may be any value from 4 to 14. At width 14 the
    // blocks end at column 11, and column 12 is then read as a neighbour without belonging to a
    // block.
    const int H = 4 * (size(engine) / 4), W = size(engine);
    const GrayImage reference = randomPicture(H, W, engine);
    // Every fifth picture has T = 1 and every seventh Ws = 1, so the plain values are met alone
    // and, at pictures 0, 35 and so on, together.
    const float T = picture % 5 == 0 ? 1.0f : parameter(engine);
    const float Ws = picture % 7 == 0 ? 1.0f : parameter(engine);
    const SmoothnessKernel kernel(T, Ws);
    for (int a = 0; a + 3 < H; a += 4)
      for (int b = 0; b + 3 < W; b += 4) {
        const BlockSurround around = surroundOf(reference, a, b, H, W);
        std::vector<PackedChromosome> candidates(17);  // four batches of four and one more
        for (auto& c : candidates) c.levels = blockOf(randomPicture(4, 4, engine), 0, 0).levels;
        // One candidate is the picture's own block, the rest are random.
        candidates[0] = PackedChromosome::fromPicture(reference, a, b);
        std::int32_t batch[17];
        scoreChromosomes(kernel, around, candidates.data(), 17, batch);
        for (int n = 0; n < 17; ++n) {
          const Block block = candidates[static_cast<std::size_t>(n)].decode();
          // The plain routines give the expected value; the single call, the batch and both ways
          // of finding magnitudes are then held against them.
          const std::int32_t expected = toFitness(FitnesTotal(a, b, 4, 4, block, T, Ws, reference, H, W));
          ASSERT_EQ(kernel.fitness(around, block.levels.data()), expected) << "T=" << T << " Ws=" << Ws;
          ASSERT_EQ(batch[n], expected) << "T=" << T << " Ws=" << Ws << " n=" << n;
          Magnitudes vector, scalar;
          secondDifferenceMagnitudes(around, block.levels.data(), vector);
          secondDifferenceMagnitudesScalar(around, block.levels.data(), scalar);
          ASSERT_EQ(vector, scalar);
          // Compares the 64 magnitudes too, since a wrong one could be hidden by rounding in the
          // total. They are stored by direction first, then by pixel as 4r + s.
          for (int r = 0; r < 4; ++r)
            for (int s = 0; s < 4; ++s)
              for (int k = 0; k < 4; ++k)
                ASSERT_EQ(vector[static_cast<std::size_t>(k)][static_cast<std::size_t>(4 * r + s)],
                          std::abs(CalculaSuavizado(r, s, k, a + r, b + s, block, 4, 4, reference, H, W)));
          ++compared;
        }
      }
  }
  // Guards against loops that compare nothing. Even if each of the 300 pictures held a single
  // block, 300 * 17 = 5100 candidates would be counted.
  EXPECT_GT(compared, 3000);
}

TEST(SmoothnessKernel, ScoresAnyCountOfCandidatesAsOneByOne) {
  std::mt19937 engine(7);
  const GrayImage reference = randomPicture(8, 8, engine);
  const SmoothnessKernel kernel(0.8f, 1.7f);
  const BlockSurround around = surroundOf(reference, 4, 0, 8, 8);
  std::vector<PackedChromosome> candidates(35);
  for (auto& c : candidates) c.levels = blockOf(randomPicture(4, 4, engine), 0, 0).levels;
  // Counts from 1 to 35 meet each remainder a batch of four can leave, with and without full
  // batches before it.
  for (int count = 1; count <= 35; ++count) {
    // One slot more than needed, filled with -1. A fitness is a sum of values that are not
    // negative, so a -1 still there at the end means nothing was written past the count.
    std::vector<std::int32_t> out(static_cast<std::size_t>(count) + 1, -1);
    scoreChromosomes(kernel, around, candidates.data(), count, out.data());
    for (int n = 0; n < count; ++n)
      EXPECT_EQ(out[static_cast<std::size_t>(n)],
                kernel.fitness(around, candidates[static_cast<std::size_t>(n)].levels.data()));
    EXPECT_EQ(out.back(), -1) << "wrote past " << count;
  }
}

TEST(SmoothnessKernel, RefusesParametersWhoseFitnessLeaves32Bits) {
  // At T = 1 the 64 terms add up to at most 32 * 1019 + 32 * 509 = 48896; times 1e9 that is far
  // beyond 2^31. The refusal comes from the constructor, before a block is scored.
  EXPECT_EQ(failureOf([] { SmoothnessKernel(1.0f, 1e9f); }), FailureKind::Overflow);
  // NaN compares false with everything, so a check that merely asks whether the bound is too large
  // would let it through.
  EXPECT_EQ(failureOf([] { SmoothnessKernel(1.0f, std::nanf("")); }), FailureKind::Overflow);
  EXPECT_EQ(failureOf([] { SmoothnessKernel(1.99f, 1.99f); }), std::nullopt);
}

TEST(ToFitness, RoundsHalfToEvenAndRefusesWhatNo32BitValueHolds) {
  EXPECT_EQ(toFitness(2.5f), 2);
  EXPECT_EQ(toFitness(3.5f), 4);
  EXPECT_EQ(toFitness(117611.0f), 117611);
  // 3e9 is above 2147483647, and converting a float the target type cannot hold is undefined
  // behaviour in C++, so the range has to be checked before the conversion.
  EXPECT_EQ(failureOf([] { toFitness(3e9f); }), FailureKind::Overflow);
  EXPECT_EQ(failureOf([] { toFitness(std::nanf("")); }), FailureKind::Overflow);
}

TEST(Fitness, ReadsNothingOutsideThePicture) {
  // A reference exactly the block's size: every outside neighbour is left out.
  const GrayImage picture = flatPicture(4, 4, 10);
  // The pictures differ in all their pixels, 10 against 99, yet must score alike: the block is
  // passed in separately, and nothing of the picture lies around it.
  EXPECT_EQ(toFitness(FitnesTotal(0, 0, 4, 4, flatBlock(10), 1.0f, 1.0f, picture, 4, 4)),
            toFitness(FitnesTotal(0, 0, 4, 4, flatBlock(10), 1.0f, 1.0f, flatPicture(4, 4, 99), 4, 4)));
  // The sizes passed say 8 x 8 while the picture is 4 x 4, so row 4 passes the stated height but
  // does not exist; this must fail, not read beyond the pixels.
  EXPECT_EQ(failureOf([&] { surroundOf(picture, 4, 0, 8, 8); }), FailureKind::OutOfRange);
}

}  // namespace
}  // namespace zub::test
