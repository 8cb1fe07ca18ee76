#include "row_kernels.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "pixel_luminance.h"

#if ZUB_HAS_AVX2_PATH
#include <immintrin.h>
#endif

namespace zub::row_kernels {
namespace {

// ---- Portable forms ---------------------------------------------------------

void grayLevelsPortable(const std::uint8_t* pixels, std::uint8_t* levels, int count) {
  for (int j = 0; j < count; ++j, pixels += 3) levels[j] = PixelLuminanceFast(pixels[0], pixels[1], pixels[2]);
}

void grayInPlacePortable(std::uint8_t* pixels, int count) {
  for (int j = 0; j < count; ++j, pixels += 3) {
    const std::uint8_t level = PixelLuminanceFast(pixels[0], pixels[1], pixels[2]);
    pixels[0] = level;
    pixels[1] = level;
    pixels[2] = level;
  }
}

void spreadLevelsPortable(const std::uint8_t* levels, std::uint8_t* pixels, int count) {
  for (int j = 0; j < count; ++j, pixels += 3) {
    pixels[0] = levels[j];
    pixels[1] = levels[j];
    pixels[2] = levels[j];
  }
}

// Forward, byte by byte: in place, out[3k + b] never passes source[6k + b].
void keepEverySecondPixelPortable(const std::uint8_t* source, std::uint8_t* out, int kept) {
  for (int k = 0; k < kept; ++k) {
    out[3 * k] = source[6 * k];
    out[3 * k + 1] = source[6 * k + 1];
    out[3 * k + 2] = source[6 * k + 2];
  }
}

void doublePixelsPortable(const std::uint8_t* source, std::uint8_t* out, int count) {
  for (int c = 0; c < count; ++c, source += 3, out += 6) {
    out[0] = out[3] = source[0];
    out[1] = out[4] = source[1];
    out[2] = out[5] = source[2];
  }
}

#if ZUB_HAS_AVX2_PATH

// ---- Vector forms (AVX2) ----------------------------------------------------
//
// Byte shuffles take their controls from tables built at compile time from the
// rule they implement; a control byte with the top bit set gives 0.

constexpr std::uint8_t zero = 0x80;
using Control = std::array<std::uint8_t, 32>;

// Luminance, 16 pixels at a time. The lanes of register A hold pixels 0-3 and
// 8-11, those of B pixels 4-7 and 12-15, so that packing A and B together
// gives pixels 0..15 in order. Each pixel becomes a 32-bit lane: green and red
// as a 16-bit pair, and blue alone, ready for multiply-add.
constexpr Control greenRed(int highLaneBase) {
  Control c{};
  for (int lane = 0; lane < 2; ++lane)
    for (int k = 0; k < 4; ++k) {
      const int base = lane == 0 ? 0 : highLaneBase;
      c[16 * lane + 4 * k] = static_cast<std::uint8_t>(base + 3 * k + 1);
      c[16 * lane + 4 * k + 1] = zero;
      c[16 * lane + 4 * k + 2] = static_cast<std::uint8_t>(base + 3 * k + 2);
      c[16 * lane + 4 * k + 3] = zero;
    }
  return c;
}
constexpr Control blueAlone(int highLaneBase) {
  Control c{};
  for (int lane = 0; lane < 2; ++lane)
    for (int k = 0; k < 4; ++k) {
      const int base = lane == 0 ? 0 : highLaneBase;
      c[16 * lane + 4 * k] = static_cast<std::uint8_t>(base + 3 * k);
      c[16 * lane + 4 * k + 1] = zero;
      c[16 * lane + 4 * k + 2] = zero;
      c[16 * lane + 4 * k + 3] = zero;
    }
  return c;
}
// A's high lane is loaded at byte 24, where pixel 8 starts; B's at byte 32, so
// that no load reaches past the 48 bytes of the 16 pixels: pixel 12 then
// starts 4 bytes into it.
constexpr Control greenRedA = greenRed(0), blueA = blueAlone(0);
constexpr Control greenRedB = greenRed(4), blueB = blueAlone(4);

// Levels 0..15 spread to three bytes each: 48 bytes, output byte o from level o / 3.
constexpr std::array<std::uint8_t, 48> spreadControl() {
  std::array<std::uint8_t, 48> c{};
  for (int o = 0; o < 48; ++o) c[o] = static_cast<std::uint8_t>(o / 3);
  return c;
}
constexpr auto spreadBytes = spreadControl();

// Doubling, 8 source pixels (24 bytes) to 48 output bytes: output byte o comes
// from source byte 3 (o / 6) + o % 3. Output chunk m (16 bytes) is shuffled
// from a load at loadAt[m], chosen so that every load stays inside the 24 bytes.
constexpr int doubleLoadAt[3] = {0, 6, 8};
constexpr std::array<std::uint8_t, 48> doubleControl() {
  std::array<std::uint8_t, 48> c{};
  for (int o = 0; o < 48; ++o) c[o] = static_cast<std::uint8_t>(3 * (o / 6) + o % 3 - doubleLoadAt[o / 16]);
  return c;
}
constexpr auto doubleBytes = doubleControl();

// Packing: kept pixels 0, 1, 2 of a 16-byte load (source pixels 0, 2, 4) to
// bytes 0..8; the other 7 bytes are 0 and are written over by what follows.
constexpr std::array<std::uint8_t, 16> keepControl() {
  std::array<std::uint8_t, 16> c{};
  for (int o = 0; o < 16; ++o) c[o] = o < 9 ? static_cast<std::uint8_t>(6 * (o / 3) + o % 3) : zero;
  return c;
}
constexpr auto keepBytes = keepControl();

template <std::size_t N>
ZUB_AVX2 inline __m128i control128(const std::array<std::uint8_t, N>& c,
                                                         std::size_t at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.data() + at));
}
ZUB_AVX2 inline __m256i control256(const Control& c) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.data()));
}
ZUB_AVX2 inline __m128i load128(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
ZUB_AVX2 inline void store128(std::uint8_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// The exact sum in thousandths, plus a half: x = 587 g + 299 r + 114 b + 500,
// at most 255500. Its level is floor(x / 1000), computed as floor(floor(x / 8) /
// 125) in 16-bit lanes (x / 8 < 2^15, and y * 33555 / 2^22 is within 0.005 of
// y / 125, less than the 1/125 that would carry it to the next integer). When
// x is a multiple of 1000 the exact sum is a half and the double sum decides:
// those lanes are flagged. x equals 1000 q exactly when their low 16 bits
// agree, since 0 <= x - 1000 q < 1000.
struct SixteenLevels {
  __m128i levels;
  unsigned ties;  // two mask bits per pixel, pixel i at bit 2i
};

ZUB_AVX2 inline SixteenLevels sixteenLevels(const std::uint8_t* p) {
  const __m256i a = _mm256_inserti128_si256(_mm256_castsi128_si256(load128(p)), load128(p + 24), 1);
  const __m256i b = _mm256_inserti128_si256(_mm256_castsi128_si256(load128(p + 12)), load128(p + 32), 1);
  const __m256i greenRedWeights = _mm256_set1_epi32(587 | (299 << 16));
  const __m256i blueWeight = _mm256_set1_epi32(114);
  const __m256i half = _mm256_set1_epi32(500);
  const __m256i xa = _mm256_add_epi32(
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(a, control256(greenRedA)), greenRedWeights),
                       _mm256_madd_epi16(_mm256_shuffle_epi8(a, control256(blueA)), blueWeight)),
      half);
  const __m256i xb = _mm256_add_epi32(
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(b, control256(greenRedB)), greenRedWeights),
                       _mm256_madd_epi16(_mm256_shuffle_epi8(b, control256(blueB)), blueWeight)),
      half);
  const __m256i eighths = _mm256_packus_epi32(_mm256_srli_epi32(xa, 3), _mm256_srli_epi32(xb, 3));
  const __m256i level = _mm256_srli_epi16(_mm256_mulhi_epu16(eighths, _mm256_set1_epi16(static_cast<short>(std::uint16_t{33555}))), 6);
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  const __m256i lowBits = _mm256_packus_epi32(_mm256_and_si256(xa, low16), _mm256_and_si256(xb, low16));
  const __m256i tie = _mm256_cmpeq_epi16(lowBits, _mm256_mullo_epi16(level, _mm256_set1_epi16(1000)));
  const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(level, level), 0x08);
  return {_mm256_castsi256_si128(bytes), static_cast<unsigned>(_mm256_movemask_epi8(tie))};
}

