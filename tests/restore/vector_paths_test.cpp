// Every instruction path of the block run forced in turn and held to the
// plain forms: the random fill, the scores, the sort and whole block runs on
// blocks full of ties. A path the processor lacks is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "restore/algoritmo_genetico.h"
#include "restore/reference/fitness.h"
#include "restore/genetic_draws.h"
#include "restore/mix.h"
#include "restore/random_fill.h"
#include "restore/random_source.h"
#include "restore/ranking_sort.h"
#include "restore/reference/text_genetic_algorithm.h"
#include "cpu/cpu_features.h"
#include "restore_fixtures.h"

// In zub, beside the type, where the test library looks for a printer.
namespace zub {

void PrintTo(VectorPath path, std::ostream* out) { *out << nameOf(path); }

}  // namespace zub

namespace zub::test {
namespace {

class EveryPath : public ::testing::TestWithParam<VectorPath> {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the bodies can hand GetParam()
  // straight to routines that need the path's instructions.
  void SetUp() override {
    if (!hasVectorPath(GetParam())) GTEST_SKIP() << nameOf(GetParam()) << " is not available here";
  }
};

// The test library accepts only letters, digits and underscores in these names and wants each one
// different, so nameOf must keep to that for every path listed at the end.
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
    // The count goes round every 9 trials and the special seeds come every 10, so the 20 special
    // seeds meet each of the nine counts, zero included, at least twice.
    const int count = std::array{0, 1, 2, 3, 15, 16, 17, 27, 40}[static_cast<std::size_t>(trial) % 9];
    RandomSource bulk(seed), oneByOne(seed);
    bulk.reseed(static_cast<std::uint64_t>(trial));
    oneByOne.reseed(static_cast<std::uint64_t>(trial));
    // One element more than asked for: it must come back unchanged, which shows that a fill
    // working in wide steps does not spill past a count such as 17.
    std::vector<PackedChromosome> filled(static_cast<std::size_t>(count) + 1);
    const PackedChromosome untouched = filled.back();
    bulk.randomChromosomes(filled.data(), count, GetParam());
    for (int n = 0; n < count; ++n)
      ASSERT_EQ(filled[static_cast<std::size_t>(n)], oneByOne.randomChromosome()) << "chromosome " << n;
    EXPECT_EQ(filled.back(), untouched) << "wrote past " << count;
    EXPECT_EQ(bulk.next(), oneByOne.next()) << "the generator continues after the fill";
  }
}

TEST_P(EveryPath, DrawsNumeratorsInBulkAsOneByOne) {
  std::mt19937_64 engine(57);
  for (int trial = 0; trial < 300; ++trial) {
    const std::uint64_t seed = trial % 10 == 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(trial) : engine();
    // Counts run from 0 to 70, so whole vector steps, leftovers of different lengths and the empty
    // request all come up.
    const int count = trial % 71;
    RandomSource bulk(seed), oneByOne(seed);
    bulk.reseed(3);
    oneByOne.reseed(3);
    // The filler cannot be mistaken for a draw: a numerator is below 2^24, and 0xDEADBEEF is far
    // above that.
    std::vector<std::uint32_t> drawn(static_cast<std::size_t>(count) + 1, 0xDEADBEEF);
    bulk.nextNumerators(drawn.data(), count, GetParam());
    for (int n = 0; n < count; ++n) ASSERT_EQ(drawn[static_cast<std::size_t>(n)], oneByOne.nextNumerator()) << n;
    EXPECT_EQ(drawn.back(), 0xDEADBEEF) << "wrote past " << count;
    // Giving back the last few draws makes them come again.
    const int back = std::min(count, trial % 5);
    // At most four draws go back and never more than were taken: trial 74 has count 3 and would
    // ask for 4, so min keeps it at 3. Drawing them again below brings both generators level for
    // the last comparison.
    bulk.rewind(back);
    for (int n = count - back; n < count; ++n) ASSERT_EQ(bulk.nextNumerator(), drawn[static_cast<std::size_t>(n)]);
    EXPECT_EQ(bulk.next(), oneByOne.next());
  }
}

