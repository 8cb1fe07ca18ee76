// The text form of a chromosome and the packed form the genetic algorithm
// uses: encoding, decoding, and crossover and mutation giving the same
// chromosome in both forms.
#include "restore/reference/manejo.h"

#include <gtest/gtest.h>

#include <random>

#include "case_name.h"
#include "restore/packed_chromosome.h"
#include "restore/reference/text_genetic_algorithm.h"
#include "restore_fixtures.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct DigitsCase {
  const char* name;
  std::uint8_t value;
  int16 width;
  const char* digits;
};

class DecimalABinarioTest : public ::testing::TestWithParam<DigitsCase> {};

// The width counts bits from the lowest: 5 is 101, so width 2 keeps 01, while width 10 puts two
// zeros before the eight ones of 255.
TEST_P(DecimalABinarioTest, WritesTheLowestBitsMostSignificantFirst) {
  EXPECT_EQ(DecimalABinario(GetParam().value, GetParam().width), GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecimalABinarioTest,
    ::testing::Values(DigitsCase{"Zero", 0, 8, "00000000"}, DigitsCase{"Five", 5, 8, "00000101"},
                      DigitsCase{"All", 255, 8, "11111111"}, DigitsCase{"One", 1, 8, "00000001"},
                      DigitsCase{"HighBit", 128, 8, "10000000"}, DigitsCase{"WidthZero", 77, 0, ""},
                      DigitsCase{"WidthThree", 5, 3, "101"}, DigitsCase{"WidthTwoDropsHighBits", 5, 2, "01"},
                      DigitsCase{"WiderThanAByte", 255, 10, "0011111111"}),
    CaseName());

struct ValueCase {
  const char* name;
  const char* text;
  int value;  // -1: overflows a byte
};

class BinarioADecimalTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(BinarioADecimalTest, WeighsTheLastCharacterOne) {
  const auto& c = GetParam();
  if (c.value < 0) {
    EXPECT_EQ(failureOf([&] { BinarioADecimal(c.text); }), FailureKind::Overflow);
  } else {
    EXPECT_EQ(BinarioADecimal(c.text), c.value);
  }
}

// The limit is the value, not the length: 011111111 is still 255, while 100000000 is 256 and
// overflows. A character other than '1' adds nothing but keeps its place, so "1a2 1" is 16 + 1 =
// 17.
INSTANTIATE_TEST_SUITE_P(
    Values, BinarioADecimalTest,
    ::testing::Values(ValueCase{"Empty", "", 0}, ValueCase{"Five", "00000101", 5},
                      ValueCase{"All", "11111111", 255}, ValueCase{"HighBit", "10000000", 128},
                      ValueCase{"SingleOne", "1", 1}, ValueCase{"OtherCharactersCountZero", "1a2 1", 17},
                      ValueCase{"NineDigitsWithinAByte", "011111111", 255},
                      ValueCase{"NineDigitsPastAByte", "100000000", -1}),
    CaseName());

TEST(DecimalABinario, EveryByteRoundTrips) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int v = 0; v <= 255; ++v) {
    const std::string digits = DecimalABinario(static_cast<std::uint8_t>(v), 8);
    ASSERT_EQ(digits.size(), 8u);
    ASSERT_EQ(BinarioADecimal(digits), v);
  }
}

TEST(BloqueACadena, TakesTheBlockRowByRow) {
  // Height 8 and width 12 differ, so swapped coordinates would show. The block at (4, 8) fills the
  // lower right corner, and its pixel (r, s) starts at character 8 * (4r + s), counted from 0.
  GrayImage picture(8, 12);
  EXPECT_EQ(BloqueACadena(4, 8, picture), std::string(128, '0'));
  picture.set(4, 8, 255);
  EXPECT_EQ(BloqueACadena(4, 8, picture), std::string(8, '1') + std::string(120, '0'));
  picture.set(4, 8, 0);
  picture.set(4, 9, 7);  // pixel (0, 1): characters 9..16, not 33..40
  EXPECT_EQ(BloqueACadena(4, 8, picture), std::string(8, '0') + "00000111" + std::string(112, '0'));
  picture.set(7, 11, 1);  // pixel (3, 3): the last character
  EXPECT_EQ(BloqueACadena(4, 8, picture).back(), '1');
  picture.set(3, 7, 255);  // outside the block: not read
  // Dropping 16 characters skips pixels (0, 0) and (0, 1); of the 112 left, just the last bit of
  // pixel (3, 3) is set.
  EXPECT_EQ(BloqueACadena(4, 8, picture).substr(16), std::string(111, '0') + "1");
}

TEST(BloqueACadena, FailsForABlockOutsideThePicture) {
  const GrayImage picture(8, 8);
  // Rows 4 to 7 fit, but columns 5 to 8 run one past the last column, 7.
  EXPECT_EQ(failureOf([&] { BloqueACadena(4, 5, picture); }), FailureKind::OutOfRange);
  EXPECT_EQ(failureOf([&] { BloqueACadena(-4, 0, picture); }), FailureKind::OutOfRange);
}

