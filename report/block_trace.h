#pragma once
// The trace of one block's replayed genetic algorithm, as a JSON text in
// UTF-8, pretty-printed with one key or value per line. Its keys, in this
// order:
//   bloque         {fila, columna}: the pixel the user named (from the top
//                  line and the left, from 0); {a, b}: the block's first pixel
//                  and {indice} its number, as the restoration counts them
//                  (rows bottom-up)
//   semilla        the restoration's seed, as a decimal string
//   parametros     {umbral, iteraciones, ws, poblacion}: the texts it read
//   semillas       the three seeds, each {nombre, cromosoma, aptitud}, named
//                  expandida, zoom_promedio and zoom_bilineal
//   poblacion_inicial  the N chromosomes after the random fill, by index
//   tablas         G + 1 ranking tables, each N rows [aptitud, indice]
//   generaciones   G of them, each {parejas: half times {i, p, corte,
//                  mutacion, posicion (null unless mutacion is 1), fila,
//                  hijo, aptitud}}
//   mejor_antes_de_suavizar, resultado   16 levels, element 4r + s the pixel
//                  (a + r, b + s)
//   sorteos        the draws taken (see restore/block_replay.h)
// A chromosome is written as its 128 characters read four at a time, each
// group one lowercase hex digit, first group first: 32 digits.
#include <string>

#include "pipeline/run_summary.h"
#include "restore/block_place.h"
#include "restore/block_replay.h"

namespace zub {

std::string chromosomeHex(const PackedChromosome& chromosome);

// place must be the block the replay ran (same a, b and index).
std::string blockTraceJson(const BlockReplay& replay, const BlockPlace& place,
                           const RestorationTexts& parameters);

}  // namespace zub
