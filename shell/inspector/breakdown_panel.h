#pragma once
// A fitness taken apart (fitness_breakdown.h), shown: the block with the
// ring of neighbours the second differences reach (those beyond the picture
// marked "fuera"), a table of the 64 terms, one row per pixel and one column
// per direction, each green in the quadratic part of the Huber function and
// orange in the linear part, and how they add up with T and Ws.
#include <QLocale>
#include <QWidget>
#include <optional>

#include "fitness_breakdown.h"

class QLabel;
class QTableWidget;

namespace zub::shell {

class BreakdownFrame;

class BreakdownPanel final : public QWidget {
 public:
  BreakdownPanel(const QLocale& locale, QWidget* parent);

  // what: the tile's name, for the caption.
  void showBreakdown(const FitnessBreakdown& breakdown, const QString& what);
  void clear();

  const std::optional<FitnessBreakdown>& breakdown() const noexcept { return breakdown_; }
  QLabel* caption() const noexcept { return caption_; }
  QTableWidget* table() const noexcept { return table_; }
  QLabel* summary() const noexcept { return summary_; }

 private:
  QLocale locale_;
  std::optional<FitnessBreakdown> breakdown_;
  QLabel* caption_ = nullptr;
  BreakdownFrame* frame_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace zub::shell
