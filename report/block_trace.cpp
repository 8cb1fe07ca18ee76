/*
 * Turns the replay of one block into a JSON text. blockTraceJson first checks that the place and
 * the replay agree, then gathers the arrays the helpers build and prints the whole tree at the
 * end. Every chromosome goes through chromosomeHex, while the two decoded blocks are written as
 * plain levels.
 */
#include "block_trace.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zub {
namespace {

// Ordered: the keys come out as documented, not sorted.
using Json = nlohmann::ordered_json;

Json levelsJson(const Block& block) {
  Json levels = Json::array();
  for (const std::uint8_t level : block.levels) levels.push_back(int{level});
  return levels;
}

Json seedsJson(const BlockReplay& replay) {
  // Matched to replay.seeds by position alone, so a change in the order of either one mislabels
  // the seeds.
  static constexpr const char* kNames[3] = {"expandida", "zoom_promedio", "zoom_bilineal"};
  Json seeds = Json::array();
  for (std::size_t n = 0; n < 3; ++n)
    seeds.push_back(Json{{"nombre", kNames[n]},
                         {"cromosoma", chromosomeHex(replay.seeds[n].chromosome)},
                         {"aptitud", replay.seeds[n].fitness}});
  return seeds;
}

Json tablesJson(const BlockReplay& replay) {
  Json tables = Json::array();
  for (const auto& table : replay.tables) {
    Json rows = Json::array();
    // A row of fitness 120 and index 5 becomes [120, 5]; the position in the outer array is the
    // rank.
    for (const RankRow& row : table) rows.push_back(Json::array({row.fitness, row.index}));
    tables.push_back(std::move(rows));
  }
  return tables;
}

Json generationsJson(const BlockReplay& replay) {
  Json generations = Json::array();
  for (const GenerationRecord& generation : replay.generations) {
    Json pairs = Json::array();
    // All eight keys are written for every pair. Without a mutated position, posicion is null
    // rather than left out, so a reader need not test for the key.
    for (const PairRecord& pair : generation.pairs)
      pairs.push_back(Json{{"i", pair.i},
                           {"p", pair.partner},
                           {"corte", pair.cut},
                           {"mutacion", pair.mutation},
                           {"posicion", pair.position ? Json(*pair.position) : Json(nullptr)},
                           {"fila", pair.row},
                           {"hijo", chromosomeHex(pair.child)},
                           {"aptitud", pair.fitness}});
    generations.push_back(Json{{"parejas", std::move(pairs)}});
  }
  return generations;
}

}  // namespace

std::string chromosomeHex(const PackedChromosome& chromosome) {
  // Character pos is bit 7 - (pos - 1) % 8 of level (pos - 1) / 8, so each
  // level's two hex digits, high first, are its eight characters in order.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (const std::uint8_t level : chromosome.levels) {
    // The high half goes first to keep the character order: level 0xA3 gives "a" and then "3".
    hex += kDigits[level >> 4];
    hex += kDigits[level & 0xF];
  }
  return hex;
}

std::string blockTraceJson(const BlockReplay& replay, const BlockPlace& place,
                           const RestorationTexts& parameters) {
  // Only a, b and index can be compared, as the replay is not asked for a pixel; fila and columna
  // are written as given.
  if (place.a != replay.a || place.b != replay.b || place.index != replay.index)
    throw std::invalid_argument("the place is not the replayed block's");
  Json population = Json::array();
  for (const PackedChromosome& member : replay.initialPopulation) population.push_back(chromosomeHex(member));
  // The library reads a brace list as an object when each element is a pair that starts with a
  // string. That is how the nested lists become objects, and an element of another shape would
  // turn its list into an array.
  const Json trace{
      {"bloque",
       {{"fila", place.fila}, {"columna", place.columna}, {"a", place.a}, {"b", place.b}, {"indice", place.index}}},
      {"semilla", std::to_string(replay.seed)},
      {"parametros",
       {{"umbral", parameters.umbral},
        {"iteraciones", parameters.iteraciones},
        {"ws", parameters.ws},
        {"poblacion", parameters.poblacion}}},
      {"semillas", seedsJson(replay)},
      {"poblacion_inicial", std::move(population)},
      {"tablas", tablesJson(replay)},
      {"generaciones", generationsJson(replay)},
      {"mejor_antes_de_suavizar", levelsJson(replay.bestBeforeSmoothing)},
      {"resultado", levelsJson(replay.result)},
      {"sorteos", replay.draws},
  };
  // Two spaces of indent, and non-ASCII text kept as UTF-8 instead of escaped. With replace,
  // invalid bytes become U+FFFD, where the default handler would throw.
  return trace.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace zub
