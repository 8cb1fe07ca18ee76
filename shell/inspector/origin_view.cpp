/*
 * Paints a 4 x 4 map of where a block's pixels came from, each square filled and named by its
 * member. setOrigins swaps the data in and schedules a repaint; with no origins the whole area is
 * hatched and nameAt returns an empty string. Painting and nameAt both take their names from
 * originName, so the two agree.
 */
#include "origin_view.h"

#include <QPainter>

#include "block_tile.h"
#include "inspector_texts.h"

namespace zub::shell {
namespace {

namespace t = texts::inspector;

QColor colourOf(int member) {
  static const QColor seeds[3] = {QColor(70, 130, 220), QColor(60, 170, 90), QColor(235, 150, 40)};
  if (member < 3) return seeds[member];
  // The random members in shades of violet, one per member.
  return QColor::fromHsv(285, 60 + (member * 37) % 120, 150 + (member * 53) % 90);
}

}  // namespace

QString originName(int member) {
  // Seeds are numbered from one, so member 0 is shown as 1; random members keep their own index,
  // which starts at 3.
  if (member < 3) return QString::fromUtf8(t::originSeed).arg(member + 1);
  return QString::fromUtf8(t::originRandom).arg(member);
}

OriginView::OriginView(int pixelSide, QWidget* parent) : QWidget(parent), pixelSide_(pixelSide) {
  setFixedSize(sizeHint());
}

QSize OriginView::sizeHint() const { return QSize(4 * pixelSide_ + 1, 4 * pixelSide_ + 1); }

void OriginView::setOrigins(std::optional<BlockOrigins> origins) {
  origins_ = std::move(origins);
  update();
}

QString OriginView::nameAt(int r, int s) const {
  if (!origins_) return {};
  // Row-major index, unchecked: r and s must both be 0..3.
  return originName((*origins_)[static_cast<std::size_t>(4 * r + s)].member);
}

void OriginView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF area(0, 0, 4 * pixelSide_, 4 * pixelSide_);
  if (!origins_) {
    painter.fillRect(area, QBrush(QColor(200, 200, 200), Qt::BDiagPattern));
    return;
  }
  QFont font = painter.font();
  font.setPixelSize(std::max(8, pixelSide_ / 3));
  font.setBold(true);
  painter.setFont(font);
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) {
      const PixelOrigin& origin = (*origins_)[static_cast<std::size_t>(4 * r + s)];
      const QRectF square = pixelSquare(area, r, s);
      painter.fillRect(square, colourOf(origin.member));
      painter.setPen(Qt::black);
      painter.drawText(square, Qt::AlignCenter, originName(origin.member));
      if (!origin.mutations.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(QColor(230, 0, 0));
        painter.setPen(QPen(Qt::white, 1));
        const double radius = pixelSide_ / 9.0 + 1;
        painter.drawEllipse(square.topRight() + QPointF(-radius - 2, radius + 2), radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Without this reset the drawRect below would fill the square with the dot's red and hide
        // its name.
        painter.setBrush(Qt::NoBrush);
      }
      painter.setPen(QPen(QColor(60, 60, 60), 1));
      painter.drawRect(square);
    }
}

}  // namespace zub::shell
