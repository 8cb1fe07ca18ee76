// What the block inspector works out without Qt: the parameters converted as
// the restoration converts them, the population at every generation, where
// each pixel of the winner came from (on a crafted run and on real replays),
// and every fitness taken apart adding up to the fitness the replay recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_of.h"
#include "pipeline/number_text.h"
#include "restore/block_grid.h"
#include "restore/reference/fitness.h"
#include "shell/inspector/block_history.h"
#include "shell/inspector/fitness_breakdown.h"
#include "shell/inspector/pixel_origin.h"
#include "pipeline/restoration_parameters.h"
#include "inspector_scene.h"

namespace zub::test {
namespace {

using namespace shell;
using test::PrintTo;

// --- The parameters ------------------------------------------------------------

struct ParametersCase {
  const char* name;
  // In the order Umbral, iterations, Ws, population. The expected values below are in another
  // order: Umbral, Ws, iterations, population. In "DecimalComma" the second text, 50, is thus the
  // third expected value.
  RestorationTexts texts;
  char separator;
  RestorationParameters expected;
};

// Halves go to the even neighbour, so 2.5 gives 2 and 4.5 gives 4, where rounding halves up would
// give 3 and 5. The expected fractions are single-precision literals and are compared exactly:
// "0.1" has to arrive as the single nearest to 0.1.
const ParametersCase kParameters[] = {
    {"Defaults", {"1", "3", "1", "30"}, '.', {1.0f, 1.0f, 3, 30}},
    {"DecimalComma", {"0,5", "50", "1,25", "200"}, ',', {0.5f, 1.25f, 50, 200}},
    {"HalfPopulationRoundsToEven", {"1", "2.5", "1", "4.5"}, '.', {1.0f, 1.0f, 2, 4}},
    {"SingleAsTheFieldHoldsIt", {"0.1", "1", "1.9", "3"}, '.', {0.1f, 1.9f, 1, 3}},
};

class ParametersTest : public ::testing::TestWithParam<ParametersCase> {};

TEST_P(ParametersTest, AreConvertedAsTheRestorationConvertsThem) {
  const ParametersCase& c = GetParam();
  // The reader is handed in, so the decimal separator is settled here and the conversion itself
  // need not know it.
  const auto read = [&](std::string_view text) { return parseDecimalNumber(text, c.separator); };
  const RestorationParameters p = readRestorationParameters(c.texts, read);
  EXPECT_EQ(p.umbral, c.expected.umbral);
  EXPECT_EQ(p.ws, c.expected.ws);
  EXPECT_EQ(p.iterations, c.expected.iterations);
  EXPECT_EQ(p.population, c.expected.population);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParametersTest, ::testing::ValuesIn(kParameters), CaseName());

struct RefusedCase {
  const char* name;
  RestorationTexts texts;
  FailureKind kind;
  const char* named;  // the parameter the message names
};

// Each row fails for its own reason: 40000 is past 32767, the largest signed 16-bit number; 1e39
// is past the largest single, about 3.4e38; and a population of 2 cannot hold the three seeds.
// Where two texts are bad, the one converted first names the failure, so the order of conversion
// is part of what is checked.
const RefusedCase kRefused[] = {
    {"UmbralNoNumber", {"x", "3", "1", "30"}, FailureKind::BadNumber, "Umbral"},
    {"IterationsPast16Bits", {"1", "40000", "1", "30"}, FailureKind::Overflow, "Núm. iteraciones"},
    // Iterations are converted before Umbral, as the run does.
    {"IterationsBeforeUmbral", {"x", "y", "1", "30"}, FailureKind::BadNumber, "Núm. iteraciones"},
    {"WsBeforeUmbral", {"x", "3", "y", "30"}, FailureKind::BadNumber, "Ws"},
    {"WsPastASingle", {"1", "3", "1e39", "30"}, FailureKind::Overflow, "Ws"},
    {"PopulationTooSmallForTheSeeds", {"1", "3", "1", "2"}, FailureKind::OutOfRange, "población"},
};

class RefusedParametersTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedParametersTest, FailAsTheRestorationFails) {
  const RefusedCase& c = GetParam();
  const NumberReader read = [](std::string_view text) { return parseDecimalNumber(text); };
  try {
    (void)readRestorationParameters(c.texts, read);
    // FAIL records the failure and returns without throwing an ImageFailure, so the handler below
    // does not swallow it.
    FAIL() << "no failure";
  } catch (const ImageFailure& failure) {
    EXPECT_EQ(failure.kind(), c.kind);
    // Only the parameter's name is looked for, which leaves the rest of the message free to
    // change.
    EXPECT_NE(std::string(failure.what()).find(c.named), std::string::npos) << failure.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedParametersTest, ::testing::ValuesIn(kRefused), CaseName());

// --- A crafted run ---------------------------------------------------------------

// N = 5 (half 2), every member n of the first population all at level 10 n,
// two generations whose tables and pairs are written by hand.
BlockReplay craftedRun() {
  // The tables are one more than the generations: one for the first population and one after each
  // generation. With half = 2 there are two pairs, whose children go into rows i + half + 1, that
  // is 3 and 4, while rows 0 to 2 survive. The fitnesses in the tables are made up and serve only
  // to rank the members.
  BlockReplay r;
  r.last = 4;
  r.half = 2;
  for (int n = 0; n < 5; ++n) {
    PackedChromosome c;
    // A distinct level for each member shows where a pixel came from: 30 can only be member 3, as
    // long as no bit has been changed.
    c.levels.fill(static_cast<std::uint8_t>(10 * n));
    r.initialPopulation.push_back(c);
  }
  const auto pair = [](int i, int p, int cut, int row, std::optional<int> position) {
    PairRecord record{};
    record.i = i;
    record.partner = p;
    record.cut = cut;
    // A draw of 1 stands for a mutation and 500 for none, so that the record agrees with whether
    // it has a position.
    record.mutation = position ? 1 : 500;
    record.position = position;
    record.row = row;
    return record;
  };
  // Generation 0 from the table ranks 0..4 = members 3, 1, 4, 0, 2: pair 0
  // crosses members 3 and 1 after 5 pixels into row 3 (member 0); pair 1
  // crosses members 1 and 3 after 12 pixels into row 4 (member 2), with
  // character 9 (pixel 1's most significant bit) complemented.
  r.tables.push_back({{5, 3}, {6, 1}, {7, 4}, {8, 0}, {9, 2}});
  // Each row of the table is a fitness followed by a member's number, and the pairs name rows, not
  // members: partner 1 here is row 1, which holds member 1, and row 3 holds member 0.
  GenerationRecord g0;
  g0.pairs = {pair(0, 1, 5, 3, std::nullopt), pair(1, 0, 12, 4, 9)};
  // Generation 1 from ranks 0..4 = members 0, 3, 2, 1, 4: pair 0 is member 0
  // with itself into row 3 (member 1); pair 1 crosses members 3 and 0 after
  // 1 pixel into row 4 (member 4).
  r.tables.push_back({{1, 0}, {2, 3}, {3, 2}, {4, 1}, {5, 4}});
  // Where both parents are the same member the cut makes no difference, and the child is a plain
  // copy.
  GenerationRecord g1;
  g1.pairs = {pair(0, 0, 8, 3, std::nullopt), pair(1, 0, 1, 4, std::nullopt)};
  r.tables.push_back({{1, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 4}});
  r.generations = {g0, g1};
  // The children the pairs make, as the replay would record them.
  const auto child = [&](const PackedChromosome& a, const PackedChromosome& b, int cut, std::optional<int> pos) {
    // Crossed first and then mutated, so the position refers to the finished child and the parents
    // stay as they were.
    PackedChromosome c = crossover(a, b, cut);
    if (pos) mutate(c, *pos);
    return c;
  };
  // Plays the pairs on a copy of the population, so the first one stays in the record as it began.
  // Children can be written at once: the parents are in rows 0 and 1 and the children go to rows 3
  // and 4, so no child becomes a parent in its own generation.
  std::vector<PackedChromosome> pop = r.initialPopulation;
  for (std::size_t g = 0; g < 2; ++g)
    for (PairRecord& p : r.generations[g].pairs) {
      // Ranks are turned into members through the table from before this generation. The next
      // table already ranks the new children and would name the wrong parents.
      const auto& t = r.tables[g];
      p.child = child(pop[static_cast<std::size_t>(t[static_cast<std::size_t>(p.i)].index)],
                      pop[static_cast<std::size_t>(t[static_cast<std::size_t>(p.partner)].index)], p.cut, p.position);
      pop[static_cast<std::size_t>(t[static_cast<std::size_t>(p.row)].index)] = p.child;
    }
  return r;
}

// Leaves out the mutations, so the expected lists can be written as plain member numbers, one for
// each of the 16 pixels.
std::vector<int> membersOf(const BlockOrigins& origins) {
  std::vector<int> members;
  for (const PixelOrigin& o : origins) members.push_back(o.member);
  return members;
}

TEST(CraftedRun, EachChildTakesItsFirstParentsPixelsBeforeTheCutAndTheSecondsAfter) {
  const BlockReplay r = craftedRun();
  const std::vector<BlockOrigins> after1 = originsAfter(r, 1);
  // Member 0 is now pair 0's child: 3 3 3 3 3 then 1 ...
  EXPECT_EQ(membersOf(after1[0]), (std::vector<int>{3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Member 2 is pair 1's child: member 1 up to pixel 11, member 3 after.
  EXPECT_EQ(membersOf(after1[2]), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3}));
  ASSERT_EQ(after1[2][1].mutations.size(), 1u);
  // Characters count from 1 and pixels from 0, eight characters to a pixel: character 9 is the
  // first of pixel 1, its bit 7. It turns the level 10 taken from member 1 into 10 + 128 = 138.
  EXPECT_EQ(after1[2][1].mutations[0], (BitMutation{0, 1, 9, 7}));
  // These members were not replaced in generation 0, so their 16 pixels are still their own.
  for (int n : {1, 3, 4}) EXPECT_EQ(membersOf(after1[static_cast<std::size_t>(n)]), std::vector<int>(16, n));
}

TEST(CraftedRun, OriginsPassDownThroughTheGenerations) {
  const BlockReplay r = craftedRun();
  // Generation 1 crosses members that generation 0 had already replaced, so origins have to be
  // copied from the parents as they stand and not from their numbers. Member 4 takes pixel 0 from
  // member 3 itself and pixels 1 to 4 from member 0, which had them from member 3: the same list
  // by two routes.
  const std::vector<BlockOrigins> after2 = originsAfter(r, 2);
  // Member 1: member 0 crossed with itself, so generation 0's first child.
  EXPECT_EQ(membersOf(after2[1]), (std::vector<int>{3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Member 4: pixel 0 of member 3, the rest of generation 0's first child.
  EXPECT_EQ(membersOf(after2[4]), (std::vector<int>{3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Member 2 keeps its mutated bit.
  EXPECT_EQ(after2[2][1].mutations.size(), 1u);
}

TEST(CraftedRun, TheWinnerIsTheFirstRowAfterTheLastImprovement) {
  const BlockReplay r = craftedRun();
  const auto winner = winnerOf(r);
  ASSERT_TRUE(winner);
  // Fitness 1 after both generations: the first one, member 0, stays.
  EXPECT_EQ(winner->generation, 0);
  // Read from the table after generation 0, whose first row is fitness 1 and member 0. The next
  // table also begins with 1, and a tie is no improvement, so generation 1 does not take over.
  EXPECT_EQ(winner->member, 0);
  EXPECT_EQ(winner->fitness, 1);
  EXPECT_EQ(membersOf(*winnerOrigins(r)), (std::vector<int>{3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(CraftedRun, PopulationsFollowThePairs) {
  const BlockReplay r = craftedRun();
  const auto all = populationsByGeneration(r);
  ASSERT_EQ(all.size(), 3u);
  // The index is the number of generations completed, so 0 is the first population and two
  // generations give three entries.
  for (int g = 0; g <= 2; ++g) EXPECT_EQ(all[static_cast<std::size_t>(g)], populationAfter(r, g)) << g;
  // Pair 1 writes row 4 of its generation's table: member 2 in the first table, member 4 in the
  // second. Member 3 is in neither replaced row and keeps its first chromosome to the end.
  EXPECT_EQ(all[1][2], r.generations[0].pairs[1].child);
  EXPECT_EQ(all[2][4], r.generations[1].pairs[1].child);
  EXPECT_EQ(all[2][3], r.initialPopulation[3]);
}

TEST(CraftedRun, NoGenerationNoWinner) {
  BlockReplay r = craftedRun();
  r.generations.clear();
  // Keeps one table more than there are generations, as in a run that stopped at the first
  // population. That population alone yields no winner.
  r.tables.resize(1);
  EXPECT_FALSE(winnerOf(r));
  EXPECT_FALSE(winnerOrigins(r));
}

// --- Real replays -----------------------------------------------------------------

struct ReplayCase {
  const char* name;
  int H, W;
  float umbral, ws;
  int iterations, population;
  std::uint64_t seed;
};

// The sizes include widths that are not a multiple of 4, and the populations go from 4, a single
// member beyond the three seeds, to 200. Even and odd populations both occur, so the halving is
// tried both ways.
const ReplayCase kReplays[] = {
    {"FourMembers", 8, 11, 1.0f, 1.0f, 5, 4, 7},
    {"ThirtyMembersDefaults", 12, 15, 1.0f, 1.0f, 3, 30, 20240611},
    {"OtherThresholdAndWeight", 12, 15, 0.5f, 1.5f, 20, 13, 19},
    {"TwoHundredMembersFiftyGenerations", 8, 8, 1.3f, 0.7f, 50, 200, 13},
};

class ReplayTest : public ::testing::TestWithParam<ReplayCase> {
 protected:
  // The scene's fields have to be set before make() is called. Each block of the grid is then
  // replayed with the same seed and kept, so the tests only loop over the results. Grid places
  // become pixels by a factor of 4: block (1, 2) starts at row 4, column 8.
  void SetUp() override {
    const ReplayCase& c = GetParam();
    scene_.H = c.H;
    scene_.W = c.W;
    scene_.umbral = c.umbral;
    scene_.ws = c.ws;
    scene_.iterations = c.iterations;
    scene_.population = c.population;
    scene_.seed = c.seed;
    scene_.make();
    const BlockGrid grid = blockGridOf(static_cast<int16>(c.H), static_cast<int16>(c.W));
    for (int bi = 0; bi < grid.rows; ++bi)
      for (int bj = 0; bj < grid.columns; ++bj) replays_.push_back(replayBlock(scene_.setup(), 4 * bi, 4 * bj, c.seed));
  }
  // Scores a chromosome at the replay's own block, with the neighbours outside the block taken
  // from the expanded picture.
  FitnessBreakdown breakdownOf(const BlockReplay& r, const PackedChromosome& c) const {
    return fitnessBreakdown(scene_.expanded, r.a, r.b, c.decode(), scene_.umbral, scene_.ws);
  }

  InspectorScene scene_;
  std::vector<BlockReplay> replays_;
};

TEST_P(ReplayTest, EveryTilesBreakdownAddsUpToTheFitnessRecorded) {
  for (const BlockReplay& r : replays_) {
    for (const SeedRecord& seed : r.seeds) EXPECT_EQ(breakdownOf(r, seed.chromosome).fitness, seed.fitness);
    // row.index is the member's number, so it picks the chromosome directly; the row's place in
    // the table is only its rank.
    for (const RankRow& row : r.tables[0])
      EXPECT_EQ(breakdownOf(r, r.initialPopulation[static_cast<std::size_t>(row.index)]).fitness, row.fitness);
    for (const GenerationRecord& g : r.generations)
      for (const PairRecord& pair : g.pairs) EXPECT_EQ(breakdownOf(r, pair.child).fitness, pair.fitness);
  }
}

TEST_P(ReplayTest, EveryTermIsThePlainDefinitions) {
  const int H = scene_.H, W = scene_.W;
  for (const BlockReplay& r : replays_) {
    for (const SeedRecord& seed : r.seeds) {
      const Block block = seed.chromosome.decode();
      const FitnessBreakdown b = breakdownOf(r, seed.chromosome);
      // Each term is checked against the restoration's own functions, so the breakdown cannot
      // drift from the way the run scores a block.
      for (const FitnessTerm& t : b.terms) {
        EXPECT_EQ(t.difference, CalculaSuavizado(t.r, t.s, t.k, r.a + t.r, r.b + t.s, block, 4, 4, scene_.expanded, H, W));
        // The threshold itself counts as quadratic. The value is the same either way, since 2·T·(T
        // − T) + T² is T², but the count of quadratic and linear terms depends on it.
        EXPECT_EQ(t.quadratic, std::abs(t.difference) <= scene_.umbral);
        EXPECT_EQ(t.huber, funcionH(static_cast<int16>(t.difference), scene_.umbral));
        for (const Neighbour* n : {&t.first, &t.second}) {
          // Neighbours are given in picture coordinates, also those inside the block, which is why
          // the block's corner is subtracted before its level is read below.
          const bool inPicture = n->row >= 0 && n->row < H && n->column >= 0 && n->column < W;
          if (n->from == NeighbourFrom::Picture) {
            EXPECT_EQ(n->level, scene_.expanded.at(n->row, n->column));
          }
          if (n->from == NeighbourFrom::Nowhere) {
            EXPECT_FALSE(inPicture);
            // Beyond the picture the level counts as 0 and the neighbour is not dropped from the
            // formula, so blocks at the border pay for it.
            EXPECT_EQ(n->level, 0);
          }
          if (n->from == NeighbourFrom::Block) {
            EXPECT_EQ(n->level, block(n->row - r.a, n->column - r.b));
          }
        }
      }
      EXPECT_EQ(b.sum, FitnesSuavizado(r.a, r.b, 4, 4, scene_.umbral, block, scene_.expanded, H, W));
      EXPECT_EQ(static_cast<float>(b.fitness), FitnesTotal(r.a, r.b, 4, 4, block, scene_.umbral, scene_.ws, scene_.expanded, H, W));
      EXPECT_EQ(b.terms.back().runningSum, b.sum);
      // 16 pixels by 4 directions make 64 terms, and each falls in exactly one of the two counts.
      EXPECT_EQ(b.quadraticTerms + b.linearTerms, 64);
    }
  }
}

TEST_P(ReplayTest, ThePopulationAtEveryGenerationScoresAsItsTable) {
  for (const BlockReplay& r : replays_) {
    const auto all = populationsByGeneration(r);
    // Guards the shared index below: population g is scored by table g, the first one included.
    ASSERT_EQ(all.size(), r.tables.size());
    for (std::size_t g = 0; g < all.size(); ++g)
      for (const RankRow& row : r.tables[g])
        EXPECT_EQ(breakdownOf(r, all[g][static_cast<std::size_t>(row.index)]).fitness, row.fitness);
  }
}

TEST_P(ReplayTest, TheWinnerIsTheBestBeforeSmoothingAndItsOriginsExplainIt) {
  for (const BlockReplay& r : replays_) {
    const auto winner = winnerOf(r);
    ASSERT_TRUE(winner);
    // winner->generation counts from 0 and populationAfter() takes the number of generations
    // completed, hence the + 1.
    const PackedChromosome won = populationAfter(r, winner->generation + 1)[static_cast<std::size_t>(winner->member)];
    EXPECT_EQ(won.decode(), r.bestBeforeSmoothing);
    const BlockOrigins origins = *winnerOrigins(r);
    for (std::size_t p = 0; p < 16; ++p) {
      // Cuts fall between whole pixels, so a pixel passes down in its place and only mutations
      // alter it. Its level is therefore the first member's level with each recorded bit flipped,
      // as 10 with bit 7 flipped is 138. A bit changed twice returns to its first value, so both
      // changes must be on record.
      int level = r.initialPopulation[static_cast<std::size_t>(origins[p].member)].levels[p];
      for (const BitMutation& m : origins[p].mutations) {
        EXPECT_EQ(pixelOfPosition(m.position), static_cast<int>(p));
        level ^= 1 << m.bit;
      }
      EXPECT_EQ(level, won.levels[p]) << "pixel " << p;
    }
  }
}

TEST_P(ReplayTest, EveryMembersOriginsExplainItAtTheEnd) {
  for (const BlockReplay& r : replays_) {
    // Goes through the whole last population, so members that never won, including those that were
    // replaced several times, have to be explained as well.
    const int G = generationCount(r);
    const auto members = populationAfter(r, G);
    const auto origins = originsAfter(r, G);
    for (std::size_t n = 0; n < members.size(); ++n)
      for (std::size_t p = 0; p < 16; ++p) {
        int level = r.initialPopulation[static_cast<std::size_t>(origins[n][p].member)].levels[p];
        for (const BitMutation& m : origins[n][p].mutations) level ^= 1 << m.bit;
        EXPECT_EQ(level, members[n].levels[p]) << "member " << n << ", pixel " << p;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReplayTest, ::testing::ValuesIn(kReplays), CaseName());

// --- Where the breakdown finds its neighbours ---------------------------------------

TEST(FitnessBreakdown, TheCornerBlockLeavesOutWhatLiesBeyondThePicture) {
  // An all-10 block in the corner of an all-10 picture scores 288.
  GrayImage flat(8, 8);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) flat.set(i, j, 10);
  Block block;
  block.levels.fill(10);
  const FitnessBreakdown b = fitnessBreakdown(flat, 0, 0, block, 1.0f, 1.0f);
  // With T = 1, a difference of −10 costs 19 and one of −5 costs 9. Along the rows 4 pixels miss a
  // neighbour, 4·19 = 76, and along the columns the same. On the main diagonal 7 pixels miss one,
  // 7·9 = 63. On the other diagonal the corner misses both and 6 pixels miss one, 19 + 54 = 73.
  // Together 76 + 76 + 63 + 73 = 288.
  EXPECT_EQ(b.fitness, 288);
  // Pixel (0, 0), direction 3: both neighbours outside the picture, D = -2x halved.
  const FitnessTerm& corner = b.term(0, 0, 3);
  EXPECT_EQ(corner.first.from, NeighbourFrom::Nowhere);
  EXPECT_EQ(corner.second.from, NeighbourFrom::Nowhere);
  // (0 + 0 − 2·10) / 2 = −10, which is beyond the threshold of 1 and so on the linear side.
  EXPECT_EQ(corner.difference, -10);
  EXPECT_FALSE(corner.quadratic);
  // Pixel (3, 3), direction 0: its right neighbour from the picture.
  EXPECT_EQ(b.term(3, 3, 0).second.from, NeighbourFrom::Picture);
  // 10 + 10 − 2·10 = 0: the neighbour at column 4 lies outside the block but inside the picture,
  // so this edge costs nothing.
  EXPECT_EQ(b.term(3, 3, 0).difference, 0);
  EXPECT_TRUE(b.term(3, 3, 0).quadratic);
}

TEST(FitnessBreakdown, FailsAsTheRunForABlockOutsideThePicture) {
  GrayImage picture(8, 8);
  // Row 8 is the first one past an 8-row picture. It is a multiple of 4 like a real block's
  // corner, so only the comparison with the picture's size can refuse it.
  EXPECT_EQ(failureOf([&] { (void)fitnessBreakdown(picture, 8, 0, Block{}, 1.0f, 1.0f); }), FailureKind::OutOfRange);
}

}  // namespace
}  // namespace zub::test
