#pragma once
// The results window's two plots, one above the other on the same generation
// axis: the convergence, then the quality of the best (or a short note when
// the run measured none). Their plot areas share their left and right edges
// whatever the width of each value axis's labels, so that a generation lies
// at the same x in both.
#include <QWidget>

class QChart;
class QChartView;
class QLabel;

namespace zub::shell {

class PlotStack final : public QWidget {
 public:
  explicit PlotStack(QWidget* parent);

  // Takes over both charts and deletes the ones they replace; quality is
  // nullptr when there is no quality to plot.
  void showCharts(QChart* convergence, QChart* quality);
  // Only the convergence replaced (a new scale), the quality plot kept.
  void showConvergence(QChart* convergence);

  QChartView* convergenceView() const noexcept { return convergence_; }
  QChartView* qualityView() const noexcept { return quality_; }
  QLabel* noQuality() const noexcept { return noQuality_; }
  bool showsQuality() const noexcept { return showsQuality_; }

  // Lays both charts out afresh and gives them the same left and right edge.
  void align();

 private:
  QChartView* convergence_ = nullptr;
  QChartView* quality_ = nullptr;
  QLabel* noQuality_ = nullptr;
  bool showsQuality_ = false;
  bool aligning_ = false;
};

}  // namespace zub::shell
