#pragma once
// The fitness of one 4 x 4 block at its place taken apart, term by term, as
// the restoration computes it: at each pixel (r, s) and direction k the
// second difference D from the two neighbours (a neighbour beyond the block
// is the reference picture's, and one beyond the picture adds nothing), the
// diagonals halved with ties to even; its Huber value, quadratic within the
// threshold T and linear beyond it; the 64 values added one by one in single
// precision in the order r, s, k; that sum times Ws, rounded to a whole
// number. The total is the fitness the genetic algorithm ranks by.
#include <array>
#include <cstdint>

#include "restore/block.h"
#include "transforms/gray_image.h"

namespace zub::shell {

enum class NeighbourFrom {
  Block,    // a pixel of the block itself
  Picture,  // beyond the block's edge: the reference picture's level there
  Nowhere,  // beyond the picture: left out, it adds nothing
};

struct Neighbour {
  int row = 0, column = 0;  // its picture position (rows bottom-up)
  NeighbourFrom from = NeighbourFrom::Block;
  int level = 0;  // 0 when it is left out
};

struct FitnessTerm {
  int r = 0, s = 0, k = 0;  // k: 0 along the row, 1 along the column, 2 main diagonal, 3 anti-diagonal
  int centre = 0;           // x, the block's level at (r, s)
  Neighbour first, second;
  int sum = 0;              // first + second - 2x
  int difference = 0;       // D: the sum, halved for the diagonals
  bool quadratic = false;   // |D| <= T: H = D^2; otherwise H = 2T(|D| - T) + T^2
  float huber = 0;
  float runningSum = 0;     // the block sum after adding this term
};

struct FitnessBreakdown {
  int a = 0, b = 0;
  float umbral = 0, ws = 0;
  std::array<FitnessTerm, 64> terms{};  // in the order added: term 4 (4r + s) + k
  float sum = 0;       // S, the 64 Huber values added in order
  float weighted = 0;  // S x Ws in single precision
  std::int32_t fitness = 0;  // weighted, rounded half to even
  int quadraticTerms = 0, linearTerms = 0;

  const FitnessTerm& term(int r, int s, int k) const {
    return terms[static_cast<std::size_t>(4 * (4 * r + s) + k)];
  }
};

// Fails as the restoration does for a block outside the reference, or T and
// Ws that give a fitness beyond 32 bits.
FitnessBreakdown fitnessBreakdown(const GrayImage& reference, int a, int b, const Block& block, float T,
                                  float Ws);

}  // namespace zub::shell