// mix undone step by step, to reach states whose mixed value sits on the edge
// of u > 0.5 or of the sign and carry tricks the vector forms play.
std::uint64_t inverseOf(std::uint64_t odd) {
  // The square of an odd number is 1 modulo 8, so an odd number is its own inverse in the lowest 3
  // bits. An even argument has no inverse and must not be passed.
  std::uint64_t inverse = odd;  // right to 3 bits; each step doubles them
  // Newton's step, relying on unsigned wrap modulo 2^64. The right bits go 3, 6, 12, 24, 48, 96,
  // so five steps cover 64. For 3 the first step gives 3 * (2 - 9) = -21, and 3 * -21 = -63, which
  // is 1 modulo 64.
  for (int step = 0; step < 5; ++step) inverse *= 2 - odd * inverse;
  return inverse;
}

// Solves z = x ^ (x >> shift) for x. Xoring z shifted by each multiple of shift makes the terms
// cancel in pairs; for shift 27 these are 27 and 54. The loop must end before 64, since shifting a
// 64-bit value by 64 is undefined.
std::uint64_t undoXorShift(std::uint64_t z, int shift) {
  std::uint64_t x = z;
  for (int s = shift; s < 64; s += shift) x ^= z >> s;
  return x;
}

// The steps of mix are undone last one first: shift 31, multiplier, shift 27, multiplier, shift
// 30. The edge test checks the result against mix itself before relying on it.
std::uint64_t stateMixedTo(std::uint64_t mixed) {
  std::uint64_t z = undoXorShift(mixed, 31) * inverseOf(0x94D049BB133111EBull);
  z = undoXorShift(z, 27) * inverseOf(0xBF58476D1CE4E5B9ull);
  return undoXorShift(z, 30);
}

// One draw on an edge, at each of the 128 places of a chromosome and of a run
// of numerators, in the middle of ordinary draws.
TEST_P(EveryPath, DrawsOnTheEdgesComeOutAsMixGivesThem) {
  // A draw keeps only the top 24 bits, so 0x800000 followed by any low 40 bits is 2^23 / 2^24 =
  // 0.5, and 0x800001 is the next draw above it. The other values put long runs of ones or zeros
  // against bits 31, 32 and 63.
  const std::uint64_t edges[] = {
      0x800000FFFFFFFFFFull,  // u = 0.5 exactly: "0"
      0x8000010000000000ull,  // the least u above 0.5
      0x800000FF00000000ull, 0x80000100FFFFFFFFull, 0x8000000000000000ull, 0x7FFFFFFFFFFFFFFFull,
      0xFFFFFFFFFFFFFFFFull, 0x0000000000000000ull, 0x00000000FFFFFFFFull, 0xFFFFFFFF00000000ull,
      0x0000000100000000ull, 0x7FFFFFFF80000000ull};
  // Each value as mix itself and as mix before its last xor-shift, which the
  // vector forms stop at (it flips bit 32 when bit 63 is set).
  std::vector<std::uint64_t> mixedValues;
  // The 12 edges become 24 values, each of which is then tried at all 128 places.
  for (std::uint64_t edge : edges) {
    mixedValues.push_back(edge);
    mixedValues.push_back(edge ^ (edge >> 31));
  }
  for (std::uint64_t edge : mixedValues) {
    const std::uint64_t at = stateMixedTo(edge);
    ASSERT_EQ(mix(at), edge);
    for (int place = 0; place < 128; ++place) {
      // The draw at place n is mix(start + (n + 1) * kGoldenGamma), because the counter steps
      // before it is mixed. Going back place + 1 steps therefore lands the edge exactly on that
      // place; the subtraction may wrap, which is intended.
      const std::uint64_t start = at - static_cast<std::uint64_t>(place + 1) * kGoldenGamma;
      PackedChromosome filled[2];
      // Two chromosomes are filled so that the second shows whether the counter moved on by
      // exactly 128 draws after the first.
      randomFillMany(start, filled, 2, GetParam());
      ASSERT_EQ(filled[0], randomFillScalar(start)) << std::hex << edge << std::dec << " at " << place;
      ASSERT_EQ(filled[1], randomFillScalar(start + 128 * kGoldenGamma));
      // Draws fill each byte from its highest bit down: place 10 is in byte 1, at bit 7 - 2 = 5.
      const bool one = (filled[0].levels[static_cast<std::size_t>(place / 8)] >> (7 - place % 8)) & 1u;
      // Everything up to 0x800000FFFFFFFFFF has a draw of at most 0.5 and gives a 0; the
      // comparison with 0.5 is strict.
      ASSERT_EQ(one, edge > 0x800000FFFFFFFFFFull) << std::hex << edge;
      // 131 covers the 128 places and leaves three over, so the run does not divide evenly into
      // vector steps.
      std::uint32_t numerators[131];
      numeratorsAfter(start, numerators, 131, GetParam());
      ASSERT_EQ(numerators[place], static_cast<std::uint32_t>(edge >> 40)) << std::hex << edge << " at " << place;
    }
  }
}

