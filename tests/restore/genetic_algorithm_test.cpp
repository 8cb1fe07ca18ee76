// The block genetic algorithm: the final smoothing, which rows a generation
// replaces and in which order it draws, the packed form against the text form,
// and the limits of its counters and of the best fitness.
#include "restore/algoritmo_genetico.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "case_name.h"
#include "restore/reference/fitness.h"
#include "restore/reference/text_genetic_algorithm.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

// The largest float below 1, the top of a draw in [0, 1). It shows that scaling a draw does not
// round up to one past the last partner, cut or position.
constexpr float kJustBelowOne = 0x1.fffffep-1f;

// ---- Final smoothing --------------------------------------------------------

struct SmoothingCase {
  const char* name;
  // Input levels and expected result of one row, left to right.
  std::array<int, 4> row, smoothed;
};

class FinalSmoothing : public ::testing::TestWithParam<SmoothingCase> {};

// Ends average two levels and the inner ones three, with each term cut to an integer before
// adding. For 100, 50, 200, 30 the first becomes 50 + 25 = 75, the second 25 + 16 + 66 = 107,
// using the new 75; the old 100 would give 115. Then 35 + 66 + 10 = 111 and 55 + 15 = 70.
TEST_P(FinalSmoothing, UsesTheValuesAlreadyUpdatedToTheLeft) {
  const auto& c = GetParam();
  Block block;
  // The same row goes into all four rows of the block, so the result must not depend on the row
  // number.
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) block(r, s) = static_cast<std::uint8_t>(c.row[static_cast<std::size_t>(s)]);
  smoothBlockRows(block);
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) EXPECT_EQ(block(r, s), c.smoothed[static_cast<std::size_t>(s)]) << r << "," << s;
}

// The flat cases pin the rounding: white gives 127 + 127 = 254 at the ends and 84 + 85 + 85 = 254
// inside, where dividing the whole sum would keep 255.
INSTANTIATE_TEST_SUITE_P(Rows, FinalSmoothing,
                         ::testing::Values(SmoothingCase{"FlatHundred", {100, 100, 100, 100}, {100, 99, 99, 99}},
                                           SmoothingCase{"FlatWhite", {255, 255, 255, 255}, {254, 254, 254, 254}},
                                           SmoothingCase{"FlatBlack", {0, 0, 0, 0}, {0, 0, 0, 0}},
                                           SmoothingCase{"Mixed", {100, 50, 200, 30}, {75, 107, 111, 70}},
                                           SmoothingCase{"WhiteBlack", {255, 0, 255, 0}, {127, 127, 127, 63}}),
                         CaseName());

// With four different rows, a value carried from the end of one row into the next would show at
// once: the black second row would no longer stay 0.
TEST(FinalSmoothing, TreatsEveryRowOnItsOwn) {
  Block block;
  const std::array<std::array<int, 4>, 4> rows{{{100, 50, 200, 30}, {0, 0, 0, 0}, {255, 255, 255, 255}, {100, 100, 100, 100}}};
  const std::array<std::array<int, 4>, 4> smoothed{{{75, 107, 111, 70}, {0, 0, 0, 0}, {254, 254, 254, 254}, {100, 99, 99, 99}}};
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) block(r, s) = static_cast<std::uint8_t>(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]);
  smoothBlockRows(block);
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) EXPECT_EQ(block(r, s), smoothed[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]);
}

// ---- One generation with scripted draws ---------------------------------------

// Member n is the block of all 8n; table row d holds member (7d) mod N with
// fitness d, so a child shows which parents and cut made it.
GeneticWorkspace numberedWorkspace(int16 N) {
  GeneticWorkspace work;
  work.resize(populationShape(N));
  // Levels are bytes, so N must not exceed 32 if the members are to stay distinct; 30 members
  // reach 8 * 29 = 232.
  for (int n = 0; n < N; ++n) work.members[static_cast<std::size_t>(n)].levels.fill(static_cast<std::uint8_t>(8 * n));
  // 7 shares no factor with 30 or 4, so the indices are a permutation and no two rows share a
  // member. An N divisible by 7 would break this.
  for (int d = 0; d < N; ++d) work.table[static_cast<std::size_t>(d)] = RankRow{d, (7 * d) % N};
  return work;
}

