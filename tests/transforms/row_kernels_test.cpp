// The row loops of the operations: every form gives the bytes of the plain
// per-pixel rule, for every colour, for rows of every length, and touches no
// byte outside the ones it names.
#include "transforms/row_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "transforms/pixel_luminance.h"

namespace zub::test {
namespace {

using test::PrintTo;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t guard = 0xA5;

// Rows are laid in a buffer with guard bytes before and after, so that a read
// past the end shows as a sanitizer report and a write past it as a changed guard.
struct GuardedRow {
  explicit GuardedRow(const Bytes& content) : buffer(content.size() + 64, guard) {
    std::copy(content.begin(), content.end(), buffer.begin() + 32);
  }
  std::uint8_t* data() { return buffer.data() + 32; }
  Bytes content(std::size_t size) const { return Bytes(buffer.begin() + 32, buffer.begin() + 32 + std::ptrdiff_t(size)); }
  bool guardsIntact(std::size_t size) const {
    for (std::size_t i = 0; i < 32; ++i)
      if (buffer[i] != guard || buffer[32 + size + i] != guard) return false;
    return true;
  }
  Bytes buffer;
};

Bytes randomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(generator));
  return bytes;
}

// Pixels whose exact sum is a half (587 g + 299 r + 114 b ends in 500): the
// ones the integer forms hand to the double sum. Mixed with others in a row.
Bytes tieHeavyPixels(int count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes;
  while (static_cast<int>(bytes.size()) < 3 * count) {
    const int b = byte(generator), g = byte(generator), r = byte(generator);
    const bool tie = (587 * g + 299 * r + 114 * b) % 1000 == 500;
    if (tie || byte(generator) < 64) {
      bytes.push_back(static_cast<std::uint8_t>(b));
      bytes.push_back(static_cast<std::uint8_t>(g));
      bytes.push_back(static_cast<std::uint8_t>(r));
    }
  }
  return bytes;
}

// ---- The plain rules --------------------------------------------------------

Bytes plainLevels(const Bytes& pixels, int count) {
  Bytes levels(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j)
    levels[std::size_t(j)] = PixelLuminance(pixels[3 * std::size_t(j)], pixels[3 * std::size_t(j) + 1],
                                            pixels[3 * std::size_t(j) + 2]);
  return levels;
}

Bytes plainSpread(const Bytes& levels, int count) {
  Bytes pixels;
  for (int j = 0; j < count; ++j)
    for (int k = 0; k < 3; ++k) pixels.push_back(levels[std::size_t(j)]);
  return pixels;
}

Bytes plainKeep(const Bytes& source, int kept) {
  Bytes out;
  for (int k = 0; k < kept; ++k)
    for (int b = 0; b < 3; ++b) out.push_back(source[6 * std::size_t(k) + std::size_t(b)]);
  return out;
}

Bytes plainDouble(const Bytes& source, int count) {
  Bytes out;
  for (int c = 0; c < count; ++c)
    for (int copy = 0; copy < 2; ++copy)
      for (int b = 0; b < 3; ++b) out.push_back(source[3 * std::size_t(c) + std::size_t(b)]);
  return out;
}

// ---- Every form, every colour -----------------------------------------------

struct PathCase {
  const char* name;
  VectorPath path;
};

class RowKernelTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (!hasVectorPath(GetParam().path)) GTEST_SKIP() << "this processor has no " << nameOf(GetParam().path);
  }
  VectorPath path() const { return GetParam().path; }
};

// All 2^24 colours, a row of 4096 at a time (each row one red level and 16
// green levels): the byte of the double sum every time, ties included.
TEST_P(RowKernelTest, GrayLevelsOfEveryColourAreTheDoubleSumsBytes) {
  Bytes pixels(3 * 4096);
  Bytes levels(4096);
  for (int red = 0; red < 256; ++red)
    for (int greenBlock = 0; greenBlock < 256; greenBlock += 16) {
      for (int i = 0; i < 4096; ++i) {
        pixels[3 * std::size_t(i)] = static_cast<std::uint8_t>(i % 256);
        pixels[3 * std::size_t(i) + 1] = static_cast<std::uint8_t>(greenBlock + i / 256);
        pixels[3 * std::size_t(i) + 2] = static_cast<std::uint8_t>(red);
      }
      row_kernels::grayLevels(path(), pixels.data(), levels.data(), 4096);
      ASSERT_EQ(levels, plainLevels(pixels, 4096)) << "red " << red << ", greens from " << greenBlock;
    }
}

TEST_P(RowKernelTest, GrayInPlaceOfEveryColourGivesThreeEqualBytes) {
  Bytes pixels(3 * 4096);
  for (int red = 0; red < 256; ++red)
    for (int greenBlock = 0; greenBlock < 256; greenBlock += 16) {
      for (int i = 0; i < 4096; ++i) {
        pixels[3 * std::size_t(i)] = static_cast<std::uint8_t>(red);
        pixels[3 * std::size_t(i) + 1] = static_cast<std::uint8_t>(greenBlock + i / 256);
        pixels[3 * std::size_t(i) + 2] = static_cast<std::uint8_t>(i % 256);
      }
      const Bytes expected = plainSpread(plainLevels(pixels, 4096), 4096);
      row_kernels::grayInPlace(path(), pixels.data(), 4096);
      ASSERT_EQ(pixels, expected) << "blue " << red << ", greens from " << greenBlock;
    }
}