TEST(DecodeCromosoma, FirstCharacterIsTheHighBitOfPixelZeroAndLastTheLowBitOfPixelFifteen) {
  Cromosoma first(128, '0'), last(128, '0');
  first.front() = '1';
  last.back() = '1';
  Block expectFirst, expectLast;
  expectFirst(0, 0) = 128;
  expectLast(3, 3) = 1;
  EXPECT_EQ(decodeCromosoma(first), expectFirst);
  EXPECT_EQ(decodeCromosoma(last), expectLast);
  // Only the first 128 characters are read; fewer is an error.
  EXPECT_EQ(decodeCromosoma(first + "11111111"), expectFirst);
  EXPECT_EQ(failureOf([] { decodeCromosoma(std::string(127, '1')); }), FailureKind::OutOfRange);
}

TEST(Chromosome, EncodingAndDecodingAreInverseInBothForms) {
  std::mt19937 engine(11);
  for (int n = 0; n < 200; ++n) {
    const GrayImage picture = randomPicture(8, 8, engine);
    // Goes round the four blocks of the 8 x 8 picture: n = 0, 1, 2, 3 give (0, 0), (4, 0), (0, 4)
    // and (4, 4).
    const int a = 4 * (n % 2), b = 4 * ((n / 2) % 2);
    const Block block = blockOf(picture, a, b);
    const Cromosoma text = BloqueACadena(a, b, picture);
    ASSERT_EQ(text.size(), 128u);
    // Both forms are held against the pixels read by blockOf, not against each other, so a mistake
    // common to the two decoders would still be seen.
    ASSERT_EQ(decodeCromosoma(text), block);
    ASSERT_EQ(PackedChromosome::fromPicture(picture, a, b).decode(), block);
  }
}

// Turns the packed form into text by way of decode() and a 4 x 4 picture. The crossover and
// mutation tests rest on this path, so if decode() or BloqueACadena breaks, they fail as well.
Cromosoma textOf(const PackedChromosome& packed) {
  GrayImage picture(4, 4);
  const Block block = packed.decode();
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) picture.set(r, s, block(r, s));
  return BloqueACadena(0, 0, picture);
}

TEST(PackedChromosome, CrossoverAfterWholePixelsMatchesTheTextForm) {
  std::mt19937 engine(5);
  for (int n = 0; n < 20; ++n) {
    PackedChromosome A, B;
    A.levels = blockOf(randomPicture(4, 4, engine), 0, 0).levels;
    B.levels = blockOf(randomPicture(4, 4, engine), 0, 0).levels;
    const Cromosoma a = textOf(A), b = textOf(B);
    // Both ends are included: c = 0 takes the whole of B and c = 16 the whole of A, where
    // b.substr(128) is allowed and empty.
    for (int c = 0; c <= 16; ++c) {
      // The cut counts pixels and the text counts bits: c = 2 takes 16 characters from a and the
      // other 112 from b.
      const std::size_t L = static_cast<std::size_t>(8 * c);
      ASSERT_EQ(textOf(crossover(A, B, c)), a.substr(0, L) + b.substr(L)) << "c=" << c;
    }
    ASSERT_EQ(crossover(A, A, 7), A);
  }
}

TEST(PackedChromosome, MutationAtEveryPositionMatchesTheTextForm) {
  std::mt19937 engine(6);
  PackedChromosome chromosome;
  chromosome.levels = blockOf(randomPicture(4, 4, engine), 0, 0).levels;
  const Cromosoma text = textOf(chromosome);
  // Positions start at 1 and run from the high bit of pixel 0 to the low bit of pixel 15. Position
  // 10 is index 9, hence pixel 1 and its second highest bit, 64.
  for (int pos = 1; pos <= 128; ++pos) {
    // A fresh copy for each position, as flips left over from earlier rounds would no longer match
    // the text, which is also copied anew.
    PackedChromosome mutated = chromosome;
    mutate(mutated, pos);
    Cromosoma expected = text;
    text_form::complement(expected, pos);
    ASSERT_EQ(textOf(mutated), expected) << "pos=" << pos;
  }
  PackedChromosome zero;
  mutate(zero, 1);
  EXPECT_EQ(zero.levels[0], 128);
  // Pixel 0 still holds its 128 from the flip before; this one touches pixel 15 alone.
  mutate(zero, 128);
  EXPECT_EQ(zero.levels[15], 1);
}

// The rule is not a plain swap of two digits: '1' becomes '0', and '0' and 'x' both become '1'.
// Position 4 lies past the three characters and throws instead of growing the text.
TEST(TextForm, ComplementTurnsAnythingButAOneIntoAOne) {
  Cromosoma text = "10x";
  text_form::complement(text, 1);
  text_form::complement(text, 2);
  text_form::complement(text, 3);
  EXPECT_EQ(text, "011");
  EXPECT_THROW(text_form::complement(text, 4), std::out_of_range);
}

}  // namespace
}  // namespace zub::test