std::int32_t sumOfLevels(const PackedChromosome& c) {
  std::int32_t sum = 0;
  for (auto level : c.levels) sum += level;
  return sum;
}

// Scores by plain level sum instead of the real fitness, so the expected value of a child can be
// computed by hand. It follows the batch form breedGeneration takes: count members in a row, one
// result written for each.
auto sumScore = [](const PackedChromosome* first, int count, std::int32_t* out) {
  for (int n = 0; n < count; ++n) out[n] = sumOfLevels(first[n]);
};

// The draws for one pair beside the choices they must lead to. With 14 parent rows the partner is
// floor(14 * draw), the cut 1 + floor(15 * draw) and the position 1 + floor(128 * draw); a draw of
// 0.75 gives partner 10 and cut 12.
struct PairScript {
  float partnerDraw;
  // A row of the ranking table, not a member index.
  int partner;
  float cutDraw;
  // Levels before the cut come from the pair's own row, the rest from the partner. The range 1 to
  // 15 leaves at least one level from either side.
  int cut;
  // Mutates below 0.001: the table holds 0.000999, which does, and 0.001 itself, which does not.
  float mutationDraw;
  float positionDraw;  // drawn only when the mutation draw gives 1
  int position;        // 0: no mutation
};

// Pair i takes row i as first parent and writes to row i + 15. Parents come from rows 0 to 13
// only, so no child overwrites a parent that a later pair still needs.
TEST(BreedGeneration, ThirtyMembersPairAndReplaceRowsFifteenTo28) {
  const std::array<PairScript, 14> pairs{{
      {0.0f, 0, 0.0f, 1, 0.5f, -1, 0},
      {0.99f, 13, 0.99f, 15, 0.0f, 0.0f, 1},
      {0.5f, 7, 0.5f, 8, 0.000999f, 0.5f, 65},
      {0.25f, 3, 0.25f, 4, 0.001f, -1, 0},
      {0.3f, 4, 0.3f, 5, 0.9f, -1, 0},
      {kJustBelowOne, 13, kJustBelowOne, 15, kJustBelowOne, -1, 0},
      {0.1f, 1, 0.1f, 2, 0.0f, kJustBelowOne, 128},
      {0.5f, 7, 0.5f, 8, 0.2f, -1, 0},  // pairs with itself: a copy
      {0.75f, 10, 0.75f, 12, 0.7f, -1, 0},
      {0.75f, 10, 0.75f, 12, 0.7f, -1, 0},
      {0.75f, 10, 0.75f, 12, 0.0f, 0.25f, 33},
      {0.75f, 10, 0.75f, 12, 0.7f, -1, 0},
      {0.0f, 0, 0.99f, 15, 0.7f, -1, 0},
      {0.99f, 13, 0.0f, 1, 0.7f, -1, 0},
  }};
  ScriptedDraws script;
  // The order must match the order in which breedGeneration draws. An extra or missing position
  // draw would shift the draws of all later pairs.
  for (const PairScript& p : pairs) {
    script.add(p.partnerDraw);
    script.add(p.cutDraw);
    script.add(p.mutationDraw);
    if (p.position > 0) script.add(p.positionDraw);
  }
  GeneticWorkspace work = numberedWorkspace(30);
  // Copied before breeding because the expected children and untouched rows are checked against
  // the old state.
  const GeneticWorkspace before = work;
  breedGeneration(work, 14, script, sumScore);
  EXPECT_EQ(script.left(), 0u);

  for (int i = 0; i < 14; ++i) {
    const PairScript& p = pairs[static_cast<std::size_t>(i)];
    // Ranks are turned into members through the 7d mod N layout: row 13 holds member 91 mod 30 =
    // 1.
    const int A = (7 * i) % 30, B = (7 * p.partner) % 30;
    PackedChromosome expected;
    for (int q = 0; q < 16; ++q) expected.levels[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(8 * (q < p.cut ? A : B));
    if (p.position > 0) {
      // Positions count from 1, starting at the top bit of level 0. Position 65 is bit 64, the top
      // bit of level 8; position 128 is the lowest bit of level 15.
      const int bit = p.position - 1;
      expected.levels[static_cast<std::size_t>(bit / 8)] ^= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
    const std::size_t d = static_cast<std::size_t>(i + 15);
    // The row keeps its member index: the child is written into the slot of the member it
    // replaces, and only the levels and the fitness change.
    EXPECT_EQ(work.table[d].index, before.table[d].index) << "row " << d;
    EXPECT_EQ(work.members[static_cast<std::size_t>(work.table[d].index)], expected) << "pair " << i;
    EXPECT_EQ(work.table[d].fitness, sumOfLevels(expected)) << "pair " << i;
  }
  // Rows 0..14 and the last row 29 are never a destination.
  for (std::size_t d : {0u, 1u, 7u, 13u, 14u, 29u}) {
    EXPECT_EQ(work.table[d], before.table[d]) << "row " << d;
    EXPECT_EQ(work.members[static_cast<std::size_t>(work.table[d].index)],
              before.members[static_cast<std::size_t>(before.table[d].index)]);
  }
}

struct FourMembersCase {
  const char* name;
  // In drawing order: partner, cut, mutation, then position if there is a mutation.
  std::vector<float> draws;
  int position;  // 0: no mutation
};

class FourMembers : public ::testing::TestWithParam<FourMembersCase> {};

// With N = 4 half is 1, so there is a single pair and a single possible partner, row 0. Both
// parents are the same member, and the cut makes no difference.
TEST_P(FourMembers, RankZeroPairsWithItselfAndItsCopyGoesToRowTwo) {
  GeneticWorkspace work = numberedWorkspace(4);  // rows hold members 0, 3, 2, 1
  const GeneticWorkspace before = work;
  ScriptedDraws script(GetParam().draws);
  breedGeneration(work, 1, script, sumScore);
  EXPECT_EQ(script.left(), 0u);
  PackedChromosome expected = before.members[0];
  // Member 0 is all zero, so a mutation at 65 sets one top bit and the expected fitness becomes
  // 128.
  if (GetParam().position > 0) mutate(expected, GetParam().position);
  EXPECT_EQ(work.members[2], expected);
  EXPECT_EQ(work.table[2], (RankRow{sumOfLevels(expected), 2}));
  for (std::size_t d : {0u, 1u, 3u}) {
    EXPECT_EQ(work.table[d], before.table[d]);
    EXPECT_EQ(work.members[static_cast<std::size_t>(work.table[d].index)],
              before.members[static_cast<std::size_t>(work.table[d].index)]);
  }
}

// A partner draw just below 1 must still give row 0, the only candidate.
INSTANTIATE_TEST_SUITE_P(Draws, FourMembers,
                         ::testing::Values(FourMembersCase{"NoMutation", {kJustBelowOne, 0.4f, 0.5f}, 0},
                                           FourMembersCase{"Mutation", {0.9f, 0.0f, 0.0f, 0.5f}, 65}),
                         CaseName());

// ---- Whole runs -----------------------------------------------------------------

struct Scene {
  GrayImage reference, seedB, seedC;
};

// Braces evaluate their elements from left to right, so the three pictures are the same for a
// given engine state on any compiler.
Scene randomScene(int H, int W, std::mt19937& engine) {
  return {randomPicture(H, W, engine), randomPicture(H, W, engine), randomPicture(H, W, engine)};
}

// The source is taken by reference so that a test can check afterwards how many draws the run
// used.
template <class Random>
Block packedRun(const Scene& s, int a, int b, float T, float Ws, int16 G, int16 N, Random& random) {
  return AlgoritmoGenetico(static_cast<int16>(a), static_cast<int16>(b), s.reference.rows(), s.reference.columns(),
                           s.reference, T, Ws, G, s.seedB, s.seedC, N, random);
}
template <class Random>
Block textRun(const Scene& s, int a, int b, float T, float Ws, int16 G, int16 N, Random& random) {
  return AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), s.reference.rows(),
                                s.reference.columns(), s.reference, T, Ws, G, s.seedB, s.seedC, N, random);
}

