#pragma once
// The report of a completed restoration, as a JSON text in UTF-8. Its keys,
// in this order:
//   imagen        the picture as the user named it
//   anchura, altura   the picture's width and height in pixels
//   area          {filas: H, columnas: P, rejilla: {filas: H, columnas:
//                 4 floor(P / 4)}}: what the restoration covered, and the
//                 grid of its blocks, over which everything is measured
//   parametros    {umbral, iteraciones, ws, poblacion}: the texts it read
//   semilla       the seed, as a decimal string (64 bits do not survive every
//                 JSON reader as a number)
//   hilos         the threads it ran on
//   tiempos_s     {apertura, contraccion, expansion, grises, restauracion},
//                 seconds, null for a stage not run since the picture opened
//   medidas       {expandida_gris, zoom_promedio, zoom_bilineal, bicubica,
//                 lanczos, genetico_sin_suavizar, genetico}, each
//                 {ecm, psnr_db, ssim} or null when nothing was measured;
//                 psnr_db is null for equal pictures, ssim for a grid below
//                 11 x 11
//   convergencia  {bloques, semillas: {expandida, zoom_promedio,
//                 zoom_bilineal}, mejor: [G + 1 integers], media: [G + 1]}
//   calidad       {ecm: [G + 1], psnr_db: [G + 1]}: how close each point's
//                 best came to the original over the grid; psnr_db null where
//                 ecm is 0; the whole key null when there was nothing to
//                 compare with
// Doubles are written in their shortest form that reads back as the same
// double (at most 17 significant digits).
#include <string>
#include <string_view>

#include "pipeline/run_summary.h"

namespace zub {

// picture: bytes that are not UTF-8 become U+FFFD.
std::string runReportJson(const RunSummary& run, std::string_view picture);

}  // namespace zub
