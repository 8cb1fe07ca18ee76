#pragma once
// A design drawn in twips, shown at one scale so that it fills the room it is
// given: every recorded control keeps its designed place, size and font, all
// multiplied by the same factor.
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace zub::shell {

// The factor that makes a design of `designTwips` as large as fits in
// `available` pixels without distortion. Never below 1: on a small screen the
// design shows exactly as drawn, cut at the edge rather than shrunk.
double layoutScale(QSize available, QSize designTwips, int logicalDpiX, int logicalDpiY);

class ScaledLayout {
 public:
  enum class Width { AsDrawn, ToParentsRightEdge };

  // Records a control's place in twips of its parent and places it at the
  // current scale. A strip along the bottom may run on to its parent's right
  // edge when the scaled design is narrower than the window.
  void place(QWidget& control, QRect twips, Width width = Width::AsDrawn);
  // A control that sizes itself to its contents (a label): only its top-left
  // corner is designed.
  void anchor(QWidget& control, QPoint twips);
  // Records a control's designed font and gives it that font at the current scale.
  void font(QWidget& control, const QFont& designed);

  // Places every control at `scale`, with the parents' present resolution.
  void apply(double scale);
  double scale() const noexcept { return scale_; }

 private:
  struct Place {
    QPointer<QWidget> control;
    QRect twips;
    Width width;
    bool sizesItself;
  };
  struct Font {
    QPointer<QWidget> control;
    QFont designed;
  };
  void placeOne(const Place& place) const;
  void setFont(const Font& font) const;

  std::vector<Place> places_;
  std::vector<Font> fonts_;
  double scale_ = 1.0;
};

}  // namespace zub::shell