TEST(Numerators, AreTheDrawsTimesTwoToThe24) {
  RandomSource numerators(77), floats(77);
  numerators.reseed(3);
  floats.reseed(3);
  // Exact equality is right here: a float holds every integer below 2^24 without rounding, and
  // scaling by a power of two loses nothing.
  for (int n = 0; n < 100000; ++n)
    ASSERT_EQ(static_cast<float>(numerators.nextNumerator()) * 0x1p-24f, floats.next()) << n;
}

// Every numerator k < 2^24, as the draw u = k / 2^24 the choices take.
TEST(Numerators, GiveTheChoicesOfTheirDraws) {
  // The whole range is tried, so for these four functions, with a half of 14, the integer forms
  // are shown equal to the float forms on every possible draw.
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
      // The least k with k * half / 2^24 >= rank, by division rounded up. For half 3 and rank 1 it
      // is 5592406: three times that is 16777218, just past 2^24, while 5592405 gives 16777215.
      const std::uint64_t edge = ((static_cast<std::uint64_t>(rank) << 24) + static_cast<std::uint64_t>(half) - 1) /
                                 static_cast<std::uint64_t>(half);
      // The lower bound avoids wrapping below zero at rank 0. At rank == half the edge is 2^24
      // itself, which is no numerator, so only 2^24 - 1 is tried.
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
    // H is 4, 8 or 12, but W may be any width from 4 to 13. Columns left over on the right are
    // never scored as a block and serve only as surroundings of the last one.
    const int H = 4 * (size(engine) / 4), W = size(engine);
    const GrayImage reference = pictureOfKind(kind(engine), H, W, engine);
    // Two pictures in three keep T at 1, the threshold for which the kernel takes whole sums; the
    // rest draw another T and so exercise the general sums.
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
          // The expected score is worked out from the full picture and the decoded block, so a
          // mistake in surroundOf or in the packed form shows up here as well as one in the vector
          // arithmetic.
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
  // 1.0000001f is the float right after 1, so the threshold must be compared exactly; a tolerance
  // would let whole sums be used where they do not hold. The weight Ws plays no part in the
  // choice.
  EXPECT_FALSE(SmoothnessKernel(1.0000001f, 1.0f).wholeSums());
  EXPECT_FALSE(SmoothnessKernel(2.0f, 1.0f).wholeSums());
}

// ---- The sort ------------------------------------------------------------------

struct SortTrial {
  std::vector<RankRow> table;
  std::vector<PackedChromosome> members;
  UnreadRows unread;
};

