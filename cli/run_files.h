#pragma once
// The pictures a run writes in its output folder: the operations' four work
// files and the two of the run's own.
#include <array>

#include "pipeline/texts.h"

namespace zub::cli {

inline constexpr const char* grayOriginalFile = "original_gris.bmp";
inline constexpr const char* differenceFile = "diferencia.bmp";

inline constexpr std::array<const char*, 6> runFiles{texts::contractedFile, texts::expandedFile,
                                                     texts::grayFile,       grayOriginalFile,
                                                     texts::restoredFile,   differenceFile};

}  // namespace zub::cli
