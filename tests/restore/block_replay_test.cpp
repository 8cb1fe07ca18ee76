// A block replayed on its own gives the block the restoration gave, for any
// seed, parameters and number of threads; its record holds together (tables
// sorted as ordenacion leaves them, the best half + 1 kept, the children in
// their rows, the draws counted); and every step of it agrees with a model on
// text chromosomes written in this file from the algorithm's steps, driven by
// the draws the text-form algorithm took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "program_pool.h"
#include "restore/block_grid.h"
#include "restore/block_replay.h"
#include "restore/inicbloques.h"
#include "restore/reference/manejo.h"
#include "restore/reference/text_genetic_algorithm.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

class SilentProgress final : public RestoreProgress {
 public:
  void rowFinished(int) override {}
};

enum class Look { Photo, Noise, Flat };

struct ReplayCase {
  const char* name;
  int H, W;
  float umbral, ws;
  int16 iterations, population;
  std::uint64_t seed;
  Look look = Look::Photo;
};

// The restoration's three inputs: a picture with smooth parts and edges (or
// noise, or one level), and two seeds near it.
struct Inputs {
  GrayImage reference, zoomAveraged, zoomBilinear;
};

Inputs inputsOf(const ReplayCase& c) {
  std::mt19937 engine(static_cast<std::uint32_t>(c.seed * 31 + static_cast<std::uint64_t>(c.W)));
  Inputs in;
  switch (c.look) {
    case Look::Photo:
      in.reference = pictureOf(c.H, c.W, [](int i, int j) { return (i * 23 + j * 11) % 97 + ((i / 4 + j / 5) % 2) * 120; });
      break;
    case Look::Noise: in.reference = randomPicture(c.H, c.W, engine); break;
    case Look::Flat: in.reference = flatPicture(c.H, c.W, 90); break;
  }
  std::uniform_int_distribution<int> shift(-12, 12);
  const auto near = [&](int i, int j) {
    return std::clamp(int{in.reference.at(i, j)} + (c.look == Look::Flat ? 0 : shift(engine)), 0, 255);
  };
  in.zoomAveraged = pictureOf(c.H, c.W, near);
  in.zoomBilinear = pictureOf(c.H, c.W, near);
  return in;
}

ReplaySetup setupOf(const ReplayCase& c, const Inputs& in) {
  return ReplaySetup{in.reference, in.zoomAveraged, in.zoomBilinear, c.umbral, c.ws, c.iterations, c.population};
}

// Every block of the grid, in the driver's order.
std::vector<std::pair<int, int>> blocksOf(const ReplayCase& c) {
  const BlockGrid grid = blockGridOf(static_cast<int16>(c.H), static_cast<int16>(c.W));
  std::vector<std::pair<int, int>> blocks;
  for (int bi = 0; bi < grid.rows; ++bi)
    for (int bj = 0; bj < grid.columns; ++bj) blocks.emplace_back(4 * bi, 4 * bj);
  return blocks;
}

// The pictures are 12 high and 15 wide (4k + 3) unless a row says otherwise:
// 3 x 3 blocks, so every block but the middle one lies on an edge of the grid.
const ReplayCase kCases[] = {
    {"FourMembers", 12, 15, 1.0f, 1.0f, 3, 4, 7},
    {"FourMembersFiftyGenerations", 12, 15, 1.0f, 1.0f, 50, 4, 11},
    {"SevenMembersFiftyGenerations", 12, 15, 0.5f, 1.5f, 50, 7, 19},
    {"TenMembersOneGeneration", 12, 15, 1.0f, 1.0f, 1, 10, 3},
    {"ThirtyMembersDefaults", 12, 15, 1.0f, 1.0f, 3, 30, 20240611},
    {"ThirtyMembersFiftyGenerationsOtherThreshold", 12, 15, 1.3f, 0.7f, 50, 30, 5},
    {"ThirtyOneMembersNoise", 12, 15, 0.25f, 1.0f, 20, 31, 0xFFFFFFFFFFFFFFFFull, Look::Noise},
    {"FlatPictureScoresZero", 12, 15, 1.0f, 1.0f, 10, 9, 2, Look::Flat},
    {"SixteenWide", 8, 16, 1.0f, 1.0f, 5, 12, 123},
    {"ElevenWide", 16, 11, 0.8f, 1.2f, 8, 15, 77, Look::Noise},
    {"NoGeneration", 8, 12, 1.0f, 1.0f, 0, 6, 9},
    {"TwoHundredMembers", 8, 8, 1.0f, 1.0f, 50, 200, 13},
};

