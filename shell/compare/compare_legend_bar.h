#pragma once
// A difference map's legend on one line, beside the choice of the map: a
// ramp of many colours as a bar between its end labels, a few colours as
// swatches each followed by its label.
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
  bool isRamp() const noexcept { return stops_.size() > 8; }
  void paintRamp(QPainter& painter);
  void paintSwatches(QPainter& painter);

  QString title_;
  std::vector<LegendStop> stops_;
  std::vector<LegendLabel> labels_;
};

}  // namespace zub::shell