// A table of `size` rows over few fitness values and few distinct
// chromosomes, so that equal rows with equal and with different chromosomes
// both come up, now and then with fitness values too wide for the keys.
SortTrial tieHeavyTrial(int size, std::mt19937& engine) {
  std::uniform_int_distribution<int> spread(0, 3), unreadKind(0, 3);
  const int values = std::array{2, 4, 12, 1000}[static_cast<std::size_t>(spread(engine))];
  std::uniform_int_distribution<std::int32_t> value(0, values - 1), chromosome(0, 3), wide(0, 19);
  SortTrial trial;
  trial.members.resize(static_cast<std::size_t>(size));
  std::vector<std::int32_t> index(static_cast<std::size_t>(size));
  for (int n = 0; n < size; ++n) index[static_cast<std::size_t>(n)] = n;
  // Shuffling keeps each index present once but unrelated to the row's place, so a sort that
  // confuses the two is caught.
  std::shuffle(index.begin(), index.end(), engine);
  for (int n = 0; n < size; ++n) {
    // The lowest value gives -5, so negative fitness is covered too. About one row in twenty is
    // then lifted by 2^26 to leave the narrow key range.
    std::int32_t fitness = 37 * value(engine) - 5;
    if (wide(engine) == 0) fitness += (1 << 26);
    trial.table.push_back(RankRow{fitness, index[static_cast<std::size_t>(n)]});
  }
  // Rows of equal fitness often share their chromosome, as copies of a parent do.
  for (const RankRow& row : trial.table)
    trial.members[static_cast<std::size_t>(row.index)].levels.fill(
        static_cast<std::uint8_t>(chromosome(engine) == 0 ? 200 + chromosome(engine) : row.fitness & 0xFF));
  // For size 30, half is 14 and places 15 to 28 go unread, while place 29 is still read. For size
  // 2, half is 0 and the range {1, 0} is empty.
  const int half = (size - 1) / 2;
  switch (unreadKind(engine)) {
    case 0: trial.unread = {half + 1, 2 * half}; break;
    case 1: trial.unread = {1, size - 1}; break;
    case 2: trial.unread = {0, size - 1}; break;
    default: trial.unread = {size, size - 1}; break;  // none
  }
  return trial;
}

TEST_P(EveryPath, SortsAsOrdenacionWhereverTheRunReads) {
  std::mt19937 engine(2718);
  for (int n = 0; n < 20000; ++n) {
    const int size = 2 + n % 39;
    SortTrial trial = tieHeavyTrial(size, engine);
    std::vector<RankRow> exact = trial.table, sorted = trial.table;
    ordenacion(exact, 0, size - 1);
    // The members are handed over because rows of equal fitness can only be told interchangeable
    // by comparing their chromosomes.
    sortRanking(sorted, trial.members.data(), trial.unread, GetParam());
    // Counts how often each index comes out. Fitness alone would not notice a row that was lost
    // and another of the same fitness written twice.
    std::vector<int> seen(static_cast<std::size_t>(size), 0);
    for (int p = 0; p < size; ++p) {
      const RankRow& row = sorted[static_cast<std::size_t>(p)];
      ASSERT_EQ(row.fitness, exact[static_cast<std::size_t>(p)].fitness) << "size " << size << " place " << p;
      ASSERT_GE(row.index, 0);
      ASSERT_LT(row.index, size);
      ++seen[static_cast<std::size_t>(row.index)];
      // In unread places equal rows may stand in any order, so only the fitness and the count of
      // indices are held there.
      if (p >= trial.unread.first && p <= trial.unread.last) continue;
      // Chromosomes are compared, not indices: when two tied rows carry the same chromosome,
      // either may stand in the place without changing what the run reads.
      ASSERT_EQ(trial.members[static_cast<std::size_t>(row.index)],
                trial.members[static_cast<std::size_t>(exact[static_cast<std::size_t>(p)].index)])
          << "size " << size << " place " << p;
    }
    ASSERT_TRUE(std::all_of(seen.begin(), seen.end(), [](int times) { return times == 1; })) << "size " << size;
  }
}

TEST_P(EveryPath, PutsTheSortsFirstRowFirstWhenOnlyThatOneIsRead) {
  std::mt19937 engine(3141);
  for (int n = 0; n < 20000; ++n) {
    const int size = 2 + n % 39;
    SortTrial trial = tieHeavyTrial(size, engine);
    std::vector<RankRow> exact = trial.table, best = trial.table;
    ordenacion(exact, 0, size - 1);
    bestRowFirst(best, trial.members.data(), GetParam());
    ASSERT_EQ(best[0].fitness, exact[0].fitness) << "size " << size;
    ASSERT_EQ(trial.members[static_cast<std::size_t>(best[0].index)],
              trial.members[static_cast<std::size_t>(exact[0].index)])
        << "size " << size;
    // Places after the first may be in any order. Indices are unique, so sorting both tables by
    // index gives one definite order to compare.
    std::vector<RankRow> rows = best, all = trial.table;
    auto byIndex = [](const RankRow& x, const RankRow& y) { return x.index < y.index; };
    std::sort(rows.begin(), rows.end(), byIndex);
    std::sort(all.begin(), all.end(), byIndex);
    ASSERT_EQ(rows, all) << "the same rows, size " << size;
  }
}