class BlockReplayAgainstTheRun : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(BlockReplayAgainstTheRun, GivesTheDriversBlockOnAnyNumberOfThreads) {
  const ReplayCase& c = GetParam();
  const Inputs in = inputsOf(c);
  const ReplaySetup setup = setupOf(c, in);
  std::vector<BlockReplay> replays;
  for (const auto& [a, b] : blocksOf(c)) replays.push_back(replayBlock(setup, a, b, c.seed));
  ASSERT_FALSE(replays.empty());
  for (unsigned threads : {1u, 3u, 8u}) {
    SilentProgress progress;
    GrayImage unsmoothed;
    RestoreRun run{c.population, c.seed, threads, nullptr, teamOf(threads)};
    run.unsmoothed = &unsmoothed;
    const GrayImage out = inicbloques(static_cast<int16>(c.H), static_cast<int16>(c.W), in.reference, c.umbral,
                                      c.ws, c.iterations, in.zoomAveraged, in.zoomBilinear, run, progress);
    for (const BlockReplay& replay : replays) {
      EXPECT_EQ(replay.result, blockOf(out, replay.a, replay.b))
          << "block (" << replay.a << ", " << replay.b << ") on " << threads << " threads";
      // Where the driver keeps every block's best before the smoothing.
      if (!unsmoothed.empty()) {
        EXPECT_EQ(replay.bestBeforeSmoothing, blockOf(unsmoothed, replay.a, replay.b))
            << "block (" << replay.a << ", " << replay.b << ") on " << threads << " threads";
      }
    }
  }
}

TEST_P(BlockReplayAgainstTheRun, KeepsTheBestHalfAndSortsAsOrdenacion) {
  const ReplayCase& c = GetParam();
  const Inputs in = inputsOf(c);
  const ReplaySetup setup = setupOf(c, in);
  const int N = c.population, last = N - 1, half = last / 2;
  const std::size_t G = c.iterations > 0 ? static_cast<std::size_t>(c.iterations) : 0;
  for (const auto& [a, b] : blocksOf(c)) {
    SCOPED_TRACE("block (" + std::to_string(a) + ", " + std::to_string(b) + ")");
    const BlockReplay replay = replayBlock(setup, a, b, c.seed);
    EXPECT_EQ(replay.a, a);
    EXPECT_EQ(replay.b, b);
    EXPECT_EQ(replay.index, blockIndex(a, b, c.W));
    EXPECT_EQ(replay.seed, c.seed);
    EXPECT_EQ(replay.last, last);
    EXPECT_EQ(replay.half, half);
    ASSERT_EQ(replay.initialPopulation.size(), static_cast<std::size_t>(N));
    ASSERT_EQ(replay.tables.size(), G + 1);
    ASSERT_EQ(replay.generations.size(), G);
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(replay.initialPopulation[n], replay.seeds[n].chromosome);

    for (const auto& table : replay.tables) {
      ASSERT_EQ(table.size(), static_cast<std::size_t>(N));
      EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                                 [](const RankRow& x, const RankRow& y) { return x.fitness < y.fitness; }));
      std::vector<std::int32_t> indices;
      for (const RankRow& row : table) indices.push_back(row.index);
      std::sort(indices.begin(), indices.end());
      for (int n = 0; n < N; ++n) EXPECT_EQ(indices[static_cast<std::size_t>(n)], n);
    }

    // The first table: the seeds and the random members scored by index, then
    // ordenacion.
    std::vector<RankRow> first;
    for (int n = 0; n < N; ++n)
      first.push_back(RankRow{n < 3 ? replay.seeds[static_cast<std::size_t>(n)].fitness : -1, n});
    std::uint64_t draws = 128u * static_cast<std::uint64_t>(N - 3);
    // The random members' fitness is only in the table: take it from there.
    for (const RankRow& row : replay.tables[0])
      if (row.index >= 3) first[static_cast<std::size_t>(row.index)].fitness = row.fitness;
    ordenacion(first, 0, last);
    EXPECT_EQ(first, replay.tables[0]);

    for (std::size_t g = 0; g < G; ++g) {
      const auto& before = replay.tables[g];
      const auto& pairs = replay.generations[g].pairs;
      ASSERT_EQ(pairs.size(), static_cast<std::size_t>(half));
      std::vector<RankRow> written = before;
      for (int i = 0; i < half; ++i) {
        const PairRecord& pair = pairs[static_cast<std::size_t>(i)];
        EXPECT_EQ(pair.i, i);
        EXPECT_GE(pair.partner, 0);
        EXPECT_LT(pair.partner, half);
        EXPECT_GE(pair.cut, 1);
        EXPECT_LE(pair.cut, 15);
        EXPECT_GE(pair.mutation, 1);
        EXPECT_LE(pair.mutation, 1000);
        EXPECT_EQ(pair.position.has_value(), pair.mutation == 1);
        if (pair.position) {
          EXPECT_GE(*pair.position, 1);
          EXPECT_LE(*pair.position, 128);
        }
        // The children go to rows half + 1 .. 2 half, one each.
        EXPECT_EQ(pair.row, i + half + 1);
        written[static_cast<std::size_t>(pair.row)].fitness = pair.fitness;
        draws += pair.position ? 4 : 3;
      }
      // Rows 0..half (and row M when N is even) are no destination: they
      // survive the generation.
      for (int r = 0; r <= last; ++r)
        if (r <= half || r > 2 * half) {
          EXPECT_EQ(written[static_cast<std::size_t>(r)], before[static_cast<std::size_t>(r)]) << "row " << r;
        }
      ordenacion(written, 0, last);
      EXPECT_EQ(written, replay.tables[g + 1]) << "generation " << g;
      // Elitism: the best fitness never grows.
      EXPECT_LE(replay.tables[g + 1][0].fitness, before[0].fitness);
    }
    EXPECT_EQ(replay.draws, draws);
    Block smoothed = replay.bestBeforeSmoothing;
    smoothBlockRows(smoothed);
    EXPECT_EQ(replay.result, smoothed);
    if (G == 0) {
      EXPECT_EQ(replay.result, Block{});
    }
  }
}

