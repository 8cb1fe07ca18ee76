#pragma once
// The 16 x 16 pixels around a block, magnified, the block outlined; pixels
// beyond the picture hatched.
#include <QWidget>

#include "block_inspection.h"

namespace zub::shell {

class NeighbourhoodView final : public QWidget {
 public:
  NeighbourhoodView(int pixelSide, QWidget* parent);

  void setNeighbourhood(const Neighbourhood& around);
  const Neighbourhood& neighbourhood() const noexcept { return around_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int pixelSide_;
  Neighbourhood around_;
};

}  // namespace zub::shell
