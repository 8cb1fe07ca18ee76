// The block under a pixel named on the picture as shown (rows from the top),
// as the restoration numbers it (rows bottom-up), and the pixels that belong
// to no block refused with a reason.
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "restore/block_place.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct PlaceCase {
  const char* name;
  int fila, columna;
  int pictureHeight, H, W;
  // Expected: the block, or a part of the reason when `refusal` is set.
  int a, b;
  std::uint64_t index;
  const char* refusal = nullptr;
};

class BlockAtPixel : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BlockAtPixel, FindsTheBlockOrSaysWhyNot) {
  const PlaceCase& c = GetParam();
  const BlockChoice choice = blockAtPixel(c.fila, c.columna, c.pictureHeight, c.H, c.W);
  if (c.refusal) {
    EXPECT_FALSE(choice.place.has_value());
    EXPECT_NE(choice.refusal.find(c.refusal), std::string::npos) << choice.refusal;
    return;
  }
  ASSERT_TRUE(choice.place.has_value()) << choice.refusal;
  EXPECT_TRUE(choice.refusal.empty());
  EXPECT_EQ(choice.place->fila, c.fila);
  EXPECT_EQ(choice.place->columna, c.columna);
  EXPECT_EQ(choice.place->a, c.a);
  EXPECT_EQ(choice.place->b, c.b);
  EXPECT_EQ(choice.place->index, c.index);
}

// A picture of 10 lines and 11 columns: the restoration takes its lowest 8
// lines (shown as rows 2..9) and columns 0..7, two rows of two blocks.
INSTANTIATE_TEST_SUITE_P(
    Pixels, BlockAtPixel,
    ::testing::Values(
        PlaceCase{"BottomLeftCorner", 9, 0, 10, 8, 11, 0, 0, 0},
        PlaceCase{"LowestRowOfTheFirstBlock", 6, 3, 10, 8, 11, 0, 0, 0},
        PlaceCase{"SecondRowOfBlocksStartsAboveIt", 5, 4, 10, 8, 11, 4, 4, 3},
        PlaceCase{"TopRightOfTheGrid", 2, 7, 10, 8, 11, 4, 4, 3},
        PlaceCase{"TopLeftOfTheGrid", 2, 0, 10, 8, 11, 4, 0, 2},
        PlaceCase{"FirstBlockOfTheLastColumn", 9, 4, 10, 8, 11, 0, 4, 1},
        PlaceCase{"LineAboveTheRestoredRows", 1, 0, 10, 8, 11, 0, 0, 0, "no se restaura"},
        PlaceCase{"TopLine", 0, 5, 10, 8, 11, 0, 0, 0, "las filas 2 a 9"},
        PlaceCase{"BelowThePicture", 10, 0, 10, 8, 11, 0, 0, 0, "no está en la imagen"},
        PlaceCase{"NegativeRow", -1, 0, 10, 8, 11, 0, 0, 0, "no está en la imagen"},
        PlaceCase{"ColumnPastTheGrid", 9, 8, 10, 8, 11, 0, 0, 0, "las columnas 0 a 7"},
        PlaceCase{"NegativeColumn", 9, -1, 10, 8, 11, 0, 0, 0, "no está en la imagen"},
        // Width 4k + 3 (the row's alignment bytes taken in): three columns of
        // blocks.
        PlaceCase{"WidthFifteenLastBlock", 0, 11, 12, 12, 15, 8, 8, 8},
        PlaceCase{"WidthFifteenPastTheGrid", 0, 12, 12, 12, 15, 0, 0, 0, "no se restaura"},
        PlaceCase{"NoBlockColumns", 0, 0, 4, 4, 3, 0, 0, 0, "ningún bloque"}),
    CaseName());

// Every pixel of a 13 x 15 picture whose lowest 12 lines are restored: inside
// the grid it lies in the block given, numbered as the driver visits it.
TEST(BlockAtPixel, EveryPixelOfTheGridLiesInItsBlock) {
  const int pictureHeight = 13, H = 12, W = 15;
  for (int fila = -1; fila <= pictureHeight; ++fila)
    for (int columna = -1; columna <= W; ++columna) {
      const BlockChoice choice = blockAtPixel(fila, columna, pictureHeight, H, W);
      const int row = pictureHeight - 1 - fila;
      const bool inside = fila >= 0 && row >= 0 && row < H && columna >= 0 && columna < 12;
      ASSERT_EQ(choice.place.has_value(), inside) << fila << ", " << columna;
      if (!inside) {
        EXPECT_FALSE(choice.refusal.empty());
        continue;
      }
      const BlockPlace& place = *choice.place;
      EXPECT_TRUE(place.a <= row && row < place.a + 4 && place.a % 4 == 0) << fila << ", " << columna;
      EXPECT_TRUE(place.b <= columna && columna < place.b + 4 && place.b % 4 == 0) << fila << ", " << columna;
      EXPECT_EQ(place.index, static_cast<std::uint64_t>(place.a / 4 * 3 + place.b / 4));
    }
}

}  // namespace
}  // namespace zub::test