// ---- The model on text chromosomes ----------------------------------------

// The restoration's generator as the text-form algorithm draws from it, each
// draw after the reseed kept.
class RecordedSource {
 public:
  explicit RecordedSource(std::uint64_t seed) : source_(seed) {}
  void reseed(std::uint64_t block) {
    source_.reseed(block);
    draws.clear();
  }
  float next() {
    draws.push_back(source_.next());
    return draws.back();
  }
  std::vector<float> draws;

 private:
  RandomSource source_;
};

std::string textOf(const PackedChromosome& chromosome) {
  std::string text;
  for (const std::uint8_t level : chromosome.levels) text += DecimalABinario(level, 8);
  return text;
}

struct TextRow {
  std::int32_t fitness, index;
};

// The partition sort, step by step: pivot the middle row's fitness, (lo + hi)
// / 2 rounded half to even; i rises past lower values, j falls past higher,
// rows swap while i <= j; then both sides.
void textSort(std::vector<TextRow>& t, int lo, int hi) {
  int i = lo, j = hi;
  const double middle = (lo + hi) / 2.0;
  const int k = static_cast<int>(std::nearbyint(middle));
  const std::int32_t pivot = t[static_cast<std::size_t>(k)].fitness;
  while (i <= j) {
    while (t[static_cast<std::size_t>(i)].fitness < pivot && i < hi) i = i + 1;
    while (pivot < t[static_cast<std::size_t>(j)].fitness && j > lo) j = j - 1;
    if (i <= j) {
      std::swap(t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>(j)]);
      i = i + 1;
      j = j - 1;
    }
  }
  if (lo < j) textSort(t, lo, j);
  if (i < hi) textSort(t, i, hi);
}

void expectTable(const std::vector<TextRow>& model, const std::vector<RankRow>& table, const std::string& where) {
  ASSERT_EQ(model.size(), table.size()) << where;
  for (std::size_t r = 0; r < model.size(); ++r) {
    EXPECT_EQ(model[r].fitness, table[r].fitness) << where << ", row " << r;
    EXPECT_EQ(model[r].index, table[r].index) << where << ", row " << r;
  }
}

