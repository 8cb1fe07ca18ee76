/*
 * Shows one fitness breakdown in three places: a drawn 6 x 6 frame of levels, a table with a row
 * per pixel, and a line with the totals. showBreakdown fills all of them from one FitnessBreakdown
 * and clear empties them together, so they do not show different tiles. The frame copies what it
 * draws into its own cells, while the panel keeps a copy of the whole breakdown for its accessor.
 */
#include "breakdown_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "block_tile.h"
#include "inspector_texts.h"
#include "shell/common/number_format.h"

namespace zub::shell {
namespace {

namespace t = texts::inspector;

const QColor quadraticColour{200, 240, 200};
const QColor linearColour{255, 215, 160};

}  // namespace

// The block and its ring of neighbours, 6 x 6, as the picture shows them.
class BreakdownFrame final : public QWidget {
 public:
  static constexpr int side = 38;
  explicit BreakdownFrame(QWidget* parent) : QWidget(parent) { setFixedSize(6 * side + 1, 6 * side + 1); }

  void setBreakdown(const FitnessBreakdown* breakdown) {
    // Emptied first, so squares that no term reaches stay nullopt and are not painted, and nothing
    // remains of the previous tile.
    cells_.fill(std::nullopt);
    if (breakdown) {
      for (const FitnessTerm& term : breakdown->terms) {
        cellAt(term.r, term.s) = Cell{NeighbourFrom::Block, term.centre};
        // Neighbours carry picture coordinates; subtracting the block's place makes them relative
        // to it. With a = 8, row 7 becomes -1, the ring below the block as shown. A square reached
        // by several terms is simply written again.
        for (const Neighbour* n : {&term.first, &term.second})
          cellAt(n->row - breakdown->a, n->column - breakdown->b) = Cell{n->from, n->level};
      }
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int r = -1; r <= 4; ++r)
      for (int s = -1; s <= 4; ++s) {
        // Row 4, the upper ring, is drawn at y = 0 and row -1 at y = 190, which puts the block
        // upright as in the picture.
        const QRect square((s + 1) * side, (4 - r) * side, side, side);
        const std::optional<Cell>& cell = cellAt(r, s);
        if (!cell) continue;
        if (cell->from == NeighbourFrom::Nowhere) {
          painter.fillRect(square, QBrush(QColor(190, 190, 190), Qt::BDiagPattern));
          painter.setPen(palette().windowText().color());
          painter.drawText(square, Qt::AlignCenter, QString::fromUtf8(t::outside));
        } else {
          painter.fillRect(square, QColor(cell->level, cell->level, cell->level));
          painter.setPen(inkOn(cell->level));
          painter.drawText(square, Qt::AlignCenter, QString::number(cell->level));
        }
        // This also covers the squares beyond the picture. The inset of 2 keeps the 3-pixel pen
        // within its own square.
        if (cell->from != NeighbourFrom::Block) {
          // The ring: a light frame inside each of its squares.
          painter.setPen(QPen(QColor(225, 225, 225), 3));
          painter.drawRect(square.adjusted(2, 2, -2, -2));
        }
      }
    // Drawn last, because the squares on both sides of this outline would otherwise paint over it.
    painter.setPen(QPen(QColor(230, 30, 30), 2));
    painter.drawRect(side, side, 4 * side, 4 * side);
  }