// Lengths around the vector steps (8 and 16 pixels, 3 kept pixels), random and
// tie-heavy content; the bytes around each row must stay as they were.
std::vector<int> lengths() {
  std::vector<int> all;
  for (int n = 0; n <= 70; ++n) all.push_back(n);
  for (int n : {95, 96, 97, 127, 128, 129, 1000, 1001, 4000, 4001, 4003}) all.push_back(n);
  return all;
}

TEST_P(RowKernelTest, GrayLevelsOfRowsOfAnyLength) {
  for (int n : lengths())
    for (std::uint32_t seed : {1u, 2u}) {
      const Bytes pixels = seed == 1 ? randomBytes(3 * std::size_t(n), std::uint32_t(n)) : tieHeavyPixels(n, std::uint32_t(n));
      GuardedRow source(pixels), out(Bytes(std::size_t(n), 0));
      row_kernels::grayLevels(path(), source.data(), out.data(), n);
      ASSERT_EQ(out.content(std::size_t(n)), plainLevels(pixels, n)) << n << " pixels, seed " << seed;
      ASSERT_TRUE(out.guardsIntact(std::size_t(n))) << n;
      ASSERT_EQ(source.content(pixels.size()), pixels) << n;
    }
}

TEST_P(RowKernelTest, GrayInPlaceOfRowsOfAnyLength) {
  for (int n : lengths())
    for (std::uint32_t seed : {1u, 2u}) {
      const Bytes pixels = seed == 1 ? randomBytes(3 * std::size_t(n), std::uint32_t(n)) : tieHeavyPixels(n, std::uint32_t(n));
      GuardedRow row(pixels);
      row_kernels::grayInPlace(path(), row.data(), n);
      ASSERT_EQ(row.content(pixels.size()), plainSpread(plainLevels(pixels, n), n)) << n << " pixels, seed " << seed;
      ASSERT_TRUE(row.guardsIntact(pixels.size())) << n;
    }
}

TEST_P(RowKernelTest, SpreadLevelsOfRowsOfAnyLength) {
  for (int n : lengths()) {
    const Bytes levels = randomBytes(std::size_t(n), std::uint32_t(n));
    GuardedRow out(Bytes(3 * std::size_t(n), 0));
    row_kernels::spreadLevels(path(), levels.data(), out.data(), n);
    ASSERT_EQ(out.content(3 * std::size_t(n)), plainSpread(levels, n)) << n;
    ASSERT_TRUE(out.guardsIntact(3 * std::size_t(n))) << n;
  }
}

// The source is exactly 6 kept - 3 bytes long (what the last kept pixel needs).
TEST_P(RowKernelTest, KeepEverySecondPixelIntoAnotherRow) {
  for (int kept : lengths()) {
    const std::size_t readable = kept > 0 ? 6 * std::size_t(kept) - 3 : 0;
    const Bytes source = randomBytes(readable, std::uint32_t(kept));
    GuardedRow in(source), out(Bytes(3 * std::size_t(kept), 0));
    row_kernels::keepEverySecondPixel(path(), in.data(), out.data(), kept);
    ASSERT_EQ(out.content(3 * std::size_t(kept)), plainKeep(source, kept)) << kept;
    ASSERT_TRUE(out.guardsIntact(3 * std::size_t(kept))) << kept;
  }
}

// Packed into its own first bytes, as the contraction does with row 0: the
// bytes after the kept pixels are as they were.
TEST_P(RowKernelTest, KeepEverySecondPixelInPlace) {
  for (int kept : lengths()) {
    const std::size_t size = kept > 0 ? 6 * std::size_t(kept) - 3 : 0;
    const Bytes source = randomBytes(size, std::uint32_t(kept) + 7);
    Bytes expected = source;
    const Bytes packed = plainKeep(source, kept);
    std::copy(packed.begin(), packed.end(), expected.begin());
    GuardedRow row(source);
    row_kernels::keepEverySecondPixel(path(), row.data(), row.data(), kept);
    ASSERT_EQ(row.content(size), expected) << kept;
    ASSERT_TRUE(row.guardsIntact(size)) << kept;
  }
}

TEST_P(RowKernelTest, DoublePixelsOfRowsOfAnyLength) {
  for (int n : lengths()) {
    const Bytes source = randomBytes(3 * std::size_t(n), std::uint32_t(n) + 3);
    GuardedRow in(source), out(Bytes(6 * std::size_t(n), 0));
    row_kernels::doublePixels(path(), in.data(), out.data(), n);
    ASSERT_EQ(out.content(6 * std::size_t(n)), plainDouble(source, n)) << n;
    ASSERT_TRUE(out.guardsIntact(6 * std::size_t(n))) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, RowKernelTest,
                         ::testing::Values(PathCase{"Portable", VectorPath::Portable},
                                           PathCase{"Avx2", VectorPath::Avx2}),
                         CaseName());

TEST(RowKernelChoice, TheVectorFormIsChosenWhereverItRuns) {
  EXPECT_EQ(bestVectorPath(), hasVectorPath(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Portable);
}

}  // namespace
}  // namespace zub::test
