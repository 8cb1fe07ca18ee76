#pragma once
// The smoothness fitness of a candidate 4 x 4 block placed at (a, b) of a gray
// reference picture, in its four levels: second difference, Huber value
// (funcionH, shared with the restoration), block sum and weighted fitness.
// These are the plain definitions; the genetic algorithm scores with
// SmoothnessKernel, which must agree with them bit for bit.
#include "restore/block.h"
#include "restore/funcion_h.h"
#include "transforms/gray_image.h"
#include "transforms/numeric.h"

namespace zub {

// The second difference at block pixel (r, s), picture position (i, j), in
// direction k (0 row, 1 column, 2 main diagonal, 3 anti-diagonal). A neighbour
// outside both the block and the picture is left out; the diagonal sums are
// halved, ties to even.
int16 CalculaSuavizado(int r, int s, int k, int i, int j, const Block& block, int blockRows,
                       int blockCols, const GrayImage& reference, int H, int W);

// The 64 Huber values summed in the order r, s, k with every partial sum
// rounded to single precision.
float FitnesSuavizado(int a, int b, int blockRows, int blockCols, float T, const Block& block,
                      const GrayImage& reference, int H, int W);

// The block sum times Ws in single precision, rounded half to even: always a
// whole number.
float FitnesTotal(int a, int b, int blockRows, int blockCols, const Block& block, float T, float Ws,
                  const GrayImage& reference, int H, int W);

}  // namespace zub
