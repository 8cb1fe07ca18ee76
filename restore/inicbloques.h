#pragma once
// The restoration driver: cuts the picture into 4 x 4 blocks, restores each
// with its own genetic algorithm and assembles the result.
#include <cstdint>

#include "transforms/gray_image.h"
#include "transforms/numeric.h"
#include "transforms/row_bytes.h"

namespace zub {

// The window operations the driver uses: the progress bar and the pointer.
// Always called on the thread that called inicbloques.
class RestoreProgress {
 public:
  virtual ~RestoreProgress() = default;
  virtual void setDefaultPointer() = 0;
  virtual void setProgressVisible(bool visible) = 0;
  virtual void setProgressMin(float value) = 0;
  virtual void setProgressMax(float value) = 0;
  virtual void setProgressValue(float value) = 0;
  virtual float progressValue() = 0;
};

struct RestoreRun {
  int16 population = 30;   // N, at least 4
  std::uint64_t seed = 0;  // the restoration's base seed S
  unsigned threads = 1;    // 0 or 1: the calling thread only
};

GrayImage inicbloques(int16 H, int16 W, const RowBytes& pixelRows, float umbral, float ws,
                      int16 iterations, const GrayImage& zoomAveraged,
                      const GrayImage& zoomBilinear, const RestoreRun& run,
                      RestoreProgress& progress);

}  // namespace zub
