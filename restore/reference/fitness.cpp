/*
 * Scores how smoothly a candidate block fits into the picture around it. FitnesTotal weights and
 * rounds the sum from FitnesSuavizado, which takes a second difference from CalculaSuavizado for
 * each block pixel and direction and passes it through funcionH. A pixel is addressed twice, as
 * (r, s) in the block and as (a + r, b + s) in the picture, and the two must move together.
 */
#include "fitness.h"

namespace zub {
namespace {

struct Direction {
  int dr1, ds1, dr2, ds2;
};
constexpr Direction kDirections[4] = {
    {0, -1, 0, +1},   // along the row
    {-1, 0, +1, 0},   // along the column
    {-1, -1, +1, +1}, // main diagonal
    {-1, +1, +1, -1}, // anti-diagonal
};

// A neighbour inside the block comes from the candidate, one outside it from
// the reference; one outside the picture counts as nothing, not as a copy.
int neighbour(int r, int s, int i, int j, const Block& block, int blockRows, int blockCols,
              const GrayImage& reference, int H, int W) {
  // The block is tested first because the reference can hold a pixel at this place too, and
  // reading that one would ignore the candidate's own level.
  if (r >= 0 && r < blockRows && s >= 0 && s < blockCols) return block(r, s);
  if (i >= 0 && i < H && j >= 0 && j < W) return reference.at(i, j);
  return 0;
}

void checkBlockSize(int blockRows, int blockCols) {
  if (blockRows < 0 || blockRows > 4 || blockCols < 0 || blockCols > 4)
    failOutOfRange("bloque mayor que 4 x 4");
}

}  // namespace

int16 CalculaSuavizado(int r, int s, int k, int i, int j, const Block& block, int blockRows,
                       int blockCols, const GrayImage& reference, int H, int W) {
  checkBlockSize(blockRows, blockCols);
  if (k < 0 || k > 3) failOutOfRange("dirección de la segunda diferencia");
  const Direction& d = kDirections[k];
  const int n1 = neighbour(r + d.dr1, s + d.ds1, i + d.dr1, j + d.ds1, block, blockRows,
                           blockCols, reference, H, W);
  const int n2 = neighbour(r + d.dr2, s + d.ds2, i + d.dr2, j + d.ds2, block, blockRows,
                           blockCols, reference, H, W);
  const int sum = n1 + n2 - 2 * block(r, s);
  if (k < 2) return static_cast<int16>(sum);
  // Dividing by 2.0 keeps the half for the rounding: a sum of 3 gives 1.5 and then 2, a sum of 5
  // gives 2.5 and also 2.
  return static_cast<int16>(roundHalfEven(sum / 2.0));
}

float FitnesSuavizado(int a, int b, int blockRows, int blockCols, float T, const Block& block,
                      const GrayImage& reference, int H, int W) {
  // Float addition depends on order, so reordering the loops or summing in double can change the
  // last bits.
  float sum = 0.0f;
  for (int r = 0; r < blockRows; ++r)
    for (int s = 0; s < blockCols; ++s)
      for (int k = 0; k < 4; ++k)
        sum = sum + funcionH(CalculaSuavizado(r, s, k, a + r, b + s, block, blockRows, blockCols,
                                              reference, H, W),
                             T);
  return sum;
}

float FitnesTotal(int a, int b, int blockRows, int blockCols, const Block& block, float T, float Ws,
                  const GrayImage& reference, int H, int W) {
  const float sum = FitnesSuavizado(a, b, blockRows, blockCols, T, block, reference, H, W);
  const float weighted = sum * Ws;
  return static_cast<float>(roundHalfEven(weighted));
}

}  // namespace zub