// Each level divided before the sum, left to right, using the values already
// updated to the left.
Block smoothedRows(Block m) {
  for (int r = 0; r < 4; ++r) {
    m(r, 0) = static_cast<std::uint8_t>(m(r, 0) / 2 + m(r, 1) / 2);
    m(r, 1) = static_cast<std::uint8_t>(m(r, 1) / 3 + m(r, 0) / 3 + m(r, 2) / 3);
    m(r, 2) = static_cast<std::uint8_t>(m(r, 2) / 3 + m(r, 1) / 3 + m(r, 3) / 3);
    m(r, 3) = static_cast<std::uint8_t>(m(r, 3) / 2 + m(r, 2) / 2);
  }
  return m;
}

// The block run on strings, from its steps, with the draws given; every
// record of the replay checked on the way. Returns the pairs that mutated.
int expectSameAsTextModel(const ReplayCase& c, const Inputs& in, const BlockReplay& replay,
                          const std::vector<float>& draws) {
  const int a = replay.a, b = replay.b, N = c.population, last = N - 1, half = last / 2;
  const auto F = [&](const Cromosoma& text) {
    return text_form::score(text, a, b, c.H, c.W, in.reference, c.umbral, c.ws);
  };
  std::size_t at = 0;
  const auto u = [&]() -> double {
    if (at >= draws.size()) {
      ADD_FAILURE() << "the model drew more than the text form";
      return 0.0;
    }
    return draws[at++];
  };

  std::vector<Cromosoma> pop(static_cast<std::size_t>(N));
  pop[0] = BloqueACadena(a, b, in.reference);
  pop[1] = BloqueACadena(a, b, in.zoomAveraged);
  pop[2] = BloqueACadena(a, b, in.zoomBilinear);
  std::vector<TextRow> table(static_cast<std::size_t>(N));
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(textOf(replay.seeds[static_cast<std::size_t>(n)].chromosome), pop[static_cast<std::size_t>(n)]) << "seed " << n;
    EXPECT_EQ(replay.seeds[static_cast<std::size_t>(n)].fitness, F(pop[static_cast<std::size_t>(n)])) << "seed " << n;
  }
  for (int n = 3; n <= last; ++n)
    for (int pos = 1; pos <= 128; ++pos) pop[static_cast<std::size_t>(n)] += u() > 0.5 ? "1" : "0";
  for (int n = 0; n <= last; ++n) {
    table[static_cast<std::size_t>(n)] = TextRow{F(pop[static_cast<std::size_t>(n)]), n};
    EXPECT_EQ(textOf(replay.initialPopulation[static_cast<std::size_t>(n)]), pop[static_cast<std::size_t>(n)]) << "member " << n;
  }
  textSort(table, 0, last);
  expectTable(table, replay.tables[0], "first sort");

  int mutations = 0;
  Block best{};
  std::int32_t bestFitness = 0;
  for (int g = 0; g < c.iterations; ++g) {
    for (int i = 0; i < half; ++i) {
      const std::string where = "generation " + std::to_string(g) + ", pair " + std::to_string(i);
      const PairRecord& pair = replay.generations[static_cast<std::size_t>(g)].pairs[static_cast<std::size_t>(i)];
      const int p = static_cast<int>(std::floor(static_cast<double>(static_cast<float>(half)) * u()));
      const int cut = static_cast<int>(std::floor(15.0 * u() + 1.0));
      const std::size_t L = static_cast<std::size_t>(8 * cut);
      Cromosoma child = pop[static_cast<std::size_t>(table[static_cast<std::size_t>(i)].index)].substr(0, L) +
                        pop[static_cast<std::size_t>(table[static_cast<std::size_t>(p)].index)].substr(L);
      const int m = static_cast<int>(std::floor(1000.0 * u() + 1.0));
      EXPECT_EQ(pair.partner, p) << where;
      EXPECT_EQ(pair.cut, cut) << where;
      EXPECT_EQ(pair.mutation, m) << where;
      if (m == 1) {
        const int pos = static_cast<int>(std::floor(128.0 * u() + 1.0));
        char& character = child[static_cast<std::size_t>(pos - 1)];
        character = character == '1' ? '0' : '1';
        EXPECT_EQ(pair.position, pos) << where;
        ++mutations;
      } else {
        EXPECT_FALSE(pair.position.has_value()) << where;
      }
      const int d = i + half + 1;
      EXPECT_EQ(pair.row, d) << where;
      EXPECT_EQ(textOf(pair.child), child) << where;
      TextRow& row = table[static_cast<std::size_t>(d)];
      row.fitness = F(child);
      EXPECT_EQ(pair.fitness, row.fitness) << where;
      pop[static_cast<std::size_t>(row.index)] = child;
    }
    textSort(table, 0, last);
    expectTable(table, replay.tables[static_cast<std::size_t>(g) + 1], "generation " + std::to_string(g));
    if (g == 0 || table[0].fitness < bestFitness) {
      bestFitness = table[0].fitness;
      best = decodeCromosoma(pop[static_cast<std::size_t>(table[0].index)]);
    }
  }
  EXPECT_EQ(replay.bestBeforeSmoothing, best);
  EXPECT_EQ(replay.result, smoothedRows(best));
  EXPECT_EQ(at, draws.size()) << "the model left draws the text form took";
  EXPECT_EQ(replay.draws, draws.size());
  return mutations;
}

