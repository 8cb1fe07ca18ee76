#include "fitness_breakdown.h"

#include <cstdlib>

#include "restore/block_bounds.h"
#include "restore/fitness_kernel.h"
#include "restore/funcion_h.h"

namespace zub::shell {
namespace {

// The two neighbour offsets (row, column) of each direction.
constexpr int kOffsets[4][2][2] = {
    {{0, -1}, {0, +1}}, {{-1, 0}, {+1, 0}}, {{-1, -1}, {+1, +1}}, {{-1, +1}, {+1, -1}}};

// The neighbour at block position (r + dr, s + ds): the block's own level,
// or the one the kernel takes from around the block (0 beyond the picture).
Neighbour neighbourOf(const BlockSurround& around, const Block& block, int a, int b, int H, int W, int r,
                      int s, int dr, int ds) {
  Neighbour n;
  const int nr = r + dr, ns = s + ds;
  n.row = a + nr;
  n.column = b + ns;
  if (nr >= 0 && nr < 4 && ns >= 0 && ns < 4) {
    n.from = NeighbourFrom::Block;
    n.level = block(nr, ns);
    return n;
  }
  const bool inside = n.row >= 0 && n.row < H && n.column >= 0 && n.column < W;
  n.from = inside ? NeighbourFrom::Picture : NeighbourFrom::Nowhere;
  // Row a - 1 (r = -1) is `above` and element 0 of `left` and `right`;
  // row a + 4 is `below` and their element 5.
  if (ns < 0) n.level = around.left[static_cast<std::size_t>(nr + 1)];
  else if (ns > 3) n.level = around.right[static_cast<std::size_t>(nr + 1)];
  else if (nr < 0) n.level = around.above[static_cast<std::size_t>(ns)];
  else n.level = around.below[static_cast<std::size_t>(ns)];
  return n;
}

// Halved to the nearest whole number, ties to the even one.
int halveTiesToEven(int sum) { return (sum + ((sum >> 1) & 1)) >> 1; }

}  // namespace

FitnessBreakdown fitnessBreakdown(const GrayImage& reference, int a, int b, const Block& block, float T,
                                  float Ws) {
  const int H = reference.rows(), W = reference.columns();
  const SmoothnessKernel kernel(T, Ws);  // the restoration's own check of T and Ws
  requireBlockInside(reference, a, b, H, W);
  const BlockSurround around = surroundOf(reference, a, b, H, W);
  FitnessBreakdown out;
  out.a = a;
  out.b = b;
  out.umbral = T;
  out.ws = Ws;
  float sum = 0.0f;
  for (int r = 0; r < 4; ++r) {
    for (int s = 0; s < 4; ++s) {
      for (int k = 0; k < 4; ++k) {
        FitnessTerm& t = out.terms[static_cast<std::size_t>(4 * (4 * r + s) + k)];
        t.r = r;
        t.s = s;
        t.k = k;
        t.centre = block(r, s);
        t.first = neighbourOf(around, block, a, b, H, W, r, s, kOffsets[k][0][0], kOffsets[k][0][1]);
        t.second = neighbourOf(around, block, a, b, H, W, r, s, kOffsets[k][1][0], kOffsets[k][1][1]);
        t.sum = t.first.level + t.second.level - 2 * t.centre;
        t.difference = k < 2 ? t.sum : halveTiesToEven(t.sum);
        t.quadratic = static_cast<float>(std::abs(t.difference)) <= T;
        t.huber = funcionH(static_cast<int16>(t.difference), T);
        sum = sum + t.huber;
        t.runningSum = sum;
        ++(t.quadratic ? out.quadraticTerms : out.linearTerms);
      }
    }
  }
  out.sum = sum;
  out.weighted = sum * Ws;
  out.fitness = toFitness(out.weighted);
  return out;
}

}  // namespace zub::shell
