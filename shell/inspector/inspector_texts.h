/*
 * Holds the Spanish wording of the block inspector as UTF-8 constants, grouped by the window's
 * numbered sections. The window's code converts them with QString::fromUtf8 and fills the
 * templates through arg. Each chained arg call replaces every occurrence of the lowest-numbered
 * marker still present, so the numbers must follow the order of the caller's values, wherever they
 * stand in the sentence. The compiler checks none of this: renumbering or dropping a marker means
 * changing the calls too.
 */
#pragma once
// Every text the block inspector shows, in one place. %1, %2... are filled in
// the order written.
namespace zub::shell::texts::inspector {

inline constexpr const char* windowTitle = "Inspector de bloque";
// Two coordinate systems meet here: %1 and %2 are the block's first pixel with rows counted from
// the bottom, %3 and %4 the pointed pixel counted from the top left.
inline constexpr const char* heading = "Bloque de 4 × 4 con su primer píxel en la fila %1, columna %2 "
                                       "(el píxel señalado: fila %3, columna %4 desde arriba a la izquierda) · "
                                       "bloque n.º %5 · semilla %6";
inline constexpr const char* parametersLine = "Umbral T = %1 · Núm. iteraciones G = %2 · Ws = %3 · Población N = %4";
// Pixel p stands at r = p / 4, s = p % 4 with r counted upwards: pixel 5 is the second from the
// left in the second row from the bottom.
inline constexpr const char* pixelOrder =
    "En cada cuadro de 4 × 4 los píxeles se ven como en la imagen; se numeran de 0 a 15 empezando por la "
    "fila de abajo, de izquierda a derecha, que es el orden de los píxeles en el cromosoma.";

// 1. Where the block is.
inline constexpr const char* placeGroup = "1. Dónde está el bloque (16 × 16 píxeles a su alrededor, ampliados)";
inline constexpr const char* placeOriginal = "Original en grises";
inline constexpr const char* placeExpanded = "Expandida en grises";
inline constexpr const char* placeRestored = "Resultado";
inline constexpr const char* noOriginal = "(no hay original)";

// 2. The seeds.
inline constexpr const char* seedsGroup = "2. Las tres semillas";
// Indexed by seed number from 0, for the captions and for the title of a seed's breakdown; the
// order must stay that of the replay's seeds.
inline constexpr const char* seedNames[3] = {"Semilla 1: la expandida",
                                             "Semilla 2: zoom promedio", "Semilla 3: zoom bilineal"};
inline constexpr const char* seedFitness = "Aptitud %1";
// Used only when the seed has an error; seedNoError takes its place otherwise and so has no
// marker.
inline constexpr const char* seedError = "ECM %1 frente al original";
inline constexpr const char* seedNoError = "ECM: no hay original con que medir";
// By this definition a block that is off by 2 levels at all 16 pixels has an error of 4, whatever
// the sign of each difference.
inline constexpr const char* errorNote =
    "ECM: media de los 16 cuadrados de las diferencias con el bloque de la imagen original en grises. "
    "La aptitud no mira el original: mide sólo lo suave que es el bloque (menor es mejor).";

// 3. The generations.
inline constexpr const char* generationsGroup = "3. Generación a generación";
inline constexpr const char* previous = "Anterior";
inline constexpr const char* next = "Siguiente";
inline constexpr const char* generationOf = "Generación %1 de %2";
// %1 counts the members other than the three seeds.
inline constexpr const char* generationZero =
    "Población inicial, ordenada: las tres semillas y %1 individuos aleatorios. Aún no hay parejas.";
// %2 and %5 receive the same number, half the replay's table span: the rows up to and including it
// survive, and the children start one row further on.
inline constexpr const char* generationDone =
    "Tabla tras la generación %1: las %2 parejas de abajo dieron hijos que ocuparon las filas %3 a %4; "
    "las filas 0 a %5 sobreviven siempre.";
inline constexpr const char* bestSoFar = "Mejor hasta ahora: aptitud %1";
inline constexpr const char* bestInitial = "Mejor de la población inicial: aptitud %1";
inline constexpr const char* populationCaption = "Población por orden de aptitud (la tabla de clasificación)";
inline constexpr const char* pairsCaption = "Parejas de esta generación y sus hijos";
inline constexpr const char* tileRank = "rango %1";
inline constexpr const char* tileFitness = "apt. %1";
// %1 is the rank, which is the tile's index, and %3 the member's index in the population; the two
// differ once the table is sorted.
inline constexpr const char* whatMember = "el rango %1 de la tabla en la generación %2 (individuo %3)";
inline constexpr const char* whatChild = "el hijo de la pareja %1 en la generación %2";
inline constexpr const char* tileRankTip = "Rango %1 de la tabla, individuo %2 de la población, aptitud %3. "
                                           "Pulse para ver su aptitud desglosada.";
// Filled with the pair's number, the same number again as the first parent's rank, and the
// partner's rank.
inline constexpr const char* pairLine1 = "Pareja %1: rangos %2 y %3";
inline constexpr const char* pairLine2 = "corte tras %1 píxeles";
inline constexpr const char* pairLine3 = "hijo → fila %1, apt. %2";
// %1 is the position in the whole chromosome; %2 and %3 are the pixel and bit derived from that
// position.
inline constexpr const char* pairMutation = "mutación: carácter %1 (píxel %2, bit %3)";
// %1 is one less than %3, the cut itself, so the two ranges meet without overlap and together
// cover pixels 0 to 15.
inline constexpr const char* pairTip =
    "El hijo toma los píxeles 0 a %1 del padre de rango %2 y los píxeles %3 a 15 del de rango %4 "
    "(la línea roja es el corte). Pulse para ver su aptitud desglosada.";

// 4. Where the winner's pixels came from.
inline constexpr const char* originGroup = "4. De dónde viene cada píxel del ganador";
inline constexpr const char* originSeed = "S%1";
inline constexpr const char* originRandom = "A%1";
// Ends in a colon because fillOrigin() appends the legend and then one originMutation line for
// each changed bit.
inline constexpr const char* originWinner =
    "El ganador es el individuo %1, el mejor tras la generación %2 (aptitud %3). Cada cruce copia píxeles "
    "enteros, así que cada píxel viene de un individuo de la población inicial:";
inline constexpr const char* originLegend =
    "S1, S2, S3: las semillas 1, 2 y 3 · A n: el individuo aleatorio n de la población inicial · "
    "un punto rojo: un bit cambiado por una mutación.";
inline constexpr const char* originMutation = "Píxel %1: bit %2 cambiado en la generación %3 (pareja %4).";
// Stands alone in place of the winner's text, legend and mutations.
inline constexpr const char* originNone = "Sin generaciones no hay ganador: el bloque sale negro.";

// 5. A fitness taken apart.
inline constexpr const char* breakdownGroup = "5. La aptitud desglosada";
inline constexpr const char* breakdownHint = "Pulse un cuadro (una semilla, un individuo o un hijo) para desglosar su aptitud.";
inline constexpr const char* breakdownOf = "Aptitud de: %1";
// Direction k is column k + 2, after the pixel and its level; the headings for k must keep the
// order of the offsets in fitnessBreakdown().
inline constexpr const char* breakdownColumns[] = {"Píxel", "Nivel", "Fila (k = 0)", "Columna (k = 1)",
                                                   "Diagonal (k = 2)", "Antidiagonal (k = 3)", "Suma acumulada"};
inline constexpr const char* breakdownCell = "D = %1 → H = %2";
inline constexpr const char* breakdownPixel = "%1 (r %2, s %3)";
// Worked values for T = 10: D = 10 gives 100 and D = 14 gives 2·10·4 + 100 = 180; at |D| = T both
// formulas agree. In the diagonals a sum of 3 is halved to 2, and a sum of 5 also to 2, since ties
// go to the even number.
inline constexpr const char* breakdownRule =
    "En cada píxel x y dirección, D = n₁ + n₂ − 2x con sus dos vecinos; en las diagonales D se divide entre 2 "
    "(redondeando al par). Un vecino fuera del bloque se toma de la imagen expandida (marco gris claro); "
    "uno fuera de la imagen no cuenta. H(D) = D² si |D| ≤ T (parte cuadrática, en verde) y "
    "2·T·(|D| − T) + T² si no (parte lineal, en naranja).";
// %1 stands twice, and one arg call fills both places with S. %2 and %3 add up to 64, as each term
// is counted as either quadratic or linear.
inline constexpr const char* breakdownSum =
    "S = suma de los 64 valores H = %1 (%2 en la parte cuadrática, %3 en la lineal). "
    "Aptitud = redondeo(S × Ws) = redondeo(%1 × %4) = redondeo(%5) = %6.";
inline constexpr const char* outside = "fuera";

// 6. The final smoothing.
inline constexpr const char* smoothingGroup = "6. El suavizado final";
inline constexpr const char* smoothingBefore = "El mejor, antes de suavizar";
inline constexpr const char* smoothingAfter = "Después: el bloque restaurado";
// By this rule the row 10, 20, 30, 40 becomes 15, 21, 30, 35: each mean uses the left neighbour
// already smoothed, as in (15 + 20 + 30) / 3 = 21.
inline constexpr const char* smoothingNote =
    "Cada fila se suaviza de izquierda a derecha con los valores ya cambiados: los extremos con la media "
    "entera de dos, los del centro con la de tres.";
inline constexpr const char* smoothingError = "ECM %1 antes y %2 después, frente al original";

// 7. Saving the trace.
inline constexpr const char* saveTrace = "Guardar traza…";
inline constexpr const char* close = "Cerrar";
inline constexpr const char* saveTraceTitle = "Guardar traza del bloque";
inline constexpr const char* saveTraceFilter = "Traza JSON (*.json)|*.json";
// Filled with the pointed pixel's row and column from the top left, not with the block's own
// bottom-up position.
inline constexpr const char* saveTraceName = "traza-bloque-%1-%2.json";
inline constexpr const char* saveTraceFailedTitle = "Error al guardar la traza";

// Opening it.
inline constexpr const char* cannotInspectTitle = "No se puede inspeccionar el bloque";

}  // namespace zub::shell::texts::inspector
