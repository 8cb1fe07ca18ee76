// Every instruction path of the block run forced in turn and held to the
// plain forms. A path the processor lacks is skipped.
#include <gtest/gtest.h>

#include <ostream>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "restore/algoritmo_genetico.h"
#include "restore/fitness.h"
#include "restore/genetic_draws.h"
#include "restore/random_source.h"
#include "restore/vector_path.h"
#include "restore_fixtures.h"

namespace zub {
namespace {

class EveryPath : public ::testing::TestWithParam<VectorPath> {
 protected:
  void SetUp() override {
    if (!hasVectorPath(GetParam())) GTEST_SKIP() << nameOf(GetParam()) << " is not available here";
  }
};

}  // namespace

void PrintTo(VectorPath path, std::ostream* out) { *out << nameOf(path); }

namespace {

struct PathName {
  std::string operator()(const ::testing::TestParamInfo<VectorPath>& row) const {
    return std::string(nameOf(row.param));
  }
};

// ---- Draws -----------------------------------------------------------------

TEST_P(EveryPath, FillsChromosomesAsDrawnOneByOne) {
  std::mt19937_64 engine(31);
  for (int trial = 0; trial < 200; ++trial) {
    // States just below a wrap of the 64-bit counter too.
    const std::uint64_t seed = trial % 10 == 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(trial) * 977 : engine();
    const int count = std::array{0, 1, 2, 3, 15, 16, 17, 27, 40}[static_cast<std::size_t>(trial) % 9];
    RandomSource bulk(seed), oneByOne(seed);
    bulk.reseed(static_cast<std::uint64_t>(trial));
    oneByOne.reseed(static_cast<std::uint64_t>(trial));
    std::vector<PackedChromosome> filled(static_cast<std::size_t>(count) + 1);
    const PackedChromosome untouched = filled.back();
    bulk.randomChromosomes(filled.data(), count, GetParam());
    for (int n = 0; n < count; ++n)
      ASSERT_EQ(filled[static_cast<std::size_t>(n)], oneByOne.randomChromosome()) << "chromosome " << n;
    EXPECT_EQ(filled.back(), untouched) << "wrote past " << count;
    EXPECT_EQ(bulk.next(), oneByOne.next()) << "the generator continues after the fill";
  }
}

TEST(Numerators, AreTheDrawsTimesTwoToThe24) {
  RandomSource numerators(77), floats(77);
  numerators.reseed(3);
  floats.reseed(3);
  for (int n = 0; n < 100000; ++n)
    ASSERT_EQ(static_cast<float>(numerators.nextNumerator()) * 0x1p-24f, floats.next()) << n;
}

// Every numerator k < 2^24, as the draw u = k / 2^24 the choices take.
TEST(Numerators, GiveTheChoicesOfTheirDraws) {
  for (std::uint32_t k = 0; k < (1u << 24); ++k) {
    const float u = static_cast<float>(k) * 0x1p-24f;
    ASSERT_EQ(cutPixelsOf(k), cutPixels(u)) << k;
    ASSERT_EQ(mutatesOf(k), mutationDraw(u) == 1) << k;
    ASSERT_EQ(mutationPositionOf(k), mutationPosition(u)) << k;
    ASSERT_EQ(partnerRankOf(k, 14), partnerRank(u, 14)) << k;
  }
  // Other halves at the numerators where a rank changes and beside them.
  for (int half : {1, 2, 3, 7, 15, 100, 1000, 16383}) {
    for (int rank = 0; rank <= half; ++rank) {
      const std::uint64_t edge = ((static_cast<std::uint64_t>(rank) << 24) + static_cast<std::uint64_t>(half) - 1) /
                                 static_cast<std::uint64_t>(half);
      for (std::uint64_t k = edge > 0 ? edge - 1 : 0; k <= edge + 1 && k < (1u << 24); ++k)
        ASSERT_EQ(partnerRankOf(static_cast<std::uint32_t>(k), half),
                  partnerRank(static_cast<float>(k) * 0x1p-24f, half))
            << half << " " << k;
    }
  }
}

// ---- Scores ------------------------------------------------------------------

GrayImage pictureOfKind(int kind, int H, int W, std::mt19937& engine) {
  switch (kind) {
    case 0: return test::randomPicture(H, W, engine);
    case 1: return test::checkerboard(H, W);
    case 2: return test::flatPicture(H, W, 255);
    default: {
      std::uniform_int_distribution<int> pick(0, 2);
      return test::pictureOf(H, W, [&](int, int) { return std::array{0, 128, 255}[static_cast<std::size_t>(pick(engine))]; });
    }
  }
}

TEST_P(EveryPath, ScoresAnyCountAsTheFourRoutines) {
  std::mt19937 engine(404);
  std::uniform_int_distribution<int> size(4, 13), kind(0, 3), count(1, 40);
  std::uniform_real_distribution<float> parameter(0.0f, 2.0f);
  for (int picture = 0; picture < 150; ++picture) {
    const int H = 4 * (size(engine) / 4), W = size(engine);
    const GrayImage reference = pictureOfKind(kind(engine), H, W, engine);
    const float T = picture % 3 == 0 ? parameter(engine) : 1.0f;
    const float Ws = picture % 4 == 0 ? 1.0f : picture % 4 == 1 ? 1.99f : parameter(engine);
    const SmoothnessKernel kernel(T, Ws, GetParam());
    ASSERT_EQ(kernel.path(), GetParam());
    for (int a = 0; a + 3 < H; a += 4)
      for (int b = 0; b + 3 < W; b += 4) {
        const BlockSurround around = surroundOf(reference, a, b, H, W);
        const int n = count(engine);
        std::vector<PackedChromosome> candidates(static_cast<std::size_t>(n));
        for (auto& c : candidates) c.levels = test::blockOf(pictureOfKind(kind(engine), 4, 4, engine), 0, 0).levels;
        std::vector<std::int32_t> scores(static_cast<std::size_t>(n) + 1, -7);
        scoreChromosomes(kernel, around, candidates.data(), n, scores.data());
        for (int q = 0; q < n; ++q) {
          const Block block = candidates[static_cast<std::size_t>(q)].decode();
          ASSERT_EQ(scores[static_cast<std::size_t>(q)], toFitness(FitnesTotal(a, b, 4, 4, block, T, Ws, reference, H, W)))
              << "T=" << T << " Ws=" << Ws << " candidate " << q << " of " << n;
        }
        ASSERT_EQ(scores.back(), -7) << "wrote past " << n;
      }
  }
}

TEST(SmoothnessKernel, TakesWholeSumsOnlyForTheHuberValuesOfThresholdOne) {
  EXPECT_TRUE(SmoothnessKernel(1.0f, 1.0f).wholeSums());
  EXPECT_TRUE(SmoothnessKernel(1.0f, 0.3f).wholeSums());
  EXPECT_FALSE(SmoothnessKernel(0.999f, 1.0f).wholeSums());
  EXPECT_FALSE(SmoothnessKernel(1.0000001f, 1.0f).wholeSums());
  EXPECT_FALSE(SmoothnessKernel(2.0f, 1.0f).wholeSums());
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryPath, ::testing::Values(VectorPath::Portable, VectorPath::Avx2), PathName());

}  // namespace
}  // namespace zub