// ---- Whole block runs ----------------------------------------------------------

struct TieScene {
  GrayImage reference, seedB, seedC;
};

// Pictures of two or three levels and flat stretches, seeds that repeat the
// reference or each other: many candidates score alike, some are alike.
TieScene tieScene(int H, int W, std::mt19937& engine) {
  std::uniform_int_distribution<int> kind(0, 5), level(0, 2);
  const std::array<int, 3> levels{0, 100 + kind(engine), 255};
  auto fewLevels = [&] {
    // Stretches 4 rows high and 3 columns wide take the middle level wherever their numbers add to
    // a multiple of 3; the pixels elsewhere are drawn from the three levels.
    return test::pictureOf(H, W, [&](int i, int j) { return (i / 4 + j / 3) % 3 == 0 ? levels[1] : levels[static_cast<std::size_t>(level(engine))]; });
  };
  TieScene s{fewLevels(), fewLevels(), fewLevels()};
  // Kinds 4 and 5 leave the three pictures independent, so a third of the scenes on average have
  // no forced repeats.
  switch (kind(engine)) {
    case 0: s.seedB = s.reference; break;
    case 1: s.seedC = s.seedB; break;
    case 2: s.reference = test::flatPicture(H, W, levels[1]); break;
    case 3: s.seedB = s.seedC = test::flatPicture(H, W, 0); break;
    default: break;
  }
  return s;
}

TEST_P(EveryPath, BlockRunsFullOfTiesGiveTheTextFormsBlocks) {
  std::mt19937 engine(1618);
  std::uniform_int_distribution<int> rows(1, 3), columns(4, 13), pick(0, 1 << 20);
  std::uniform_int_distribution<std::uint64_t> seed;
  const std::array<int16, 9> populations{4, 5, 7, 16, 29, 30, 31, 32, 33};
  const std::array<int16, 5> generations{0, 1, 3, 4, 8};
  // One workspace serves all runs, whose population sizes go up and down, so anything left over
  // from a larger run that leaks into a smaller one breaks the comparison.
  GeneticWorkspace work;
  int runsWithTies = 0;
  const int runs = 600;
  for (int n = 0; n < runs; ++n) {
    const int H = 4 * rows(engine), W = columns(engine);
    const TieScene s = tieScene(H, W, engine);
    // Picks the corner of a whole block: with W = 13 there are 13 / 4 = 3 choices, b = 0, 4 or 8.
    const int a = 4 * (pick(engine) % (H / 4)), b = 4 * (pick(engine) % (W / 4));
    // The periods 5 and 7 share no factor, so both unusual values also meet in one run, first at n
    // = 34.
    const float T = n % 5 == 4 ? 0.5f : 1.0f, Ws = n % 7 == 6 ? 0.3f : 1.0f;
    const int16 N = populations[static_cast<std::size_t>(pick(engine)) % populations.size()];
    const int16 G = generations[static_cast<std::size_t>(pick(engine)) % generations.size()];
    const std::uint64_t S = seed(engine);
    SCOPED_TRACE(::testing::Message() << "H=" << H << " W=" << W << " a=" << a << " b=" << b << " T=" << T
                                      << " Ws=" << Ws << " N=" << N << " G=" << G << " S=" << S);
    // The path is given twice, once to the kernel for scoring and once to the setup for the rest
    // of the run; both must be the one under test.
    const GeneticSetup setup{s.reference, static_cast<int16>(H), static_cast<int16>(W),
                             SmoothnessKernel(T, Ws, GetParam()), G, s.seedB, s.seedC, N, GetParam()};
    // Two generators from the same seed: the blocks can agree only if the packed run uses its
    // draws for the same choices as the text run.
    RandomSource packed(S), text(S);
    ASSERT_EQ(restoreBlock(setup, a, b, packed, work),
              AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), static_cast<int16>(H),
                                     static_cast<int16>(W), s.reference, T, Ws, G, s.seedB, s.seedC, N, text));
    // The run's last scores: any two alike?
    std::vector<std::int32_t> sorted(work.scores.begin(), work.scores.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) ++runsWithTies;
  }
  // Guards the test itself: if the scenes stopped producing ties, the block comparisons would
  // still pass but would no longer test how ties are settled.
  EXPECT_GT(runsWithTies, runs / 2) << "the scenes should make equal scores common";
}

