#include "window_placement.h"

#include <array>
#include <cstdint>

namespace zub::shell {
namespace {

// The parts of `available` on each side of `kept`, in the order tried.
std::array<QRect, 4> sidesOf(const QRect& kept, const QRect& available) {
  return {QRect(QPoint(available.left(), kept.bottom() + 1), available.bottomRight()),
          QRect(available.topLeft(), QPoint(available.right(), kept.top() - 1)),
          QRect(QPoint(kept.right() + 1, available.top()), available.bottomRight()),
          QRect(available.topLeft(), QPoint(kept.left() - 1, available.bottom()))};
}

struct Room {
  QRect rect;
  bool holdsMinimum = false;
  std::int64_t shown = -1;  // the pixels of the window it shows
};

}  // namespace

QRect placeClearOf(QSize wanted, QSize minimum, std::span<const QRect> keepClear, const QRect& available) {
  // Every choice of one side per kept area, counted in base 4.
  std::size_t choices = 1;
  for (std::size_t i = 0; i < keepClear.size(); ++i) choices *= 4;
  Room best;
  for (std::size_t choice = 0; choice < choices; ++choice) {
    QRect room = available;
    std::size_t digits = choice;
    for (const QRect& kept : keepClear) {
      room &= sidesOf(kept, available)[digits % 4];
      digits /= 4;
    }
    if (room.isEmpty()) continue;
    const QSize size = wanted.boundedTo(room.size());
    const Room tried{room, minimum.width() <= room.width() && minimum.height() <= room.height(),
                     std::int64_t{size.width()} * size.height()};
    if (tried.holdsMinimum > best.holdsMinimum ||
        (tried.holdsMinimum == best.holdsMinimum && tried.shown > best.shown))
      best = tried;
  }
  if (best.shown < 0) return available;
  const QSize size = wanted.boundedTo(best.rect.size());
  const int left = best.rect.left() + (best.rect.width() - size.width()) / 2;
  return QRect(QPoint(left, best.rect.top()), size);
}

}  // namespace zub::shell
