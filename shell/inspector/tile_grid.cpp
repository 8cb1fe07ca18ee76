/*
 * Lays out captioned blocks in equal cells, row by row, and handles painting, clicks and tooltips
 * in one widget. cellSize and columnsFor determine the whole geometry; height, painting and hit
 * testing derive from them, so a tile is found where it was drawn. Nothing of the layout is
 * cached, so new tiles or a new width take effect at the next call.
 */
#include "tile_grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <algorithm>

namespace zub::shell {
namespace {

constexpr int kGap = 6;

}  // namespace

TileGrid::TileGrid(int side, CaptionSide captionSide, int captionWidth, QWidget* parent)
    : QWidget(parent), side_(side), captionSide_(captionSide), captionWidth_(captionWidth),
      lineHeight_(fontMetrics().height()) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The height depends on how many columns fit, so a layout has to ask heightForWidth instead of
  // relying on the size hint.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void TileGrid::setTiles(std::vector<TileEntry> tiles) {
  tiles_ = std::move(tiles);
  // A selection past the end of a shorter list is dropped; one still in range stays on its index,
  // even if another tile now sits there.
  if (selected_ && *selected_ >= static_cast<int>(tiles_.size())) selected_.reset();
  updateGeometry();
  update();
}

void TileGrid::setSelected(std::optional<int> index) {
  // Stored unchecked and without calling clicked, so code can move the selection without
  // triggering the click handler.
  selected_ = index;
  update();
}

QSize TileGrid::cellSize() const {
  int lines = 1;
  // The longest caption sets the height of all cells, which keeps the rows even and lets an index
  // be turned into a place by division alone.
  for (const TileEntry& t : tiles_) lines = std::max(lines, static_cast<int>(t.caption.size()));
  if (captionSide_ == CaptionSide::Below)
    return QSize(std::max(side_, captionWidth_) + kGap, side_ + lines * lineHeight_ + 2 * kGap);
  return QSize(side_ + captionWidth_ + 2 * kGap, std::max(side_, lines * lineHeight_) + kGap);
}

// At least one column, however narrow the widget, since callers divide by the result. Cells 60
// wide in a width of 200 give 194 / 60 = 3 columns.
int TileGrid::columnsFor(int width) const { return std::max(1, (width - kGap) / cellSize().width()); }

int TileGrid::heightForWidth(int width) const {
  const int count = static_cast<int>(tiles_.size());
  const int columns = columnsFor(width);
  // Rounds the row count up: 7 tiles in 3 columns take (7 + 2) / 3 = 3 rows.
  return kGap + (count + columns - 1) / columns * cellSize().height();
}

QSize TileGrid::sizeHint() const {
  const int width = kGap + 6 * cellSize().width();
  return QSize(width, heightForWidth(width));
}

QSize TileGrid::minimumSizeHint() const { return QSize(kGap + cellSize().width(), cellSize().height()); }

QRect TileGrid::cellRect(int index) const {
  const int columns = columnsFor(width());
  const QSize cell = cellSize();
  return QRect(kGap + index % columns * cell.width(), kGap + index / columns * cell.height(), cell.width(),
               cell.height());
}

QRect TileGrid::tileRect(int index) const {
  const QRect cell = cellRect(index);
  // A cell carries its gap on the right, so that is left out when centring: a tile of 64 in a cell
  // of 86 starts 8 pixels in.
  const int left = captionSide_ == CaptionSide::Below ? cell.left() + (cell.width() - kGap - side_) / 2 : cell.left();
  return QRect(left, cell.top(), side_, side_);
}

std::optional<int> TileGrid::tileAt(QPoint point) const {
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
    if (cellRect(i).contains(point)) return i;
  return std::nullopt;
}

void TileGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int columns = columnsFor(width());
  const int cellHeight = cellSize().height();
  // Only the rows of tiles in view.
  const int firstRow = std::max(0, (event->rect().top() - kGap) / cellHeight);
  // With cells 100 high, an exposed strip from 250 to 449 covers rows 2 to 4. The loop also stops
  // at the tile count, as the last row may be partly filled.
  const int lastRow = (event->rect().bottom() - kGap) / cellHeight;
  const int count = static_cast<int>(tiles_.size());
  for (int i = firstRow * columns; i < std::min(count, (lastRow + 1) * columns); ++i) {
    const TileEntry& t = tiles_[static_cast<std::size_t>(i)];
    const QRect tile = tileRect(i);
    paintBlock(painter, tile, t.block, t.marks);
    if (selected_ == i) {
      painter.setPen(QPen(palette().highlight().color(), 3));
      painter.setBrush(Qt::NoBrush);
      // Drawn outside the tile, in the gap, so that the frame covers none of the block's pixels.
      painter.drawRect(tile.adjusted(-3, -3, 2, 2));
    }
    painter.setPen(palette().windowText().color());
    const QRect cell = cellRect(i);
    QRect text = captionSide_ == CaptionSide::Below
                     ? QRect(cell.left(), tile.bottom() + 3, cell.width() - kGap, cell.bottom() - tile.bottom())
                     : QRect(tile.right() + kGap, cell.top(), captionWidth_, cell.height());
    for (const QString& line : t.caption) {
      painter.drawText(text.left(), text.top(), text.width(), lineHeight_,
                       captionSide_ == CaptionSide::Below ? Qt::AlignHCenter : Qt::AlignLeft, line);
      text.setTop(text.top() + lineHeight_);
    }
  }
}

void TileGrid::mousePressEvent(QMouseEvent* event) {
  const auto index = tileAt(event->position().toPoint());
  if (!index) return QWidget::mousePressEvent(event);
  setSelected(index);
  // Called after the selection has changed, so a handler that reads selected() sees the new tile.
  if (clicked) clicked(*index);
}

bool TileGrid::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto index = tileAt(help->pos());
    if (index && !tiles_[static_cast<std::size_t>(*index)].tooltip.isEmpty())
      QToolTip::showText(help->globalPos(), tiles_[static_cast<std::size_t>(*index)].tooltip, this);
    else
      QToolTip::hideText();
    // The tooltip event is consumed even where there is nothing to show, after hiding any text
    // left from another tile.
    return true;
  }
  return QWidget::event(event);
}

}  // namespace zub::shell
