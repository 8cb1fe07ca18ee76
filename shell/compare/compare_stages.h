#pragma once
// The compare view's model: for each kind of pane, its picture as a QImage
// over the stage's own memory (rows bottom-up, no copy), the hint it shows
// until the stage exists, and its value at a pixel for the readout. Made
// here, once per change of the stages and only when first shown, are the two
// difference maps and the halved copies the view draws from below 1/2 x. The
// magnitude map is drawn on the scale the user picks; its readout is the
// magnitude itself on either.
#include <QImage>
#include <QSize>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "compare_stage_sources.h"
#include "pipeline/difference_maps.h"
#include "platform/picture.h"

namespace zub::shell {

enum class PaneContent {
  OriginalGray, ExpandedGray, Restored,
  ColourOriginal, ZoomAveraged, ZoomBilinear, MagnitudeMap, SignMap
};
inline constexpr std::size_t paneContentCount = static_cast<std::size_t>(PaneContent::SignMap) + 1;

// The magnitude map's scale as the user picks it: fixed 0 .. 255, the same
// for every run, or fitted to the picture's own errors.
enum class MagnitudeScaleChoice { Fixed, Fitted };

// A pixel as the user sees it: row 0 at the top, column 0 at the left.
struct PixelPlace {
  int row = 0, column = 0;
};

// What a pane draws: each pixel of `image` covers scale x scale pixels of the
// picture.
struct PaneImage {
  QImage image;
  int scale = 1;
};

class CompareStages {
 public:
  explicit CompareStages(const StageSources& sources) : sources_(sources) {}

  // Drops the maps; called whenever the stages may have changed.
  void stagesChanged();

  // Fitted until the user picks the other; a change draws the magnitude map
  // anew.
  MagnitudeScaleChoice magnitudeScaleChoice() const noexcept { return scaleChoice_; }
  void setMagnitudeScaleChoice(MagnitudeScaleChoice choice);
  // The scale the magnitude map is drawn on now; nullopt while the maps
  // cannot be made.
  std::optional<MagnitudeScale> magnitudeScale();

  // The opened picture's size: the space every pane is drawn in, each
  // picture with its row 0 on the bottom line. Empty before an open.
  QSize pictureSize() const;

  // A view of the pane's picture, valid until the stages change; nullopt
  // while the stage does not exist.
  std::optional<QImage> image(PaneContent content);
  // The same, or a halved copy of it, whichever draws best at `zoom`: the
  // picture itself from 1/sqrt(2) x up, then one halving more per halving of
  // the zoom.
  std::optional<PaneImage> imageAt(PaneContent content, double zoom);
  const char* hint(PaneContent content) const;
  // The gray level at the pixel (for the colour original, its luminance; for
  // the maps, the difference or its sign); nullopt outside what the pane shows.
  std::optional<int> valueAt(PaneContent content, PixelPlace place) const;
  // The colour original's red, green and blue at the pixel; nullopt outside
  // it or before an open.
  std::optional<std::array<int, 3>> colourAt(PixelPlace place) const;

 private:
  const Picture* picture(PaneContent content) const;
  const Picture* map(PaneContent content);
  bool mapsPossible() const;

  const StageSources& sources_;
  MagnitudeScaleChoice scaleChoice_ = MagnitudeScaleChoice::Fitted;
  std::optional<MagnitudeScale> fitted_;  // measured once per change of the stages
  std::optional<Picture> magnitude_;
  std::optional<Picture> sign_;
  // Per content, its halvings: [0] at 1/2, [1] at 1/4, ...
  std::array<std::vector<QImage>, paneContentCount> halvings_;
};

}  // namespace zub::shell