TEST(AlgoritmoGenetico, DrawsFillThenPartnerCutMutationAndPositionOnlyOnAMutation) {
  std::mt19937 engine(3);
  const Scene s = randomScene(12, 11, engine);
  auto scriptFor = [] {
    ScriptedDraws script;
    // A period of 3 against 8 bits per level, top bit first, gives differing levels: 146, 73, 36
    // and so on. Three of the N members take no draws, which leaves 2 * 128 for N = 5.
    for (int n = 0; n < 2 * 128; ++n) script.add(n % 3 == 0 ? 0.75f : 0.25f);  // pop[3], pop[4]
    script.add(0.3f), script.add(0.6f), script.add(0.5f);                     // g0 pair 0
    script.add(0.9f), script.add(0.2f), script.add(0.0f), script.add(0.7f);   // g0 pair 1, mutated
    script.add(0.1f), script.add(0.4f), script.add(0.0f), script.add(0.01f);  // g1 pair 0, mutated
    script.add(0.6f), script.add(0.8f), script.add(0.002f);                   // g1 pair 1
    return script;
  };
  ScriptedDraws packed = scriptFor(), text = scriptFor();
  const Block block = packedRun(s, 4, 4, 1.0f, 1.0f, 2, 5, packed);
  EXPECT_EQ(packed.left(), 0u);
  EXPECT_EQ(packed.taken, 256 + 7 + 7);
  // Reseeded once, at the block's index: (4 / 4) * floor(11 / 4) + 4 / 4.
  EXPECT_EQ(packed.reseeds, std::vector<std::uint64_t>{3});
  // The text form must use up the same script with the same result, so both forms agree on the
  // order of draws as well as on the block.
  EXPECT_EQ(textRun(s, 4, 4, 1.0f, 1.0f, 2, 5, text), block);
  EXPECT_EQ(text.taken, packed.taken);
}

