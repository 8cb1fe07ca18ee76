#pragma once
// Which instructions the hot loops use, and how a function asks for them. The
// binaries are built for plain x86-64; the wider forms are compiled per
// function and chosen at run time from what the processor offers. Every path
// gives the same bytes, and the tests force each one beside the others.
//
// The one spelling of the AVX2 target, for a function that is only ever
// called once hasVectorPath(VectorPath::Avx2) says so:
//   ZUB_AVX2          a function compiled for AVX2 (add `inline` as usual);
//   ZUB_AVX2_INLINE   a helper always inlined into such functions;
//   ZUB_AVX2_LAMBDA   the same for a lambda, written after its parameters.
// ZUB_HAS_AVX2_PATH is 1 where the compiler can build them (x86-64 with GCC
// or Clang), and 0 elsewhere, where only the portable path exists.
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZUB_HAS_AVX2_PATH 1
#define ZUB_AVX2 __attribute__((target("avx2")))
#define ZUB_AVX2_INLINE ZUB_AVX2 __attribute__((always_inline)) inline
#define ZUB_AVX2_LAMBDA ZUB_AVX2 __attribute__((always_inline))
#else
#define ZUB_HAS_AVX2_PATH 0
#endif

namespace zub {

enum class VectorPath {
  Portable,  // plain C++ (with the SSE2 every x86-64 has)
  Avx2,      // 256-bit integer and gather instructions
};

// Whether this processor runs the path; looked up once.
inline bool hasVectorPath(VectorPath path) noexcept {
  switch (path) {
    case VectorPath::Portable: return true;
    case VectorPath::Avx2:
#if ZUB_HAS_AVX2_PATH
    {
      // The processor is asked from the first caller on, which may run
      // before the constructors that would otherwise have set up the answer.
      static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
      }();
      return has;
    }
#else
      return false;
#endif
  }
  return false;
}

// The widest path this processor runs.
inline VectorPath bestVectorPath() noexcept {
  return hasVectorPath(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Portable;
}

inline std::string_view nameOf(VectorPath path) noexcept {
  switch (path) {
    case VectorPath::Portable: return "Portable";
    case VectorPath::Avx2: return "Avx2";
  }
  return "?";
}

}  // namespace zub