TEST_P(BlockReplayAgainstTheRun, AgreesStepByStepWithTheTextModel) {
  const ReplayCase& c = GetParam();
  const Inputs in = inputsOf(c);
  const ReplaySetup setup = setupOf(c, in);
  for (const auto& [a, b] : blocksOf(c)) {
    SCOPED_TRACE("block (" + std::to_string(a) + ", " + std::to_string(b) + ")");
    const BlockReplay replay = replayBlock(setup, a, b, c.seed);
    RecordedSource random(c.seed);
    const Block text = AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), static_cast<int16>(c.H),
                                              static_cast<int16>(c.W), in.reference, c.umbral, c.ws, c.iterations,
                                              in.zoomAveraged, in.zoomBilinear, c.population, random);
    EXPECT_EQ(replay.result, text);
    expectSameAsTextModel(c, in, replay, random.draws);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockReplayAgainstTheRun, ::testing::ValuesIn(kCases), CaseName());

// Mutations are one pair in a thousand: these blocks are known to have some,
// so the model checks the mutated position and the fourth draw.
TEST(BlockReplay, AMutatedChildIsRecordedWithItsPosition) {
  const ReplayCase& c = kCases[std::size(kCases) - 1];  // two hundred members, fifty generations
  const Inputs in = inputsOf(c);
  int mutations = 0;
  for (const auto& [a, b] : blocksOf(c)) {
    const BlockReplay replay = replayBlock(setupOf(c, in), a, b, c.seed);
    RecordedSource random(c.seed);
    AlgoritmoGeneticoTexto(static_cast<int16>(a), static_cast<int16>(b), static_cast<int16>(c.H),
                           static_cast<int16>(c.W), in.reference, c.umbral, c.ws, c.iterations, in.zoomAveraged,
                           in.zoomBilinear, c.population, random);
    mutations += expectSameAsTextModel(c, in, replay, random.draws);
  }
  EXPECT_GT(mutations, 0);
}

// ---- Failures, as the run's --------------------------------------------------

struct FailingCase {
  const char* name;
  int a, b;
  int16 population;
  bool emptyBilinear;
  FailureKind kind;
};

class BlockReplayFailure : public ::testing::TestWithParam<FailingCase> {};

TEST_P(BlockReplayFailure, FailsAsTheRunFails) {
  const FailingCase& c = GetParam();
  const GrayImage reference = flatPicture(8, 11, 50), seed = flatPicture(8, 11, 60), empty;
  const ReplaySetup setup{reference, seed, c.emptyBilinear ? empty : seed, 1.0f, 1.0f, 3, c.population};
  EXPECT_EQ(failureOf([&] { (void)replayBlock(setup, c.a, c.b, 1); }), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockReplayFailure,
    ::testing::Values(FailingCase{"PopulationOfTwo", 0, 0, 2, false, FailureKind::OutOfRange},
                      FailingCase{"BlockPastTheTop", 8, 0, 30, false, FailureKind::OutOfRange},
                      FailingCase{"BlockPastTheGrid", 0, 8, 30, false, FailureKind::OutOfRange},
                      FailingCase{"NegativeRow", -4, 0, 30, false, FailureKind::OutOfRange},
                      FailingCase{"EmptyBilinearSeed", 4, 4, 30, true, FailureKind::BadSeed}),
    CaseName());

}  // namespace
}  // namespace zub::test
