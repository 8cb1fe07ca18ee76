#pragma once
// Loops over raw rows of 3-byte pixels (blue, green, red) for the operations
// that rewrite whole pictures. Callers check the bounds of each row once; these
// functions then read and write exactly the bytes they name and nothing else.
//
// Each comes in a portable form and, on x86-64 processors with AVX2, a vector
// form; the unqualified functions run bestVectorPath()'s. Both give the same
// bytes for every input; the tests hold them to that. An Avx2 request on a
// processor without AVX2 runs the portable form.
#include <cstdint>

#include "cpu/cpu_features.h"

namespace zub::row_kernels {

// levels[j] = PixelLuminance of pixel j, for j < count: reads pixels[0 .. 3 count - 1].
void grayLevels(const std::uint8_t* pixels, std::uint8_t* levels, int count);
void grayLevels(VectorPath path, const std::uint8_t* pixels, std::uint8_t* levels, int count);

// Each of the first count pixels becomes its luminance in all three bytes.
void grayInPlace(std::uint8_t* pixels, int count);
void grayInPlace(VectorPath path, std::uint8_t* pixels, int count);

// pixels[3j + k] = levels[j] for k < 3, j < count.
void spreadLevels(const std::uint8_t* levels, std::uint8_t* pixels, int count);
void spreadLevels(VectorPath path, const std::uint8_t* levels, std::uint8_t* pixels, int count);

// out gets pixels 0, 2, 4, ... of source, kept of them: reads source[0 .. 6 kept - 4],
// writes out[0 .. 3 kept - 1]. out may be source itself (the row packed in place):
// every byte is read before anything is written over it.
void keepEverySecondPixel(const std::uint8_t* source, std::uint8_t* out, int kept);
void keepEverySecondPixel(VectorPath path, const std::uint8_t* source, std::uint8_t* out, int kept);

// Every pixel twice: out[6c + k] = out[6c + 3 + k] = source[3c + k] for c < count,
// k < 3. out must not overlap source.
void doublePixels(const std::uint8_t* source, std::uint8_t* out, int count);
void doublePixels(VectorPath path, const std::uint8_t* source, std::uint8_t* out, int count);

}  // namespace zub::row_kernels