// The restoration's generator with every third draw pushed below 1/1000, so
// that pairs mutate all the time, handing its numerators out one by one or in
// bulk (and taking unused ones back) as the restoration's own generator does.
class BulkMutatingSource {
 public:
  explicit BulkMutatingSource(std::uint64_t seed) : source_(seed) {}
  void reseed(std::uint64_t block) {
    source_.reseed(block);
    taken_ = 0;
  }
  std::uint32_t nextNumerator() { return shaped(source_.nextNumerator(), taken_++); }
  float next() { return static_cast<float>(nextNumerator()) * 0x1p-24f; }
  void nextNumerators(std::uint32_t* out, int count, VectorPath path) {
    source_.nextNumerators(out, count, path);
    for (int n = 0; n < count; ++n) out[n] = shaped(out[n], taken_++);
  }
  void rewind(int draws) {
    source_.rewind(draws);
    // Without this a draw given back would return under a later number and be shaped differently.
    // No more draws may be given back than were taken since reseed.
    taken_ -= static_cast<std::uint64_t>(draws);
  }

 private:
  // Draws 2, 5, 8 and so on lose 10 bits: a numerator below 2^24 becomes at most 16383, and 16383
  // / 2^24 is about 0.00098.
  static std::uint32_t shaped(std::uint32_t k, std::uint64_t index) { return index % 3 == 2 ? k >> 10 : k; }
  RandomSource source_;
  std::uint64_t taken_ = 0;
};

TEST_P(EveryPath, PairsDrawnInBulkMutateAsDrawnOneByOne) {
  std::mt19937 engine(8128);
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  std::uniform_int_distribution<std::uint64_t> seed;
  GeneticWorkspace work;
  for (int n = 0; n < 150; ++n) {
    const int H = 8, W = 12;
    const TieScene s = tieScene(H, W, engine);
    const int a = 4 * (pick(engine) % 2), b = 4 * (pick(engine) % 3);
    // Cycles of 4 and 3 bring up all twelve pairs of population and generation count within any 12
    // runs.
    const int16 N = std::array<int16, 4>{5, 30, 31, 120}[static_cast<std::size_t>(n) % 4];
    const int16 G = std::array<int16, 3>{1, 2, 5}[static_cast<std::size_t>(n) % 3];
    const std::uint64_t S = seed(engine);
    SCOPED_TRACE(::testing::Message() << "a=" << a << " b=" << b << " N=" << N << " G=" << G << " S=" << S);
    const GeneticSetup setup{s.reference, H, W, SmoothnessKernel(1.0f, 1.0f, GetParam()), G, s.seedB, s.seedC, N,
                             GetParam()};
    BulkMutatingSource packed(S), text(S);
    ASSERT_EQ(restoreBlock(setup, a, b, packed, work),
              AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), H, W, s.reference, 1.0f, 1.0f, G,
                                     s.seedB, s.seedC, N, text));
    // Equal blocks do not prove equal consumption. A bulk run that failed to give back its unused
    // draws would stand further along and hand out a different numerator here.
    EXPECT_EQ(packed.nextNumerator(), text.nextNumerator()) << "both took the same draws";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryPath, ::testing::Values(VectorPath::Portable, VectorPath::Avx2), PathName());

}  // namespace
}  // namespace zub::test