// The flat reference makes a flat block score 0. Ranked first it is never replaced, so three
// generations leave it alone and only the smoothing turns 100 into 99 from the second column on.
TEST(AlgoritmoGenetico, ASeedScoringZeroGivesItsSmoothedSelf) {
  const GrayImage flat = flatPicture(12, 12, 100);
  std::mt19937 engine(1);
  const GrayImage noise = randomPicture(12, 12, engine);
  RandomSource random(42);
  const Block block = AlgoritmoGenetico(4, 4, 12, 12, flat, 1.0f, 1.0f, 3, noise, noise, 30, random);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(block(r, 0), 100);
    for (int s = 1; s < 4; ++s) EXPECT_EQ(block(r, s), 99);
  }
}

// The fill still takes its (30 - 3) * 128 draws when G is zero or negative, down to the lowest
// 16-bit value.
TEST(AlgoritmoGenetico, NoGenerationLeavesTheBlockBlackAfterTheFill) {
  std::mt19937 engine(2);
  const Scene s = randomScene(8, 8, engine);
  for (int16 G : {int16{0}, int16{-1}, int16{-32768}}) {
    ScriptedDraws script;
    script.add(0.9f, 27 * 128);
    EXPECT_EQ(packedRun(s, 4, 0, 1.0f, 1.0f, G, 30, script), Block{}) << G;
    EXPECT_EQ(script.left(), 0u);
  }
}

