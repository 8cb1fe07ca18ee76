#pragma once
// Many blocks side by side, each with a few lines of caption, wrapped to the
// width they are given (for a scroll area). One widget paints them all and
// only those in view, so a population of hundreds costs nothing until it is
// scrolled to. A click on a tile names it.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "block_tile.h"

namespace zub::shell {

struct TileEntry {
  Block block;
  TileMarks marks;
  QStringList caption;
  QString tooltip;
};

class TileGrid final : public QWidget {
 public:
  enum class CaptionSide { Below, Right };
  // side: the tile's width in pixels; captionWidth: the room for the caption
  // beside or under it.
  TileGrid(int side, CaptionSide captionSide, int captionWidth, QWidget* parent);

  void setTiles(std::vector<TileEntry> tiles);
  const std::vector<TileEntry>& tiles() const noexcept { return tiles_; }
  void setSelected(std::optional<int> index);
  std::optional<int> selected() const noexcept { return selected_; }

  // Where tile `index` is drawn, in this widget.
  QRect tileRect(int index) const;
  // The tile whose cell holds `point`.
  std::optional<int> tileAt(QPoint point) const;

  std::function<void(int)> clicked;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QSize cellSize() const;
  int columnsFor(int width) const;
  QRect cellRect(int index) const;

  int side_;
  CaptionSide captionSide_;
  int captionWidth_;
  int lineHeight_;
  std::vector<TileEntry> tiles_;
  std::optional<int> selected_;
};

}  // namespace zub::shell