 private:
  struct Cell {
    NeighbourFrom from;
    int level;
  };
  // r and s must lie in -1..4, as the index is not checked: (-1, -1) is cell 0, (0, 0) is cell 7
  // and (4, 4) is cell 35.
  std::optional<Cell>& cellAt(int r, int s) { return cells_[static_cast<std::size_t>((r + 1) * 6 + s + 1)]; }
  const std::optional<Cell>& cellAt(int r, int s) const {
    return cells_[static_cast<std::size_t>((r + 1) * 6 + s + 1)];
  }
  std::array<std::optional<Cell>, 36> cells_{};
};

BreakdownPanel::BreakdownPanel(const QLocale& locale, QWidget* parent) : QWidget(parent), locale_(locale) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  caption_ = new QLabel(QString::fromUtf8(t::breakdownHint), this);
  caption_->setObjectName("desgloseDe");
  caption_->setWordWrap(true);
  layout->addWidget(caption_);
  auto* rule = new QLabel(QString::fromUtf8(t::breakdownRule), this);
  rule->setWordWrap(true);
  layout->addWidget(rule);
  // Made without a parent; addLayout below hands it to the main layout, which then owns it.
  auto* row = new QHBoxLayout;
  frame_ = new BreakdownFrame(this);
  row->addWidget(frame_, 0, Qt::AlignTop);
  // Seven columns: the pixel, its level, the four directions and the running sum.
  table_ = new QTableWidget(16, 7, this);
  table_->setObjectName("desglose");
  QStringList headers;
  for (const char* header : t::breakdownColumns) headers << QString::fromUtf8(header);
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->setVisible(false);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  // Room for the 16 rows and a header of about the same height, plus 8 pixels to spare: with a
  // font height of 16 that is 17 * 20 + 8 = 348.
  table_->setMinimumHeight(17 * (table_->fontMetrics().height() + 4) + 8);
  row->addWidget(table_, 1);
  layout->addLayout(row);
  summary_ = new QLabel(this);
  summary_->setObjectName("sumaAptitud");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary_);
  // Must come after every widget is made, since clear uses the caption, frame, table and summary.
  clear();
}

void BreakdownPanel::clear() {
  breakdown_.reset();
  caption_->setText(QString::fromUtf8(t::breakdownHint));
  frame_->setBreakdown(nullptr);
  // Removes the cells but keeps the column headers and the 16 x 7 size, which showBreakdown relies
  // on.
  table_->clearContents();
  summary_->clear();
}

void BreakdownPanel::showBreakdown(const FitnessBreakdown& breakdown, const QString& what) {
  breakdown_ = breakdown;
  caption_->setText(QString::fromUtf8(t::breakdownOf).arg(what));
  // The pointer is only read during this call, so the caller's breakdown need not outlive it.
  frame_->setBreakdown(&breakdown);
  const auto number = [&](double value) { return formatGeneral(locale_, value); };
  // Row 0 of the table is the block's top line as shown.
  for (int row = 0; row < 16; ++row) {
    // Row 0 is pixel (3, 0), numbered 12; row 6 gives r = 2, s = 2, numbered 10.
    const int r = 3 - row / 4, s = row % 4;
    const auto item = [&](const QString& text) {
      auto* cell = new QTableWidgetItem(text);
      cell->setTextAlignment(Qt::AlignCenter);
      return cell;
    };
    // The table owns the items given to setItem and deletes the ones they replace, so showing
    // another tile needs no clear first.
    table_->setItem(row, 0, item(QString::fromUtf8(t::breakdownPixel).arg(4 * r + s).arg(r).arg(s)));
    table_->setItem(row, 1, item(QString::number(breakdown.term(r, s, 0).centre)));
    for (int k = 0; k < 4; ++k) {
      const FitnessTerm& term = breakdown.term(r, s, k);
      auto* cell = item(QString::fromUtf8(t::breakdownCell).arg(term.difference).arg(number(term.huber)));
      cell->setBackground(term.quadratic ? quadraticColour : linearColour);
      table_->setItem(row, 2 + k, cell);
    }
    // Taken from direction 3, the last of the four terms shown in this row.
    table_->setItem(row, 6, item(number(breakdown.term(r, s, 3).runningSum)));
  }
  // Each arg fills the lowest-numbered place marker left in the text, so the order of this chain
  // has to match the numbering there.
  summary_->setText(QString::fromUtf8(t::breakdownSum)
                        .arg(number(breakdown.sum))
                        .arg(breakdown.quadraticTerms)
                        .arg(breakdown.linearTerms)
                        .arg(number(breakdown.ws))
                        .arg(number(breakdown.weighted))
                        .arg(breakdown.fitness));
}

}  // namespace zub::shell
