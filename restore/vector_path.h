#pragma once
// Which instructions the restoration's hot loops use. The binaries are built
// for plain x86-64; the wider forms are compiled per function and chosen at
// run time from what the processor offers. Every path gives the same bits, and
// tests force each one.
#include <string_view>

namespace zub {

enum class VectorPath {
  Portable,  // plain C++ (with the SSE2 every x86-64 has)
  Avx2,      // 256-bit integer and gather instructions
};

bool hasVectorPath(VectorPath path);
// The widest path this processor runs; looked up once.
VectorPath bestVectorPath();
std::string_view nameOf(VectorPath path);

}  // namespace zub

// A function compiled for AVX2 (only ever called once hasVectorPath says so),
// and a helper or lambda inlined into such functions.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZUB_HAS_AVX2_PATH 1
#define ZUB_AVX2 __attribute__((target("avx2")))
#define ZUB_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#define ZUB_AVX2_LAMBDA __attribute__((target("avx2"), always_inline))
#else
#define ZUB_HAS_AVX2_PATH 0
#endif
