/*
 * Builds fonts from lists of families in order of preference: Qt takes the first one it can match,
 * and the style hint guides the choice when none is installed.
 */
#include "fonts.h"

#include <QStringList>

namespace zub::shell {
namespace {

QFont fontOf(const QStringList& families, QFont::StyleHint hint, double points, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  // The floating-point setter keeps fractional sizes, which setPointSize, taking an int, would
  // lose.
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont arialFont(double points, bool bold) {
  return fontOf({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica", "DejaVu Sans"},
                QFont::SansSerif, points, bold);
}

QFont timesFont(double points, bool bold) {
  return fontOf({"Times New Roman", "Liberation Serif", "Nimbus Roman", "Times", "DejaVu Serif"},
                QFont::Serif, points, bold);
}

QFont comicFont(double points, bool bold) {
  return fontOf({"Comic Sans MS", "Comic Neue", "Comic Relief", "URW Gothic", "DejaVu Sans"},
                QFont::Cursive, points, bold);
}

}  // namespace zub::shell
