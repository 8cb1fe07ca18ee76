// One block's trace: its keys in their order, one per line, chromosomes as 32
// hex digits of their characters read four at a time, a null position where no
// mutation was drawn, the parameter texts as the run's report writes them, and
// a replayed block's records written whole.
#include "report/block_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "report/run_report.h"
#include "restore/reference/manejo.h"

namespace zub::test {
namespace {

using Json = nlohmann::ordered_json;
using test::PrintTo;

// Writes a block's replay as JSON text, parses it back and compares it with the replay. Most tests
// start from one small replay put together by hand, whose values are known in advance; the last
// one replays a real block and checks the sizes and contents against the result. Parsing into
// ordered_json matters, because it keeps the keys as the text has them, so both key lists and
// whole-object comparisons notice a changed order. The chromosome digits are tested on their own,
// first with known values and then against the reference's text form.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Each pair is an index from 0 to 15 and a level from 0 to 255. Neither is checked here: a larger
// level is cut to its low eight bits, and a repeated index keeps its last level.
PackedChromosome chromosomeOf(const std::vector<std::pair<int, int>>& levels) {
  PackedChromosome chromosome;
  for (const auto& [at, level] : levels) chromosome.levels[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(level);
  return chromosome;
}

// A replay put together by hand: N = 4 (half = 1), two generations, the
// second pair mutated.
BlockReplay handMadeReplay() {
  BlockReplay replay;
  replay.a = 4;
  replay.b = 8;
  replay.index = 5;
  // 2^64 - 1 fits neither a signed 64-bit integer nor a double exactly, so a seed that passed
  // through either would come back changed.
  replay.seed = std::numeric_limits<std::uint64_t>::max();
  replay.last = 3;
  replay.half = 1;
  replay.seeds = {SeedRecord{chromosomeOf({{0, 255}}), 120}, SeedRecord{chromosomeOf({{1, 7}}), 90},
                  SeedRecord{chromosomeOf({{15, 1}}), 300}};
  replay.initialPopulation = {replay.seeds[0].chromosome, replay.seeds[1].chromosome, replay.seeds[2].chromosome,
                              chromosomeOf({{0, 128}})};
  // One table for the initial population and one after each generation, with rows of fitness and
  // member index sorted by rising fitness. The first child, of fitness 90, takes over member 2, so
  // {300, 2} becomes {90, 2} and moves up behind {90, 1}; the second child then turns it into {88,
  // 2}, now in front.
  replay.tables = {{{90, 1}, {120, 0}, {300, 2}, {400, 3}},
                   {{90, 1}, {90, 2}, {120, 0}, {400, 3}},
                   {{88, 2}, {90, 1}, {120, 0}, {400, 3}}};
  // The member each child replaces and its fitness, the last numbers of a record, must agree with
  // the tables above: member 2 gets 90, then 88. The empty optional is the position of a pair
  // without a mutation.
  replay.generations = {
      GenerationRecord{{PairRecord{0, 0, 3, 517, std::nullopt, 2, chromosomeOf({{1, 7}}), 90}}},
      GenerationRecord{{PairRecord{0, 0, 15, 1, 77, 2, chromosomeOf({{1, 7}, {9, 8}}), 88}}}};
  // The same levels as the second child, which heads the last table with 88.
  replay.bestBeforeSmoothing = Block{chromosomeOf({{1, 7}, {9, 8}}).levels};
  replay.result = Block{{3, 2, 0, 0, 0, 2, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0}};
  replay.draws = 128 + 3 + 4;
  return replay;
}

// Takes a, b and the index from the replay, since a place that disagrees with it is refused. Only
// fila and columna are free for a test to choose.
BlockPlace placeOf(const BlockReplay& replay, int fila, int columna) {
  return BlockPlace{fila, columna, replay.a, replay.b, replay.index};
}

// In the order umbral, iteraciones, ws, poblacion. They stay texts all the way, so the decimal
// comma of "0,75" must reach the trace untouched.
const RestorationTexts kTexts{"0,75", "2", "1", "4"};

TEST(BlockTrace, HasTheKeysInTheirOrder) {
  const BlockReplay replay = handMadeReplay();
  const Json trace = Json::parse(blockTraceJson(replay, placeOf(replay, 3, 9), kTexts));
  EXPECT_EQ(keysOf(trace), (std::vector<std::string>{"bloque", "semilla", "parametros", "semillas",
                                                     "poblacion_inicial", "tablas", "generaciones",
                                                     "mejor_antes_de_suavizar", "resultado", "sorteos"}));
  EXPECT_EQ(keysOf(trace["bloque"]), (std::vector<std::string>{"fila", "columna", "a", "b", "indice"}));
  EXPECT_EQ(keysOf(trace["parametros"]), (std::vector<std::string>{"umbral", "iteraciones", "ws", "poblacion"}));
  ASSERT_EQ(trace["semillas"].size(), 3u);
  for (const Json& seed : trace["semillas"])
    EXPECT_EQ(keysOf(seed), (std::vector<std::string>{"nombre", "cromosoma", "aptitud"}));
  ASSERT_EQ(trace["generaciones"].size(), 2u);
  for (const Json& generation : trace["generaciones"]) {
    EXPECT_EQ(keysOf(generation), (std::vector<std::string>{"parejas"}));
    for (const Json& pair : generation["parejas"])
      EXPECT_EQ(keysOf(pair), (std::vector<std::string>{"i", "p", "corte", "mutacion", "posicion", "fila", "hijo",
                                                        "aptitud"}));
  }
}

TEST(BlockTrace, WritesTheReplaysValues) {
  const BlockReplay replay = handMadeReplay();
  const Json trace = Json::parse(blockTraceJson(replay, placeOf(replay, 3, 9), kTexts));
  EXPECT_EQ(trace["bloque"],
            Json::parse(R"({"fila": 3, "columna": 9, "a": 4, "b": 8, "indice": 5})"));
  // A string, because many JSON readers hold numbers as doubles and would round this one.
  EXPECT_EQ(trace["semilla"], "18446744073709551615");
  EXPECT_EQ(trace["parametros"],
            Json::parse(R"({"umbral": "0,75", "iteraciones": "2", "ws": "1", "poblacion": "4"})"));
  EXPECT_EQ(trace["semillas"][0]["nombre"], "expandida");
  EXPECT_EQ(trace["semillas"][1]["nombre"], "zoom_promedio");
  EXPECT_EQ(trace["semillas"][2]["nombre"], "zoom_bilineal");
  EXPECT_EQ(trace["semillas"][0]["cromosoma"], "ff000000000000000000000000000000");
  EXPECT_EQ(trace["semillas"][1]["aptitud"], 90);
  EXPECT_EQ(trace["poblacion_inicial"][3], "80000000000000000000000000000000");
  // Rows are compared as nested arrays, so a swapped fitness and index, or rows out of order, fail
  // here.
  EXPECT_EQ(trace["tablas"], Json::parse("[[[90, 1], [120, 0], [300, 2], [400, 3]],"
                                         " [[90, 1], [90, 2], [120, 0], [400, 3]],"
                                         " [[88, 2], [90, 1], [120, 0], [400, 3]]]"));
  // Two hex digits a level: level 7 at index 1 fills digits 2 and 3, and level 8 at index 9 fills
  // digits 18 and 19.
  const Json& second = trace["generaciones"][1]["parejas"][0];
  EXPECT_EQ(second, Json::parse(R"({"i": 0, "p": 0, "corte": 15, "mutacion": 1, "posicion": 77, "fila": 2,
                                    "hijo": "00070000000000000008000000000000", "aptitud": 88})"));
  // Here the levels are plain numbers, unlike the hex of the chromosomes.
  EXPECT_EQ(trace["mejor_antes_de_suavizar"], Json::parse("[0, 7, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0]"));
  EXPECT_EQ(trace["resultado"], Json::parse("[3, 2, 0, 0, 0, 2, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0]"));
  // 128 + 3 + 4 from the replay above.
  EXPECT_EQ(trace["sorteos"], 135);
}

TEST(BlockTrace, PositionIsNullWithoutAMutation) {
  const BlockReplay replay = handMadeReplay();
  const std::string text = blockTraceJson(replay, placeOf(replay, 0, 8), kTexts);
  const Json trace = Json::parse(text);
  EXPECT_TRUE(trace["generaciones"][0]["parejas"][0]["posicion"].is_null());
  EXPECT_EQ(trace["generaciones"][1]["parejas"][0]["posicion"], 77);
  // Searched in the raw text too, to show that the key is written out with a null and not left
  // out.
  EXPECT_NE(text.find("\"posicion\": null"), std::string::npos);
}

// The same texts, written the same way as the run's report writes them.
TEST(BlockTrace, WritesTheParametersAsTheRunsReport) {
  // One text has a decimal comma and another a point, so a writer that normalised either would
  // differ from its counterpart.
  const RestorationTexts texts{"1,5", "50", "0.25", "200"};
  RunSummary run;
  run.parameters = texts;
  const BlockReplay replay = handMadeReplay();
  EXPECT_EQ(Json::parse(blockTraceJson(replay, placeOf(replay, 0, 8), texts))["parametros"],
            Json::parse(runReportJson(run, "a.bmp"))["parametros"]);
}

// Pretty-printed with an indent: no line holds two keys, and the text is
// what the JSON library writes for it.
TEST(BlockTrace, WritesOneKeyOrValuePerLine) {
  const BlockReplay replay = handMadeReplay();
  const std::string text = blockTraceJson(replay, placeOf(replay, 0, 8), kTexts);
  // Writing the parsed trace again with an indent of 2 must give the same text, so spacing, line
  // ends and the single final newline are all fixed by this.
  EXPECT_EQ(text, Json::parse(text).dump(2) + "\n");
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    // Counting colons counts keys only because none of the strings in this trace contains one.
    EXPECT_LE(std::count(line.begin(), line.end(), ':'), 1) << line;
  }
  // Guards the loop: a nearly empty trace would pass the colon check.
  EXPECT_GT(count, 100);
  EXPECT_EQ(text.rfind("{\n  \"bloque\": {\n    \"fila\": 0,\n", 0), 0u) << text.substr(0, 60);
}

TEST(BlockTrace, RefusesAPlaceThatIsNotTheReplayedBlock) {
  const BlockReplay replay = handMadeReplay();
  BlockPlace elsewhere = placeOf(replay, 0, 8);
  // The replay has b = 8, so this place names another block, and a trace must not label one block
  // with the place of another.
  elsewhere.b = 4;
  EXPECT_THROW((void)blockTraceJson(replay, elsewhere, kTexts), std::invalid_argument);
}

struct HexCase {
  const char* name;
  std::vector<std::pair<int, int>> levels;  // (4r + s, level); the others 0
  const char* hex;
};

class ChromosomeHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ChromosomeHex, ReadsTheCharactersFourAtATime) {
  EXPECT_EQ(chromosomeHex(chromosomeOf(GetParam().levels)), GetParam().hex);
}

// A single nonzero level shows where its two digits land: index n fills digits 2n and 2n + 1, so
// index 4 fills 8 and 9. The ascending case has sixteen different levels, so swapped digits or
// bytes cannot cancel out.
INSTANTIATE_TEST_SUITE_P(
    Known, ChromosomeHex,
    ::testing::Values(HexCase{"AllZero", {}, "00000000000000000000000000000000"},
                      HexCase{"FirstCharacterOne", {{0, 128}}, "80000000000000000000000000000000"},
                      HexCase{"FirstPixelWhite", {{0, 255}}, "ff000000000000000000000000000000"},
                      HexCase{"SecondPixelSeven", {{1, 7}}, "00070000000000000000000000000000"},
                      HexCase{"FirstPixelOfTheSecondRow", {{4, 0x5a}}, "000000005a0000000000000000000000"},
                      HexCase{"LastCharacterOne", {{15, 1}}, "00000000000000000000000000000001"},
                      HexCase{"Ascending",
                              {{0, 0x01}, {1, 0x23}, {2, 0x45}, {3, 0x67}, {4, 0x89}, {5, 0xab}, {6, 0xcd},
                               {7, 0xef}, {8, 0xfe}, {9, 0xdc}, {10, 0xba}, {11, 0x98}, {12, 0x76}, {13, 0x54},
                               {14, 0x32}, {15, 0x10}},
                              "0123456789abcdeffedcba9876543210"}),
    CaseName());

// Against the text form: hex digit k is the value of characters 4k + 1 ..
// 4k + 4 of the block's Cromosoma, the first one weighing 8.
TEST(ChromosomeHex, IsTheTextFormFourCharactersADigit) {
  GrayImage picture(4, 4);
  // 73 is odd, so the sixteen levels are all different modulo 256: 41, 114, 187, 4 and so on.
  for (int n = 0; n < 16; ++n) picture.set(n / 4, n % 4, static_cast<std::uint8_t>((n * 73 + 41) % 256));
  const std::string hex = chromosomeHex(PackedChromosome::fromPicture(picture, 0, 0));
  const Cromosoma text = BloqueACadena(0, 0, picture);
  ASSERT_EQ(hex.size(), 32u);
  for (std::size_t k = 0; k < 32; ++k) {
    // The first level, 41, is 00101001 in characters: 0010 gives 2 and 1001 gives 9, so the hex
    // begins with 29.
    const int value = BinarioADecimal(text.substr(4 * k, 4));
    EXPECT_EQ(hex[k], "0123456789abcdef"[value]) << "digit " << k;
  }
}

// A replayed block, written whole: as many tables, pairs and members as the
// run had, and its levels.
TEST(BlockTrace, WritesAReplayedBlockWhole) {
  GrayImage reference(8, 11), zoom(8, 11);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 11; ++j) {
      // Kept below 200 so that the zoom, 20 levels brighter, reaches at most 219 and does not wrap
      // in a byte.
      reference.set(i, j, static_cast<std::uint8_t>((i * 37 + j * 19) % 200));
      zoom.set(i, j, static_cast<std::uint8_t>((i * 37 + j * 19) % 200 + 20));
    }
  // The last two numbers are the generations and the population; the sizes expected below follow
  // from 5 and 9.
  const ReplaySetup setup{reference, zoom, reference, 1.0f, 1.0f, 5, 9};
  const BlockReplay replay = replayBlock(setup, 4, 4, 42);
  const Json trace = Json::parse(blockTraceJson(replay, BlockPlace{0, 6, 4, 4, 3}, {"1", "5", "1", "9"}));
  EXPECT_EQ(trace["bloque"]["indice"], 3);
  EXPECT_EQ(trace["semilla"], "42");
  ASSERT_EQ(trace["poblacion_inicial"].size(), 9u);
  for (std::size_t n = 0; n < 9; ++n)
    EXPECT_EQ(trace["poblacion_inicial"][n], chromosomeHex(replay.initialPopulation[n]));
  // Five generations and the initial population make six tables.
  ASSERT_EQ(trace["tablas"].size(), 6u);
  for (std::size_t t = 0; t < 6; ++t) {
    ASSERT_EQ(trace["tablas"][t].size(), 9u);
    for (std::size_t r = 0; r < 9; ++r)
      EXPECT_EQ(trace["tablas"][t][r], Json::array({replay.tables[t][r].fitness, replay.tables[t][r].index}));
  }
  ASSERT_EQ(trace["generaciones"].size(), 5u);
  // The population of 9 is odd: four pairs are bred in each generation, not four and a half
  // rounded up.
  for (const Json& generation : trace["generaciones"]) EXPECT_EQ(generation["parejas"].size(), 4u);
  ASSERT_EQ(trace["resultado"].size(), 16u);
  for (std::size_t n = 0; n < 16; ++n) EXPECT_EQ(trace["resultado"][n], replay.result.levels[n]);
  EXPECT_EQ(trace["sorteos"], replay.draws);
}

}  // namespace
}  // namespace zub::test
