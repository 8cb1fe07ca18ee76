/*
 * Answers what each pane shows and what value lies under a pixel, asking the sources afresh on
 * each call. Pictures and seeds are wrapped in place as QImages, while the maps, the fitted scale
 * and the halved copies are made on first demand and held. Nothing here notices that a source has
 * changed, so stagesChanged has to be called before the next drawing, or held results would show
 * the old state. The readouts compute from the stages themselves and need no map to have been
 * drawn.
 */
#include "compare_stages.h"

#include <algorithm>
#include <cmath>

#include "compare_reduced_picture.h"
#include "compare_texts.h"
#include "transforms/gray_conversion.h"

namespace zub::shell {
namespace {

// The QImage borrows the picture's bytes and must not outlive them. The stride is passed because
// QImage would otherwise assume rows padded to four bytes.
QImage viewOf(const Picture& picture) {
  return QImage(picture.bytes().data(), picture.width(), picture.height(), picture.stride(),
                QImage::Format_BGR888);
}

// Gray rows are packed without padding, so the column count is also the bytes per line.
QImage viewOf(const GrayImage& gray) {
  return QImage(gray.levels().data(), gray.columns(), gray.rows(), gray.columns(),
                QImage::Format_Grayscale8);
}

bool samePlace(const Picture* a, const Picture* b) {
  return a && b && a->width() == b->width() && a->height() == b->height();
}

}  // namespace

// The halvings go for every content, since those of plain pictures are copies too and would
// outlast their source. The user's choice of scale stays.
void CompareStages::stagesChanged() {
  fitted_.reset();
  magnitude_.reset();
  sign_.reset();
  for (auto& each : halvings_) each.clear();
}

void CompareStages::setMagnitudeScaleChoice(MagnitudeScaleChoice choice) {
  if (choice == scaleChoice_) return;
  scaleChoice_ = choice;
  // The fitted scale is kept: it depends on the pictures and not on the choice, so switching back
  // needs no new measurement. The sign map does not use the scale at all.
  magnitude_.reset();
  halvings_[static_cast<std::size_t>(PaneContent::MagnitudeMap)].clear();
}

std::optional<MagnitudeScale> CompareStages::magnitudeScale() {
  if (!mapsPossible()) return std::nullopt;
  if (scaleChoice_ == MagnitudeScaleChoice::Fixed) return fixedMagnitudeScale;
  if (!fitted_) fitted_ = fittedMagnitudeScale(*sources_.originalGray(), *sources_.restored());
  return fitted_;
}

// The colour original decides when it exists, and the gray one stands in for it otherwise.
QSize CompareStages::pictureSize() const {
  for (const Picture* p : {sources_.colourOriginal(), sources_.originalGray()})
    if (p) return {p->width(), p->height()};
  return {};
}

const Picture* CompareStages::picture(PaneContent content) const {
  switch (content) {
    case PaneContent::OriginalGray: return sources_.originalGray();
    case PaneContent::ExpandedGray: return sources_.expandedGray();
    case PaneContent::Restored: return sources_.restored();
    case PaneContent::ColourOriginal: return sources_.colourOriginal();
    default: return nullptr;
  }
}

// All three references, of one size.
bool CompareStages::mapsPossible() const {
  // samePlace is false for a missing picture, so a true result also means that all three pointers
  // may be dereferenced.
  const Picture* original = sources_.originalGray();
  return samePlace(original, sources_.expandedGray()) && samePlace(original, sources_.restored());
}

// Call it for the two maps only, as any content but MagnitudeMap is taken for the sign map. The
// pointer leads into the held optional and ends with the next stagesChanged or, for the magnitude
// map, a change of scale.
const Picture* CompareStages::map(PaneContent content) {
  if (!mapsPossible()) return nullptr;
  std::optional<Picture>& held = content == PaneContent::MagnitudeMap ? magnitude_ : sign_;
  if (!held) {
    if (content == PaneContent::MagnitudeMap)
      held = magnitudeMap(*sources_.originalGray(), *sources_.restored(), *magnitudeScale());
    else
      held = signMap(*sources_.originalGray(), *sources_.expandedGray(), *sources_.restored());
  }
  return &*held;
}

std::optional<QImage> CompareStages::image(PaneContent content) {
  switch (content) {
    case PaneContent::ZoomAveraged:
    case PaneContent::ZoomBilinear: {
      const GrayImage* seed =
          content == PaneContent::ZoomAveraged ? sources_.zoomAveraged() : sources_.zoomBilinear();
      // Panes are laid out in the opened picture's space, so a seed without such a picture is not
      // shown.
      if (!seed || seed->empty() || pictureSize().isEmpty()) return std::nullopt;
      return viewOf(*seed);
    }
    case PaneContent::MagnitudeMap:
    case PaneContent::SignMap:
      if (const Picture* m = map(content)) return viewOf(*m);
      return std::nullopt;
    default:
      if (const Picture* p = picture(content)) return viewOf(*p);
      return std::nullopt;
  }
}

// The zoom must be above 0 for the logarithm. At 0.3 x, log2(1 / 0.3) is about 1.74 and rounds to
// 2, so the quarter-size copy is drawn at 0.3 x 4 = 1.2 times its size. At 0.05 x the 4 is clamped
// to 3; above 1 x the negative result is clamped to 0.
std::optional<PaneImage> CompareStages::imageAt(PaneContent content, double zoom) {
  auto full = image(content);
  if (!full) return std::nullopt;
  // The halving nearest to the zoom on a doubling scale, so that the painter
  // scales what it draws by 1/sqrt(2) to sqrt(2): from 1/sqrt(2) x up the
  // pictures themselves, below that one halving per halving of the zoom, the
  // third down to 1/8 x.
  const int halvings = std::clamp(static_cast<int>(std::lround(std::log2(1 / zoom))), 0, 3);
  if (halvings == 0) return PaneImage{*full, 1};
  // Each copy is made from the one before, so only the first reads the full picture, and asking
  // for 1/8 leaves 1/2 and 1/4 ready as well.
  std::vector<QImage>& made = halvings_[static_cast<std::size_t>(content)];
  while (static_cast<int>(made.size()) < halvings) made.push_back(halved(made.empty() ? *full : made.back()));
  return PaneImage{made[static_cast<std::size_t>(halvings - 1)], 1 << halvings};
}

const char* CompareStages::hint(PaneContent content) const {
  // This comes first because before an open every pane asks for a picture, whatever stage it would
  // show.
  if (pictureSize().isEmpty()) return texts::compare::hintOpen;
  switch (content) {
    case PaneContent::OriginalGray:
    case PaneContent::ExpandedGray: return texts::compare::hintGray;
    case PaneContent::ZoomAveraged:
    case PaneContent::ZoomBilinear: return texts::compare::hintExpand;
    case PaneContent::ColourOriginal: return texts::compare::hintOpen;
    default: return texts::compare::hintRestore;
  }
}

std::optional<int> CompareStages::valueAt(PaneContent content, PixelPlace place) const {
  const QSize size = pictureSize();
  if (place.row < 0 || place.column < 0 || place.row >= size.height() || place.column >= size.width())
    return std::nullopt;
  // In a picture 100 rows high, the top row 0 as the user sees it is row 99 in memory.
  const int row = size.height() - 1 - place.row;  // the pictures' rows are bottom-up
  const int c = place.column;
  switch (content) {
    case PaneContent::ZoomAveraged:
    case PaneContent::ZoomBilinear: {
      const GrayImage* seed =
          content == PaneContent::ZoomAveraged ? sources_.zoomAveraged() : sources_.zoomBilinear();
      // The seed has its own size, so a place inside the picture can still lie outside it.
      if (!seed || !seed->contains(row, c)) return std::nullopt;
      return seed->at(row, c);
    }
    case PaneContent::MagnitudeMap:
    case PaneContent::SignMap: {
      if (!mapsPossible()) return std::nullopt;
      if (!gridOf(*sources_.originalGray()).contains(row, c)) return std::nullopt;  // white there
      // One byte of the three is enough, as these stages are gray.
      const auto level = [row, c](const Picture* p) { return p->row(row)[3 * c]; };
      const std::uint8_t original = level(sources_.originalGray()), restored = level(sources_.restored());
      if (content == PaneContent::MagnitudeMap) return magnitudeOf(original, restored);
      return signOf(original, level(sources_.expandedGray()), restored);
    }
    default: {
      const Picture* p = picture(content);
      // The place was checked against pictureSize, which may come from another picture than this
      // one.
      if (!p || row >= p->height() || c >= p->width()) return std::nullopt;
      const std::uint8_t* px = p->row(row) + 3 * c;
      return PixelLuminance(px[0], px[1], px[2]);
    }
  }
}

// Bounds and the flip both use the colour original's own height, independent of pictureSize.
std::optional<std::array<int, 3>> CompareStages::colourAt(PixelPlace place) const {
  const Picture* p = sources_.colourOriginal();
  if (!p || place.row < 0 || place.column < 0 || place.row >= p->height() || place.column >= p->width())
    return std::nullopt;
  const std::uint8_t* px = p->row(p->height() - 1 - place.row) + 3 * place.column;  // blue, green, red
  return std::array<int, 3>{px[2], px[1], px[0]};
}

}  // namespace zub::shell