// The lanes whose exact sum is a half take the double sum's level.
__attribute__((noinline)) __m128i settleTies(__m128i levels, unsigned ties, const std::uint8_t* p) {
  alignas(16) std::uint8_t out[16];
  std::memcpy(out, &levels, 16);
  for (int i = 0; i < 16; ++i)
    if (ties & (1u << (2 * i))) out[i] = PixelLuminance(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
  __m128i settled;
  std::memcpy(&settled, out, 16);
  return settled;
}

ZUB_AVX2 void grayLevelsVector(const std::uint8_t* pixels, std::uint8_t* levels,
                                                      int count) {
  int j = 0;
  for (; j + 16 <= count; j += 16) {
    const std::uint8_t* p = pixels + 3 * std::ptrdiff_t(j);
    SixteenLevels s = sixteenLevels(p);
    if (s.ties) s.levels = settleTies(s.levels, s.ties, p);
    store128(levels + j, s.levels);
  }
  grayLevelsPortable(pixels + 3 * std::ptrdiff_t(j), levels + j, count - j);
}

ZUB_AVX2 inline void spreadSixteen(__m128i levels, std::uint8_t* out) {
  store128(out, _mm_shuffle_epi8(levels, control128(spreadBytes, 0)));
  store128(out + 16, _mm_shuffle_epi8(levels, control128(spreadBytes, 16)));
  store128(out + 32, _mm_shuffle_epi8(levels, control128(spreadBytes, 32)));
}

// Each group of 16 pixels is read whole before its 48 bytes are written.
ZUB_AVX2 void grayInPlaceVector(std::uint8_t* pixels, int count) {
  int j = 0;
  for (; j + 16 <= count; j += 16) {
    std::uint8_t* p = pixels + 3 * std::ptrdiff_t(j);
    SixteenLevels s = sixteenLevels(p);
    if (s.ties) s.levels = settleTies(s.levels, s.ties, p);
    spreadSixteen(s.levels, p);
  }
  grayInPlacePortable(pixels + 3 * std::ptrdiff_t(j), count - j);
}

ZUB_AVX2 void spreadLevelsVector(const std::uint8_t* levels, std::uint8_t* pixels,
                                                        int count) {
  int j = 0;
  for (; j + 16 <= count; j += 16) spreadSixteen(load128(levels + j), pixels + 3 * std::ptrdiff_t(j));
  spreadLevelsPortable(levels + j, pixels + 3 * std::ptrdiff_t(j), count - j);
}

// Step m reads source bytes 18m .. 18m + 15 and writes out bytes 9m .. 9m + 15.
// The steps stop while the 7 zero bytes of the last store still lie inside the
// kept pixels, which the portable loop then writes. In place, a store never
// reaches a source byte still to be read: 9m + 16 <= 18 (m + 1).
ZUB_AVX2 void keepEverySecondPixelVector(const std::uint8_t* source,
                                                                std::uint8_t* out, int kept) {
  const __m128i control = control128(keepBytes, 0);
  int m = 0;
  for (; 9 * m + 16 <= 3 * kept; ++m)
    store128(out + 9 * std::ptrdiff_t(m), _mm_shuffle_epi8(load128(source + 18 * std::ptrdiff_t(m)), control));
  keepEverySecondPixelPortable(source + 18 * std::ptrdiff_t(m), out + 9 * std::ptrdiff_t(m), kept - 3 * m);
}

ZUB_AVX2 void doublePixelsVector(const std::uint8_t* source, std::uint8_t* out,
                                                        int count) {
  const __m128i c0 = control128(doubleBytes, 0), c1 = control128(doubleBytes, 16),
                c2 = control128(doubleBytes, 32);
  int c = 0;
  for (; c + 8 <= count; c += 8) {
    const std::uint8_t* s = source + 3 * std::ptrdiff_t(c);
    std::uint8_t* o = out + 6 * std::ptrdiff_t(c);
    store128(o, _mm_shuffle_epi8(load128(s + doubleLoadAt[0]), c0));
    store128(o + 16, _mm_shuffle_epi8(load128(s + doubleLoadAt[1]), c1));
    store128(o + 32, _mm_shuffle_epi8(load128(s + doubleLoadAt[2]), c2));
  }
  doublePixelsPortable(source + 3 * std::ptrdiff_t(c), out + 6 * std::ptrdiff_t(c), count - c);
}

#endif  // ZUB_HAS_AVX2_PATH

}  // namespace

