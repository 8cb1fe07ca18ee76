/*
 * Tells at run time which instruction path the processor can take, asking it once and keeping the
 * answer in a static.
 */
#include "vector_path.h"

namespace zub {

bool hasVectorPath(VectorPath path) {
  switch (path) {
    case VectorPath::Portable: return true;
    case VectorPath::Avx2:
#if ZUB_HAS_AVX2_PATH
    {
      static const bool has = __builtin_cpu_supports("avx2");
      return has;
    }
#else
      // Without the AVX2 functions compiled in, bestVectorPath settles on Portable.
      return false;
#endif
  }
  return false;
}

VectorPath bestVectorPath() {
  static const VectorPath best = hasVectorPath(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Portable;
  return best;
}

std::string_view nameOf(VectorPath path) {
  switch (path) {
    case VectorPath::Portable: return "Portable";
    case VectorPath::Avx2: return "Avx2";
  }
  return "?";
}

}  // namespace zub