TEST(AlgoritmoGenetico, FailsWhenASeedOrTheReferenceDoesNotReachTheBlock) {
  std::mt19937 engine(4);
  const Scene s = randomScene(8, 8, engine);
  // With 7 columns this picture holds the block at column 0 but not the one at column 4, which
  // needs column 7.
  const GrayImage small = randomPicture(8, 7, engine), empty;
  RandomSource random(1);
  auto run = [&](const GrayImage& reference, const GrayImage& B, const GrayImage& C, int a, int b) {
    return failureOf([&] {
      AlgoritmoGenetico(static_cast<int16>(a), static_cast<int16>(b), 8, 8, reference, 1.0f, 1.0f, 1, B, C, 4, random);
    });
  };
  EXPECT_EQ(run(s.reference, s.seedB, s.seedC, 4, 4), std::nullopt);
  EXPECT_EQ(run(s.reference, empty, s.seedC, 0, 0), FailureKind::BadSeed);
  EXPECT_EQ(run(s.reference, s.seedB, small, 4, 4), FailureKind::BadSeed);
  EXPECT_EQ(run(s.reference, s.seedB, small, 4, 0), std::nullopt);
  // Column 5 would need columns 5 to 8 of a picture 8 wide. A block outside the picture or
  // reference is OutOfRange, while a seed that is too small is BadSeed.
  EXPECT_EQ(run(s.reference, s.seedB, s.seedC, 4, 5), FailureKind::OutOfRange);
  EXPECT_EQ(run(small, s.seedB, s.seedC, 4, 4), FailureKind::OutOfRange);
  EXPECT_EQ(failureOf([&] {
              AlgoritmoGenetico(0, 0, 8, 8, s.reference, 1.0f, 1.0f, 1, s.seedB, s.seedC, 2, random);
            }),
            FailureKind::OutOfRange);
}

// A checkerboard block scores 117611 with T = Ws = 1.9: far past 16 bits. With
// every member a checkerboard the best fitness after the first generation is
// that value, and the run still completes.
TEST(AlgoritmoGenetico, BestFitnessPast16BitsCompletes) {
  const GrayImage board = checkerboard(12, 12);
  const Block checker = blockOf(board, 4, 4);
  ASSERT_EQ(toFitness(FitnesTotal(4, 4, 4, 4, checker, 1.9f, 1.9f, board, 12, 12)), 117611);
  auto scriptFor = [&] {
    ScriptedDraws script;
    // The one drawn member of N = 4 is spelled out bit by bit, highest bit first, to equal the
    // checkerboard block.
    for (int q = 0; q < 16; ++q)
      for (int bit = 7; bit >= 0; --bit) script.add((checker.levels[static_cast<std::size_t>(q)] >> bit) & 1 ? 0.75f : 0.25f);
    // One pair per generation, and 0.5 as mutation draw means no mutation, so the members stay
    // identical.
    for (int g = 0; g < 2; ++g) script.add(0.5f), script.add(0.5f), script.add(0.5f);
    return script;
  };
  ScriptedDraws packed = scriptFor(), text = scriptFor();
  Block expected = checker;
  smoothBlockRows(expected);
  EXPECT_EQ(AlgoritmoGenetico(4, 4, 12, 12, board, 1.9f, 1.9f, 2, board, board, 4, packed), expected);
  EXPECT_EQ(AlgoritmoGeneticoTexto(4, 4, 12, 12, board, 1.9f, 1.9f, 2, board, board, 4, text), expected);
  EXPECT_EQ(packed.left(), 0u);
}

