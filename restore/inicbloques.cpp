#include "inicbloques.h"

#include "transforms/gray_conversion.h"

namespace zub {

// Placeholder until the genetic algorithm lands: the reference, unchanged.
GrayImage inicbloques(int16 H, int16 W, const RowBytes& pixelRows, float, float, int16,
                      const GrayImage&, const GrayImage&, const RestoreRun&,
                      RestoreProgress& progress) {
  progress.setDefaultPointer();
  GrayImage reference = GrayFromRowBytes(H, W, pixelRows);
  progress.setDefaultPointer();
  return reference;
}

}  // namespace zub
