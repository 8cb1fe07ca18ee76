/*
 * Finds the 4 x 4 block that holds a pixel named on the shown picture, or a sentence saying why
 * none does. The place is filled in only after the row and the column have both passed their
 * checks.
 */
#include "block_place.h"

#include "restore/random_source.h"

namespace zub {
namespace {

BlockChoice refused(std::string reason) { return BlockChoice{std::nullopt, std::move(reason)}; }

}  // namespace

BlockChoice blockAtPixel(int fila, int columna, int pictureHeight, int H, int W) {
  // Integer division drops the columns beyond the last whole block: W = 10 leaves columns 0 to 7.
  const int columns = W >= 4 ? 4 * (W / 4) : 0;
  if (H < 4 || columns == 0) return refused("la imagen no tiene ningún bloque de 4 x 4 que restaurar");
  if (fila < 0 || fila >= pictureHeight)
    return refused("la fila " + std::to_string(fila) + " no está en la imagen, que tiene las filas 0 a " +
                   std::to_string(pictureHeight - 1));
  const int row = pictureHeight - 1 - fila;  // the pictures' rows are bottom-up
  // With 10 lines shown and H = 8, fila 1 gives row 8 and is refused, while fila 2 gives row 7,
  // whose block starts at a = 4.
  if (row >= H)
    return refused("la fila " + std::to_string(fila) + " no se restaura: los bloques cubren las filas " +
                   std::to_string(pictureHeight - H) + " a " + std::to_string(pictureHeight - 1));
  if (columna < 0 || columna >= columns)
    return refused("la columna " + std::to_string(columna) +
                   (columna < 0 ? " no está en la imagen" : " no se restaura") +
                   ": los bloques cubren las columnas 0 a " + std::to_string(columns - 1));
  BlockPlace place;
  place.fila = fila;
  place.columna = columna;
  place.a = row - row % 4;
  place.b = columna - columna % 4;
  place.index = blockIndex(place.a, place.b, W);
  return BlockChoice{place, {}};
}

}  // namespace zub
