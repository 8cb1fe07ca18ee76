/*
 * Stacks two chart views and gives their plot areas common left and right edges. A resized view
 * and both show methods end in align(), which lets the charts lay themselves out, takes the
 * innermost edges and sets them on both. showsQuality_ tells align whether the lower chart takes
 * part, so showCharts sets it before it touches the views.
 */
#include "plot_stack.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "shell/common/texts.h"

namespace zub::shell {
namespace {

// A chart view that says when it has laid its chart out at a new size.
class AlignedView final : public QChartView {
 public:
  AlignedView(QWidget* parent, std::function<void()> resized) : QChartView(parent), resized_(std::move(resized)) {
    setRenderHint(QPainter::Antialiasing);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    // The base class resizes the chart first; the callback then works from the new size.
    QChartView::resizeEvent(event);
    resized_();
  }

 private:
  std::function<void()> resized_;
};

// The view owns the chart it shows and deletes the one it replaces.
void replaceChart(QChartView& view, QChart* chart) {
  // setChart hands the previous chart back to the caller, so it is deleted here, once the view has
  // let go of it.
  QChart* old = view.chart();
  view.setChart(chart);
  delete old;
}

}  // namespace

PlotStack::PlotStack(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  convergence_ = new AlignedView(this, [this] { align(); });
  convergence_->setObjectName("grafica");
  convergence_->setMinimumHeight(300);
  quality_ = new AlignedView(this, [this] { align(); });
  quality_->setObjectName("graficaCalidad");
  quality_->setMinimumHeight(240);
  noQuality_ = new QLabel(QString::fromUtf8(texts::noQualityRecord), this);
  noQuality_->setObjectName("sinMedidas");
  noQuality_->setAlignment(Qt::AlignCenter);
  noQuality_->setMinimumHeight(60);
  noQuality_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(convergence_, 3);
  layout->addWidget(quality_, 2);
  layout->addWidget(noQuality_, 0);
  quality_->hide();
}

void PlotStack::showCharts(QChart* convergence, QChart* quality) {
  showsQuality_ = quality != nullptr;
  // With no quality an empty chart goes in, so that no plot of an earlier run stays behind in the
  // hidden view.
  replaceChart(*quality_, quality ? quality : new QChart);
  quality_->setVisible(showsQuality_);
  noQuality_->setVisible(!showsQuality_);
  showConvergence(convergence);
}

void PlotStack::showConvergence(QChart* convergence) {
  replaceChart(*convergence_, convergence);
  align();
}

void PlotStack::align() {
  // A resize during the layout below could call back into this method; the flag makes such a call
  // return at once.
  if (aligning_) return;
  aligning_ = true;
  QChartView* views[] = {convergence_, quality_};
  QChart* charts[] = {convergence_->chart(), quality_->chart()};
  const std::size_t count = showsQuality_ ? 2 : 1;
  double left = 0, right = INFINITY;
  for (std::size_t k = 0; k < count; ++k) {
    QChart* chart = charts[k];
    // At its view's size now, not when the view next paints, and laid out by
    // the chart itself again.
    chart->resize(views[k]->size());
    // A null rectangle gives the plot area back to the automatic layout. Otherwise the edges set
    // by the last call would be read back as the chart's own.
    chart->setPlotArea(QRectF());
    chart->layout()->invalidate();
    chart->layout()->activate();
    left = std::max(left, chart->plotArea().left());
    right = std::min(right, chart->plotArea().right());
  }
  // Areas of 40 to 590 and 60 to 580 both become 60 to 580. When the views are too narrow to leave
  // a common width, the charts keep their own layout.
  if (count == 2 && right > left)
    for (QChart* chart : charts) {
      const QRectF own = chart->plotArea();
      chart->setPlotArea(QRectF(left, own.top(), right - left, own.height()));
    }
  aligning_ = false;
}

}  // namespace zub::shell
