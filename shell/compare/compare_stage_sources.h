#pragma once
// What the compare view shows, read from wherever the stages live at the
// moment of the call. A pointer stays valid until the holder's next change
// (an operation, an open); the view asks again for every paint and never
// keeps one. nullptr: the stage does not exist yet.
#include "platform/picture.h"
#include "transforms/gray_image.h"

namespace zub::shell {

class StageSources {
 public:
  virtual ~StageSources() = default;
  virtual const Picture* colourOriginal() const = 0;  // the opened picture, before the gray step
  virtual const Picture* originalGray() const = 0;    // the same after it
  virtual const Picture* expandedGray() const = 0;    // the doubling, in gray
  virtual const Picture* restored() const = 0;
  virtual const GrayImage* zoomAveraged() const = 0;  // the restoration's two seeds
  virtual const GrayImage* zoomBilinear() const = 0;
};

}  // namespace zub::shell
