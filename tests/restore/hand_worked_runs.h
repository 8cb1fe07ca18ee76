#pragma once
// Two block runs worked out by hand, with a scripted random source: the
// convergence and the quality records of each are known at every point.
#include <gtest/gtest.h>

#include "restore/algoritmo_genetico.h"
#include "restore/convergence.h"
#include "restore/quality_tally.h"
#include "restore_fixtures.h"

namespace zub::test {

// Both blocks sit at (4, 4) of a 12 x 12 picture whose surroundings are all 10,
// with T = Ws = 1, N = 5 (half = 2) and G = 2. In a flat surround of 10 a flat
// block of level v scores 20 H(d) + 20 H(d / 2 rounded ties to even), d = |v - 10|:
// all 10 scores 0, all 0 (d = 10) 560, all 30 (d = 20) 1160, all 255 14640.
// "Top": rows 0 and 1 of the block 10, rows 2 and 3 of it 0; "bottom" the other
// way round. Each scores 542: 76 along the rows, 228 along the columns and 119
// along each diagonal. Crossing top (first 8 pixels) with bottom gives all 10.
//
// The script: pop[3] and pop[4] all 255 (every draw 0.75), then in each
// generation, for both pairs, partner 0 (0.25), a cut after 8 pixels (0.5) and
// no mutation (0.5).

inline constexpr int16 kN = 5, kG = 2;

inline GrayImage surroundWithBlock(int blockLevel) {
  return test::pictureOf(
      12, 12, [blockLevel](int i, int j) { return i >= 4 && i < 8 && j >= 4 && j < 8 ? blockLevel : 10; });
}

// The block rows 4 and 5 at `upper`, rows 6 and 7 at `lower`.
inline GrayImage halves(int upper, int lower) {
  return test::pictureOf(12, 12, [=](int i, int) { return i < 6 ? upper : lower; });
}

inline ScriptedDraws handScript() {
  ScriptedDraws script;
  script.add(0.75f, 2 * 128);
  for (int g = 0; g < kG; ++g)
    for (int pair = 0; pair < 2; ++pair) script.add(0.25f), script.add(0.5f), script.add(0.5f);
  return script;
}

class HandWorkedRuns : public ::testing::Test {
 protected:
  // Block A: the reference's own block is all 0 (560), seed B the top block
  // (542), seed C the bottom block (542). After the first sort the ranks hold
  // C, B, the reference's block and the two random ones; in generation 0 rank
  // 0 copies itself and rank 1 (B) crossed with rank 0 (C) is all 10 (0).
  // Totals per point: 560 + 542 + 542 + 2 x 14640 = 30924; then 542 + 542 +
  // 560 + 542 + 0 = 2186; then 0 + 542 + 542 + 0 + 542 = 1626. Lowest: 542, 0, 0.
  const GrayImage referenceA = surroundWithBlock(0);
  const GrayImage topSeed = halves(10, 0);
  const GrayImage bottomSeed = halves(0, 10);
  // Block B: the reference's block is all 10 (0), seed B all 30 (1160), seed C
  // all 0 (560). Rank 0 stays the reference's block; in generation 0 rank 1
  // (all 0) crossed with it gives the bottom block (542), in generation 1 both
  // children are all 10. Totals: 0 + 1160 + 560 + 2 x 14640 = 31000; then 0 +
  // 560 + 1160 + 0 + 542 = 2262; then 542. Lowest: 0 throughout.
  const GrayImage referenceB = surroundWithBlock(10);
  const GrayImage flat30 = test::flatPicture(12, 12, 30);
  const GrayImage flat0 = test::flatPicture(12, 12, 0);

  Block run(const GrayImage& reference, const GrayImage& seedB, const GrayImage& seedC,
            ConvergenceTally* tally, QualityTally* quality = nullptr) {
    const GeneticSetup setup{reference, 12, 12, SmoothnessKernel(1.0f, 1.0f), kG, seedB, seedC, kN};
    GeneticWorkspace work;
    work.tally = tally;
    work.quality = quality;
    ScriptedDraws script = handScript();
    const Block block = restoreBlock(setup, 4, 4, script, work);
    EXPECT_EQ(script.left(), 0u);
    return block;
  }
};

}  // namespace zub::test
