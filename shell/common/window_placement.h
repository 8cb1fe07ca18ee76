#pragma once
// Where a window that stays open beside the main one goes: clear of the main
// window's controls that remain in use meanwhile, within the screen.
#include <QRect>
#include <QSize>
#include <span>

namespace zub::shell {

// The frame rectangle for a window whose frame wants `wanted` and needs at
// least `minimum`, covering none of `keepClear` (screen coordinates) and
// inside `available`, the screen's available area. The room tried is each
// region of `available` that lies on one side (above, below, left or right)
// of every kept area; the one that shows most of the window wins, the first
// of equals in that order, and one that holds the minimum beats any that does
// not. The window is shrunk to its room if need be, put at the room's top and
// centred across it. With no room at all it fills `available`.
QRect placeClearOf(QSize wanted, QSize minimum, std::span<const QRect> keepClear, const QRect& available);

}  // namespace zub::shell
