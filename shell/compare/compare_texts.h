#pragma once
// Every text the compare view shows, in one place.
namespace zub::shell::texts::compare {

inline constexpr const char* windowTitle = "Comparar etapas";

// The panes' captions, and the fourth pane's choices in their order.
inline constexpr const char* originalGray = "Original en grises";
inline constexpr const char* expandedGray = "Expandida en grises";
inline constexpr const char* restored = "Restaurada";
inline constexpr const char* colourOriginal = "Original en color";
inline constexpr const char* zoomAveraged = "Semilla: promedio de vecinos";
inline constexpr const char* zoomBilinear = "Semilla: interpolación bilineal";
inline constexpr const char* magnitudeMap = "Diferencia: magnitud";
inline constexpr const char* signMap = "Diferencia: signo";

// What a pane says until its stage exists.
inline constexpr const char* hintOpen = "Abra una imagen";
inline constexpr const char* hintGray = "Aparecerá al pasar a grises";
inline constexpr const char* hintExpand = "Aparecerá al expandir";
inline constexpr const char* hintRestore = "Aparecerá al ejecutar el algoritmo genético";

// The magnitude map's scale, beside the fourth pane's list, and its choices
// in their order.
inline constexpr const char* scaleLabel = "Escala:";
inline constexpr const char* scaleTip =
    "Escala del mapa de magnitud: 0–255, la misma en cada ejecución, o ajustada de 0 al percentil 99 "
    "de la diferencia (lo que pasa de él, con el último color)";
inline constexpr const char* scaleFixed = "0–255";
inline constexpr const char* scaleFitted = "ajustada";

// The legends. In magnitudeLegendTitle, %1 is the range in use (scaleRange).
inline constexpr const char* magnitudeLegendTitle = "|restaurada − original en grises|, escala %1";
inline constexpr const char* scaleRange = "%1–%2";
inline constexpr const char* signWorse = "Más cerca la duplicación";
inline constexpr const char* signEqual = "Igual de cerca";
inline constexpr const char* signBetter = "Más cerca la restauración";

// The readout under the panes. %1 and %2 are the row and the column, from the
// top left; %1 in readoutZoom the zoom as a percentage.
inline constexpr const char* readoutPlace = "Fila %1, columna %2";
inline constexpr const char* readoutZoom = "Zoom %1\u00A0%";  // the sign never on a line of its own
inline constexpr const char* readoutNone = "—";
// The colour original's pixel: %1, %2 and %3 its red, green and blue.
inline constexpr const char* readoutColour = "R %1, G %2, B %3";
inline constexpr const char* readoutSeparator = " · ";
// The panes' right-click menu (the key I does the same).
inline constexpr const char* inspectBlock = "Inspeccionar bloque";

inline constexpr const char* readoutUsage =
    "Rueda: zoom · arrastrar: mover · doble clic o 0: ajustar · 1: tamaño real · + −: zoom";
inline constexpr const char* signValueWorse = "más cerca la duplicación";
inline constexpr const char* signValueEqual = "igual de cerca";
inline constexpr const char* signValueBetter = "más cerca la restauración";

}  // namespace zub::shell::texts::compare