TEST(AlgoritmoGenetico, PackedAndTextFormsGiveTheSameBlocks) {
  std::mt19937 engine(123);
  std::uniform_int_distribution<int> rows(1, 4), columns(4, 17), pick(0, 1 << 20);
  std::uniform_real_distribution<float> parameter(0.01f, 1.99f);
  std::uniform_int_distribution<std::uint64_t> seed;
  const std::array<int16, 8> populations{4, 5, 6, 7, 8, 11, 30, 31};
  const std::array<int16, 6> generations{-1, 0, 1, 2, 3, 6};
  GeneticWorkspace shared;  // reused across sizes, as a worker thread does
  for (int n = 0; n < 300; ++n) {
    const int H = 4 * rows(engine), W = columns(engine);
    const Scene s = randomScene(H, W, engine);
    // Picks a whole block inside the grid. A width of 17 gives b up to 12 and leaves column 16
    // outside.
    const int a = 4 * (pick(engine) % (H / 4)), b = 4 * (pick(engine) % (W / 4));
    // Mixes in the plain value 1; both parameters are 1 when n is a multiple of 12.
    const float T = n % 4 == 0 ? 1.0f : parameter(engine), Ws = n % 3 == 0 ? 1.0f : parameter(engine);
    const int16 N = populations[static_cast<std::size_t>(pick(engine)) % populations.size()];
    const int16 G = generations[static_cast<std::size_t>(pick(engine)) % generations.size()];
    const std::uint64_t S = seed(engine);
    SCOPED_TRACE(::testing::Message() << "H=" << H << " W=" << W << " a=" << a << " b=" << b << " T=" << T
                                      << " Ws=" << Ws << " N=" << N << " G=" << G << " S=" << S);
    // Two sources with the same seed, because a shared one would hand the second run later draws.
    RandomSource packed(S), text(S);
    const Block expected = textRun(s, a, b, T, Ws, G, N, text);
    ASSERT_EQ(packedRun(s, a, b, T, Ws, G, N, packed), expected);
    const GeneticSetup setup{s.reference, static_cast<int16>(H), static_cast<int16>(W), SmoothnessKernel(T, Ws),
                             G, s.seedB, s.seedC, N};
    RandomSource again(S);
    // Must match although the workspace still holds the members and table of an earlier, perhaps
    // larger, population.
    ASSERT_EQ(restoreBlock(setup, a, b, again, shared), expected);
    // The same with mutations in almost every generation.
    MutatingSource mutatingPacked(S), mutatingText(S);
    ASSERT_EQ(packedRun(s, a, b, T, Ws, G, N, mutatingPacked), textRun(s, a, b, T, Ws, G, N, mutatingText));
  }
}

// 32767 is the top of int16, so a 16-bit counter stepped once past either limit would overflow.
// One run stretches the population and the other the generations, which keeps the work bounded.
TEST(AlgoritmoGenetico, LargestPopulationAndGenerationCountsStayWithinTheirCounters) {
  std::mt19937 engine(9);
  const Scene s = randomScene(8, 8, engine);
  {
    RandomSource packed(5), text(5);
    EXPECT_EQ(packedRun(s, 4, 4, 1.0f, 1.0f, 1, 32767, packed), textRun(s, 4, 4, 1.0f, 1.0f, 1, 32767, text));
  }
  {
    RandomSource packed(6), text(6);
    EXPECT_EQ(packedRun(s, 0, 4, 1.0f, 1.0f, 32767, 4, packed), textRun(s, 0, 4, 1.0f, 1.0f, 32767, 4, text));
  }
}

// Half comes from the last index, not from N: 30 gives 29 / 2 = 14, not 15. For N = 2 it would be
// 0, leaving no pair to breed, and that size is refused.
TEST(PopulationShape, HalfIsTheFloorOfTheLastIndexOverTwo) {
  EXPECT_EQ(populationShape(30).last, 29);
  EXPECT_EQ(populationShape(30).half, 14);
  EXPECT_EQ(populationShape(4).half, 1);
  EXPECT_EQ(populationShape(5).half, 2);
  EXPECT_EQ(populationShape(32767).half, 16383);
  EXPECT_EQ(failureOf([] { populationShape(2); }), FailureKind::OutOfRange);
}

}  // namespace
}  // namespace zub::test
