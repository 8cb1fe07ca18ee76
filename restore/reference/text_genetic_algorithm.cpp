/*
 * Scores a text chromosome by decoding it and converting its fitness total, flips single
 * characters for mutation, and compiles the search for RandomSource.
 */
#include "text_genetic_algorithm.h"

namespace zub {
namespace text_form {

std::int32_t score(const Cromosoma& chromosome, int a, int b, int H, int W,
                   const GrayImage& reference, float T, float Ws) {
  return toFitness(FitnesTotal(a, b, 4, 4, decodeCromosoma(chromosome), T, Ws, reference, H, W));
}

void complement(Cromosoma& chromosome, int pos) {
  // Positions count from 1: pos 1 is index 0 and pos 128 is index 127.
  char& character = chromosome.at(static_cast<std::size_t>(pos - 1));
  character = character == '1' ? '0' : '1';
}

}  // namespace text_form

template Block AlgoritmoGeneticoTexto<RandomSource>(int16, int16, int16, int16, const GrayImage&,
                                                    float, float, int16, const GrayImage&,
                                                    const GrayImage&, int16, RandomSource&);

}  // namespace zub
