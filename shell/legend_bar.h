#pragma once
// A difference map's legend: its colours in a bar, lowest value on the left,
// with a caption under each labelled stop.
#include <QString>
#include <QWidget>
#include <vector>

#include "transforms/colour_maps.h"

namespace zub::shell {

struct LegendLabel {
  int value;
  QString text;
};

class LegendBar final : public QWidget {
 public:
  explicit LegendBar(QWidget* parent);

  void setLegend(QString title, std::vector<LegendStop> stops, std::vector<LegendLabel> labels);
  const QString& title() const noexcept { return title_; }
  const std::vector<LegendStop>& stops() const noexcept { return stops_; }
  const std::vector<LegendLabel>& labels() const noexcept { return labels_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF swatch(std::size_t index, const QRectF& bar) const;

  QString title_;
  std::vector<LegendStop> stops_;
  std::vector<LegendLabel> labels_;
};

}  // namespace zub::shell
