#pragma once
// The pictures a run writes in its output folder: the operations' four work
// files and the five of the run's own, in the order the run writes them, each
// with the line --help says of it.
#include <array>

#include "pipeline/texts.h"

namespace zub::cli {

inline constexpr const char* grayOriginalFile = "original_gris.bmp";
inline constexpr const char* differenceFile = "diferencia.bmp";
inline constexpr const char* zoomAveragedFile = "zoom_promedio.bmp";
inline constexpr const char* zoomBilinearFile = "zoom_bilineal.bmp";
inline constexpr const char* unsmoothedFile = "genetico_sin_suavizar.bmp";

struct RunFile {
  const char* name;
  const char* description;  // one line, in Spanish, that fits the usage's 80 columns
};

inline constexpr std::array<RunFile, 9> runFileList{{
    {texts::contractedFile, "la imagen contraída a la mitad"},
    {texts::expandedFile, "la contraída ampliada al doble, en bloques de 2 x 2"},
    {texts::grayFile, "la expandida en grises, lo que se restaura"},
    {grayOriginalFile, "la imagen original en grises, con la que se compara"},
    {texts::restoredFile, "la restauración del algoritmo genético"},
    {differenceFile, "|restaurada - original en grises|, en color"},
    {zoomAveragedFile, "la contraída ampliada promediando vecinos"},
    {zoomBilinearFile, "la contraída ampliada por interpolación bilineal"},
    {unsmoothedFile, "la restauración antes del suavizado final"},
}};

// The names alone, for the checks that a path is none of them.
inline constexpr std::array<const char*, runFileList.size()> runFiles = [] {
  std::array<const char*, runFileList.size()> names{};
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = runFileList[k].name;
  return names;
}();

}  // namespace zub::cli