// An Avx2 request on a processor without AVX2 runs the portable form.
#if ZUB_HAS_AVX2_PATH
namespace {
bool useVector(VectorPath path) noexcept { return path == VectorPath::Avx2 && hasVectorPath(VectorPath::Avx2); }
}  // namespace
#define ZUB_DISPATCH(path, name, ...) \
  (useVector(path) ? name##Vector(__VA_ARGS__) : name##Portable(__VA_ARGS__))
#else
#define ZUB_DISPATCH(path, name, ...) name##Portable(__VA_ARGS__)
#endif

void grayLevels(VectorPath path, const std::uint8_t* pixels, std::uint8_t* levels, int count) {
  ZUB_DISPATCH(path, grayLevels, pixels, levels, count);
}
void grayInPlace(VectorPath path, std::uint8_t* pixels, int count) {
  ZUB_DISPATCH(path, grayInPlace, pixels, count);
}
void spreadLevels(VectorPath path, const std::uint8_t* levels, std::uint8_t* pixels, int count) {
  ZUB_DISPATCH(path, spreadLevels, levels, pixels, count);
}
void keepEverySecondPixel(VectorPath path, const std::uint8_t* source, std::uint8_t* out, int kept) {
  ZUB_DISPATCH(path, keepEverySecondPixel, source, out, kept);
}
void doublePixels(VectorPath path, const std::uint8_t* source, std::uint8_t* out, int count) {
  ZUB_DISPATCH(path, doublePixels, source, out, count);
}

void grayLevels(const std::uint8_t* pixels, std::uint8_t* levels, int count) {
  grayLevels(bestVectorPath(), pixels, levels, count);
}
void grayInPlace(std::uint8_t* pixels, int count) { grayInPlace(bestVectorPath(), pixels, count); }
void spreadLevels(const std::uint8_t* levels, std::uint8_t* pixels, int count) {
  spreadLevels(bestVectorPath(), levels, pixels, count);
}
void keepEverySecondPixel(const std::uint8_t* source, std::uint8_t* out, int kept) {
  keepEverySecondPixel(bestVectorPath(), source, out, kept);
}
void doublePixels(const std::uint8_t* source, std::uint8_t* out, int count) {
  doublePixels(bestVectorPath(), source, out, count);
}

}  // namespace zub::row_kernels
