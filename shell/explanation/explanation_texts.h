#pragma once
// The page's title, its section headings and the diagram's labels, in one
// place; the body of the page is in explanation_page.cpp.
namespace zub::shell::texts::explanation {

inline constexpr const char* windowTitle = "Cómo funciona el algoritmo";
inline constexpr const char* closeButton = "Cerrar";

// The sections in their order, each with the anchor the index links to.
struct Section {
  const char* anchor;
  const char* heading;
};
inline constexpr Section sections[] = {
    {"etapas", "1. De la imagen original a la restaurada"},
    {"cromosoma", "2. El cromosoma: 16 píxeles × 8 bits"},
    {"poblacion", "3. La población inicial: tres semillas y el azar"},
    {"generacion", "4. Una generación: emparejamiento, cruce, mutación y reemplazo"},
    {"aptitud", "5. La aptitud: la suavidad medida con la función de Huber"},
    {"suavizado", "6. El suavizado final de cada fila del bloque"},
    {"medidas", "7. Qué muestran las medidas"},
};

// The diagram's labels.
inline constexpr const char* diagramBlock = "Bloque 4 × 4 (padre A)";
inline constexpr const char* diagramRowByRow = "fila a fila";
inline constexpr const char* diagramParentA = "Padre A: 16 píxeles × 8 bits = 128 caracteres";
inline constexpr const char* diagramParentB = "Padre B";
inline constexpr const char* diagramChild = "Hijo: caracteres 1 a 40 de A y 41 a 128 de B";
inline constexpr const char* diagramBits = "píxel 1 = 00111100 = 60";
inline constexpr const char* diagramCut = "corte tras c = 5 píxeles (L = 8 · c = 40 caracteres)";
inline constexpr const char* diagramCutRange = "c al azar entre 1 y 15: el corte nunca parte un píxel";
inline constexpr const char* diagramAlt =
    "Un bloque de 4 × 4 leído fila a fila como cromosoma de 128 caracteres, y el cruce de dos padres "
    "con el corte entre los píxeles 5 y 6";

}  // namespace zub::shell::texts::explanation
