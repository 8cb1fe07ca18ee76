#pragma once
// Places and sizes are kept in twips, 1440 to the inch, and turned into pixels
// with the screen's logical resolution, so the window keeps its proportions at
// any text scaling. A scale above 1 enlarges the whole design evenly.
#include <QRect>
#include <QWidget>
#include <cmath>

namespace zub::shell {

inline int twipsToPixels(int twips, int logicalDpi, double scale = 1.0) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * scale * logicalDpi / 1440.0));
}

// left, top, width and height in twips, for a control of `parent`.
inline QRect twipsRect(const QWidget& parent, int left, int top, int width, int height,
                       double scale = 1.0) {
  const int dx = parent.logicalDpiX();
  const int dy = parent.logicalDpiY();
  return QRect(twipsToPixels(left, dx, scale), twipsToPixels(top, dy, scale),
               twipsToPixels(width, dx, scale), twipsToPixels(height, dy, scale));
}

inline void placeTwips(QWidget& control, int left, int top, int width, int height) {
  const QWidget& reference = control.parentWidget() ? *control.parentWidget() : control;
  control.setGeometry(twipsRect(reference, left, top, width, height));
}

inline void moveTwips(QWidget& control, int left, int top) {
  const QWidget& reference = control.parentWidget() ? *control.parentWidget() : control;
  control.move(twipsToPixels(left, reference.logicalDpiX()),
               twipsToPixels(top, reference.logicalDpiY()));
}

}  // namespace zub::shell
